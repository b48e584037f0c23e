/*
 * Packs each report into flags and passes it to the owner's current state; with no owner or no
 * state, the report is dropped.
 */
#include "game/battle/skills/SkillReport.h"

#include "game/fighters/BaseCharacter.h"
#include "game/fighters/ReloadStateParam.h"

namespace game::SkillReport {

namespace {

void Send(BaseCharacter* owner, bool end, bool series, bool lost) {
    if (owner == nullptr || owner->currentState() == nullptr) return;
    SuperSkillReloadParam message;
    message.isEndSkill = end;
    message.isHitSuperSkill = series;
    message.isLosehitFight = lost;
    // The message lives on this stack frame, so a state must not keep the pointer after
    // ReloadState returns.
    owner->currentState()->ReloadState(&message);
}

}  // namespace

void End(BaseCharacter* owner) { Send(owner, true, false, false); }
void Series(BaseCharacter* owner) { Send(owner, false, true, false); }
void Lost(BaseCharacter* owner) { Send(owner, true, true, true); }

}  // namespace game::SkillReport
