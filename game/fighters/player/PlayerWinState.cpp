/*
 * Stores the win and the fighter's remaining health in the shared GameManager, where later code
 * can read them.
 */
#include "game/fighters/player/PlayerWinState.h"

#include "game/core/GameManager.h"
#include "game/fighters/BaseCharacter.h"

namespace game {

void PlayerWinState::RecordResult() {
    GameManager& game = GameManager::I();
    game.isWin = true;
    game.currentHP = _parent.HP();
}

}  // namespace game
