/*
 * Lets one unit strike several times: timed hits while it stays in contact, then a closing hit
 * that removes it and runs the launcher's end action. Init shares out the damage and sets up the
 * series before OnFighter is called on each frame of contact.
 */
#include "game/battle/skills/UltraSkillUnit1.h"

#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/fighters/BaseCharacter.h"

namespace game {

void UltraSkillUnit1::Init(BaseCharacter& caster, const HitData& hit, float delay, engine::LayerMask mask,
                           std::function<void()> endAction) {
    HitData shared = hit;
    // A dame of 90 with hitCount 3 makes each hit 30. The copy leaves the launcher's record as it
    // was.
    if (hitCount >= 2) shared.dame = hit.dame / hitCount;
    UltraSkillUnit::Init(caster, shared, delay, mask);
    OnEndHit = std::move(endAction);
    curentState = caster.stateID();
    currenSpeed = speed;
    // Every hit but the last is a timed one.
    series_.hitCount = hitCount > 1 ? hitCount - 1 : 0;
    series_.hitTimer = hitTimer;
    series_.Reset();
}

bool UltraSkillUnit1::MustVanish() const { return !owner || owner->stateID() == StateID::NullStateID; }

void UltraSkillUnit1::OnFighter(BaseCharacter& target, engine::Vec3 point) {
    if (slowWhenHit) currenSpeed = slowSpeed;
    if (!series_.NormalHitsDone()) {
        // Contact before the timer is due deals nothing and keeps the unit alive, though it has
        // already been slowed.
        if (!series_.Due(now_)) return;
        series_.Count(now_);
        std::ostringstream line;
        line << "-----------------hit_" << series_.hitsDealt() << "_" << now_;
        engine::LogInfo(line.str());
        DealHit(target, hitData, point);
        return;
    }
    engine::LogInfo("-----------------hit_end_" + gameObject().name());
    DealHit(target, hitData, point);
    // The end action may remove the launcher: keep it for after this unit has stopped.
    std::function<void()> end = std::move(OnEndHit);
    // A moved-from std::function may still hold something, so it is cleared by hand.
    OnEndHit = nullptr;
    // Vanishing first means a launcher that clears its units during the end action finds this one
    // already stopped.
    Vanish();
    if (end) end();
}

}  // namespace game
