#pragma once
// The unit of the placed-then-finished ultras: it flies (or stands, at speed
// 0) and deals `hitCount` hits in all to the fighter it touches, the normal
// ones at least `hitTimer` apart, the last one at the next contact after
// them; it may slow down on contact. After its last hit it runs the end
// action it was given. It goes at once, without that action, when its owner
// is out of the fight (the null state) or gone.
#include <functional>

#include "game/battle/skills/HitSeries.h"
#include "game/battle/skills/UltraSkillUnit.h"
#include "game/fighters/StateID.h"

namespace game {

class UltraSkillUnit1 : public UltraSkillUnit {
public:
    bool slowWhenHit = false;
    float slowSpeed = 0;
    int hitCount = 1;
    float hitTimer = 0.15f;
    float currenSpeed = 0;
    std::function<void()> OnEndHit;  // after its last hit
    StateID curentState = StateID::NullStateID;

    // The damage of `hit` is shared by the unit's hits when it deals two or more.
    void Init(BaseCharacter& caster, const HitData& hit, float delay, engine::LayerMask mask,
              std::function<void()> endAction);

    [[nodiscard]] int hitTime() const { return series_.hitsDealt(); }

protected:
    [[nodiscard]] float CurrentSpeed() const override { return currenSpeed; }
    void OnFighter(BaseCharacter& target, engine::Vec3 point) override;
    [[nodiscard]] bool MustVanish() const override;

private:
    HitSeries series_;
};

}  // namespace game
