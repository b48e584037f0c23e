/*
 * Counts the guard time down each frame and asks the AI to end its task once it drops below zero,
 * while every reload lets the AI think.
 */
#include "game/fighters/npc/NPCBlockState.h"

#include "engine/core/World.h"
#include "game/fighters/AIControl.h"
#include "game/fighters/NpcControl.h"

namespace game {

NPCBlockState::NPCBlockState(NpcControl& parent) : BlockState(parent), _npc(parent) {}

void NPCBlockState::ReloadState(const ReloadStateParam* param) {
    BlockState::ReloadState(param);
    if (_npc.aiControl != nullptr) _npc.aiControl->BlockStateThinking();
}

void NPCBlockState::ExcuseState() { blockTime -= engine::World::Current().deltaTime(); }

void NPCBlockState::CheckNextState() {
    if (blockTime < 0 && _npc.aiControl != nullptr) _npc.aiControl->EndCurrentTask();
}

void NPCBlockState::SetBlockTime(float seconds) {
    // With 0.8 seconds left, an order of 0.5 changes nothing.
    if (seconds > blockTime) blockTime = seconds;
}

}  // namespace game
