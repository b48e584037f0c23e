#include "game/fighters/player/PlayerBlockState.h"

#include "game/fighters/AnimationIndex.h"
#include "game/fighters/PlayerControl.h"

namespace game {

void PlayerBlockState::EnterState() {
    _parent.PlaySound(SoundIndex::JUMP);
    _parent.PlayAnimation(AnimationIndex::BLOCK);
}

void PlayerBlockState::ReloadState(const ReloadStateParam* param) {
    (void)param;
    _parent.ForceFacingEnemy();
}

void PlayerBlockState::CheckNextState() {
    if (!_parent.inputCtr.blockHold) _parent.ChangeState(_parent.idleState.get());
}

}  // namespace game
