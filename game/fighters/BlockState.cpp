/*
 * Plays the guard's sound and animation on entry and, on each reload, turns the fighter to face
 * its enemy again.
 */
#include "game/fighters/BlockState.h"

#include "game/fighters/AnimationIndex.h"
#include "game/fighters/BaseCharacter.h"

namespace game {

void BlockState::EnterState() {
    _parent.PlaySound(SoundIndex::JUMP);
    _parent.PlayAnimation(AnimationIndex::BLOCK);
}

void BlockState::ReloadState(const ReloadStateParam* param) {
    (void)param;
    _parent.ForceFacingEnemy();
}

}  // namespace game
