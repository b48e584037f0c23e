/*
 * An active counter goes to the AI after counterTime; one that was not triggered ends its task
 * after endTime. Without an AI neither happens.
 */
#include "game/fighters/npc/NPCCounterState.h"

#include "game/fighters/AIControl.h"
#include "game/fighters/NpcControl.h"

namespace game {

NPCCounterState::NPCCounterState(NpcControl& parent) : CounterState(parent), _npc(parent) {}

void NPCCounterState::CheckNextState() {
    AIControl* ai = _npc.aiControl;
    if (ai == nullptr) return;
    if (counterActive) {
        if (_runStateTime > stateData.counterTime) ai->CounterThinging();
    } else if (_runStateTime > stateData.endTime) {
        ai->EndCurrentTask();
    }
}

}  // namespace game
