#pragma once
// An ultra that drops its units from above the opponent: each one a little
// to the side of where the opponent stood when the move launched.
#include "game/battle/skills/UltraUnitVolley.h"

namespace game {

class UltraDravik : public UltraUnitVolley {
public:
    static constexpr float kSpread = 50;   // either side of the opponent
    static constexpr float kHeight = 300;  // above the opponent

    int unitCount = 5;

protected:
    [[nodiscard]] int UnitCount() const override { return unitCount > 0 ? unitCount : 0; }
    void Prepare(BaseCharacter& caster) override;
    void Place(int i, BaseCharacter& caster, engine::Transform& made) override;

private:
    engine::Vec3 target_{};
};

}  // namespace game
