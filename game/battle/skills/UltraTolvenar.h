#pragma once
// The ultra's beam: the ultimate's beam with a box reach only, four timed
// normal hits on the ultra's lighter record, the last of them with the final
// record's impact, and a final hit that also waits for its gap.
#include "game/battle/skills/Wavora.h"

namespace game {

class UltraTolvenar : public Wavora {
public:
    engine::Transform* tfFx = nullptr;  // turned over when the opponent is below-left

    UltraTolvenar();
    void StartSkill(BaseCharacter& caster) override;

protected:
    [[nodiscard]] const std::string& NormalImpact(const HitData& hit) const override;
};

}  // namespace game
