/*
 * Runs a beam's state from start to end. StartSkill resets that state, TouchBeam decides on the
 * first contact whether a clash happens and then keeps pushing, and Strike or GiveUp ends the
 * skill and reports to the owner.
 */
#include "game/battle/skills/BeamClash.h"

#include "game/battle/skills/SkillReport.h"
#include "game/fighters/BaseCharacter.h"

namespace game {

void BeamClash::StartSkill(BaseCharacter& caster) {
    BaseSkill::StartSkill(caster);
    const HitData* record = caster.GetHitData(hitName);
    hitData = record != nullptr ? *record : HitData{};
    isCheckHitKiBeam = false;
    canHitOp = false;
    isEndSkill = false;
    currentSpeed = moveSpeed;
    oppSpeed = 0;
    remainingDelay = delay;
    elapsed_ = 0;
    started_ = true;
}

bool BeamClash::TouchBeam(BaseSkill& beam) {
    if (!isCheckHitKiBeam) {
        isCheckHitKiBeam = true;
        if (!beam.CanHitOppenent() || !CanHitOppenent()) return false;
        canHitOp = true;
        beam.OppenentPushSpeed(currentSpeed);
        SkillReport::Series(owner.get());
        return true;
    }
    // The first contact's verdict holds until the next StartSkill; after a refusal no beam is
    // pushed.
    if (!canHitOp) return false;
    beam.OppenentPushSpeed(currentSpeed);
    return true;
}

void BeamClash::Strike(BaseCharacter& target, engine::Vec3 point) {
    isEndSkill = true;
    DealHit(target, hitData, point);
    SkillReport::End(owner.get());
}

void BeamClash::GiveUp() {
    isEndSkill = true;
    SkillReport::End(owner.get());
}

}  // namespace game
