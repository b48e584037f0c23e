#pragma once
// UltraSelwyr's two units, with the second sent from the owner along the
// line to where the opponent stood at the start, and no closing effect.
#include "game/battle/skills/UltraSelwyr.h"

namespace game {

class UltraPryle : public UltraSelwyr {
public:
    engine::Vec3 u2Right{};  // the opponent's position less the owner's, at the start

protected:
    void Begin(BaseCharacter& caster) override;
    [[nodiscard]] engine::Vec2 Unit2Right() const override { return engine::Vec2(u2Right); }
    void EndEffect() override {}
};

}  // namespace game
