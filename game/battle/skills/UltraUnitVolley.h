#pragma once
// What the ultras that send a volley of units share: the units' hit record
// (the owner's record, its damage shared out over the units and its push
// softened), one unit after another at a fixed gap after a first wait, the
// camera focus on the player's casts until the volley starts, and the
// clean-up when the move takes the launcher away: units still waiting for
// their start go with it, those already flying finish on their own. The
// move ends on its own timing; the launcher reports nothing.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/UltraSkillUnit.h"

namespace game {

class UltraUnitVolley : public BaseSkill {
public:
    static constexpr float kFocusSize = 100;
    static constexpr const char* kResetView = "ResetView";

    std::string unit;  // the unit's template (a plain copy per unit)
    HitDataIndexName hitName = HitDataIndexName::ULTRA_MOVE;
    float timeStartAttack = 0.3f;  // seconds before the first unit starts
    float timeNextAttack = 0.15f;  // seconds between two units' starts
    HitData hitUnit;
    std::vector<engine::Ref<UltraSkillUnit>> units;

    // The record each of `count` units deals: push / 100, damage / count (nothing without units).
    [[nodiscard]] static HitData SharedHit(const HitData& record, int count);

    void StartSkill(BaseCharacter& caster) override;
    // The camera back on both fighters (only after a focus of this launcher's own).
    void ResetView();

protected:
    [[nodiscard]] virtual int UnitCount() const = 0;
    // Before the units are made (after the owner faces its opponent).
    virtual void Prepare(BaseCharacter& caster) { (void)caster; }
    // Puts unit i where it starts and turns it the way it flies.
    virtual void Place(int i, BaseCharacter& caster, engine::Transform& made) = 0;
    void OnDisable() override;

private:
    void Spawn(int i, BaseCharacter& caster);
    bool focused_ = false;
};

}  // namespace game
