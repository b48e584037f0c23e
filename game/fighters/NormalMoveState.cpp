/*
 * Fires the KI blast on a clock that starts at entry. Fire takes the cost and clears two flags,
 * then ExcuseState releases the particle and the projectile, each once, when its own time has
 * passed. The cost is tested only in CanEnterState, so callers must ask it before entering.
 */
#include "game/fighters/NormalMoveState.h"

#include "game/fighters/BaseCharacter.h"
#include "game/fighters/StateHelpers.h"

namespace game {

namespace {
constexpr int kPoolPreload = 3;
constexpr int kPoolLimit = 10;
}  // namespace

// stateData is the state's own member, filled from the current power level, so this must run again
// after a level change for the new cost and effects to count.
void NormalMoveState::LoadData() {
    stateData = _parent.currentPowerData().normalMoveData;
    StateHelpers::RegisterPrefab(_parent, stateData.projectile.prefab, kPoolPreload, kPoolLimit);
    StateHelpers::RegisterPrefab(_parent, stateData.particleFx.prefab, kPoolPreload, kPoolLimit);
}

bool NormalMoveState::CanEnterState() { return _parent.KI() >= stateData.kiCost; }

void NormalMoveState::Fire(const std::string& animation) {
    _parent.SetKI(_parent.KI() - stateData.kiCost);
    _parent.ForceFacingEnemy();
    _parent.PlaySound(SoundIndex::NORMAL_SKILL);
    _parent.PlayAnimation(animation);
    isSpawnParticle = false;
    isSpawnProjectile = false;
    _runStateTime = 0;
}

void NormalMoveState::EnterState() { Fire(isLeftHand ? stateData.anim0 : stateData.anim1); }

void NormalMoveState::ExcuseState() {
    _runStateTime += StateHelpers::FrameTime();
    // Aimed at the opponent.
    const engine::Vec2 toward = _parent.GetOpDirection();
    // The flag, not the time, makes this happen once: the clock stays past timeCreate for the rest
    // of the state.
    if (!isSpawnParticle && _runStateTime > stateData.particleFx.timeCreate) {
        isSpawnParticle = true;
        (void)StateHelpers::SpawnAligned(_parent, stateData.particleFx, toward);
    }
    if (!isSpawnProjectile && _runStateTime > stateData.projectile.timeCreate) {
        isSpawnProjectile = true;
        (void)StateHelpers::LaunchProjectile(_parent, stateData.projectile, toward);
    }
}

// The hand changes on leaving, so a blast cut short before its projectile also passes the turn to
// the other hand.
void NormalMoveState::ExitState() { isLeftHand = !isLeftHand; }

}  // namespace game
