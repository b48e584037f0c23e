#include "game/fighters/player/PlayerNormalMoveState.h"

#include "game/fighters/PlayerControl.h"
#include "game/fighters/StateHelpers.h"

namespace game {

namespace {
constexpr int kPoolPreload = 3;
constexpr int kPoolLimit = 10;
}  // namespace

void PlayerNormalMoveState::LoadData() {
    stateData = _parent.currentPowerData().normalMoveData;
    StateHelpers::RegisterPrefab(_parent, stateData.projectile.prefab, kPoolPreload, kPoolLimit);
    StateHelpers::RegisterPrefab(_parent, stateData.particleFx.prefab, kPoolPreload, kPoolLimit);
}

bool PlayerNormalMoveState::CanEnterState() { return _parent.KI() >= stateData.kiCost; }

void PlayerNormalMoveState::EnterState() {
    _parent.SetKI(_parent.KI() - stateData.kiCost);
    _parent.ForceFacingEnemy();
    _parent.PlaySound(SoundIndex::NORMAL_SKILL);
    _parent.PlayAnimation(isLeftHand ? stateData.anim0 : stateData.anim1);
    isSpawnParticle = false;
    isSpawnProjectile = false;
    _runStateTime = 0;
}

void PlayerNormalMoveState::ExcuseState() {
    _runStateTime += StateHelpers::FrameTime();
    const engine::Vec2 toward = _parent.GetOpDirection();
    if (!isSpawnParticle && _runStateTime > stateData.particleFx.timeCreate) {
        isSpawnParticle = true;
        (void)StateHelpers::SpawnAligned(_parent, stateData.particleFx, toward);
    }
    if (!isSpawnProjectile && _runStateTime > stateData.projectile.timeCreate) {
        isSpawnProjectile = true;
        (void)StateHelpers::LaunchProjectile(_parent, stateData.projectile, toward);
    }
}

void PlayerNormalMoveState::CheckNextState() {
    if (_runStateTime > stateData.endTime) _parent.ChangeState(_parent.idleState.get());
}

void PlayerNormalMoveState::ExitState() { isLeftHand = !isLeftHand; }

}  // namespace game
