#include "game/fighters/npc/NPCBlockState.h"

#include "engine/core/World.h"
#include "game/fighters/AIControl.h"
#include "game/fighters/NpcControl.h"

namespace game {

void NPCBlockState::EnterState() {
    _parent.PlaySound(SoundIndex::JUMP);
    _parent.PlayAnimation("Block");
}

void NPCBlockState::ReloadState(const ReloadStateParam* param) {
    (void)param;
    _parent.ForceFacingEnemy();
    if (_parent.aiControl != nullptr) _parent.aiControl->BlockStateThinking();
}

void NPCBlockState::ExcuseState() { blockTime -= engine::World::Current().deltaTime(); }

void NPCBlockState::CheckNextState() {
    if (blockTime < 0 && _parent.aiControl != nullptr) _parent.aiControl->EndCurrentTask();
}

void NPCBlockState::SetBlockTime(float seconds) {
    if (seconds > blockTime) blockTime = seconds;
}

}  // namespace game
