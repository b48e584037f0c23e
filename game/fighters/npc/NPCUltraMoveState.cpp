/*
 * Feeds the ultra move data of the fighter's current power into the shared finishing-move base.
 */
#include "game/fighters/npc/NPCUltraMoveState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/fighters/NpcControl.h"

namespace game {

NPCUltraMoveState::NPCUltraMoveState(NpcControl& parent) : UltimateMoveStateBase(StateID::UlTraMoveStateID, parent, false, true) {}

void NPCUltraMoveState::LoadData() {
    stateData = fighter_.currentPowerData().ultraMoveData;
    Load(stateData);
    // An empty prefab name is only logged, after Load has already run; nothing here blocks the
    // move.
    if (stateData.projectile.prefab.empty()) {
        engine::LogError("hero: " + fighter_.gameObject().name() + " not have data ultra skill");
    }
}

}  // namespace game
