/*
 * Plays the current power level's idle animation, then updates the facing every frame.
 */
#include "game/fighters/IdleState.h"

#include "game/fighters/BaseCharacter.h"

namespace game {

void IdleState::EnterState() { _parent.PlayAnimation(_parent.currentPowerData().animIdle); }

void IdleState::ExcuseState() { _parent.UpdateFacingEnemy(); }

}  // namespace game
