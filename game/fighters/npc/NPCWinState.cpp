/*
 * Records the opponent's victory as a lost fight in the shared GameManager.
 */
#include "game/fighters/npc/NPCWinState.h"

#include "game/core/GameManager.h"

namespace game {

void NPCWinState::RecordResult() { GameManager::I().isWin = false; }

}  // namespace game
