#include "game/fighters/npc/NPCNormalMoveState.h"

#include "game/fighters/AIControl.h"
#include "game/fighters/NpcControl.h"
#include "game/fighters/StateHelpers.h"

namespace game {

namespace {
constexpr int kPoolPreload = 3;
constexpr int kPoolLimit = 10;
}  // namespace

void NPCNormalMoveState::LoadData() {
    stateData = _parent.currentPowerData().normalMoveData;
    StateHelpers::RegisterPrefab(_parent, stateData.projectile.prefab, kPoolPreload, kPoolLimit);
    StateHelpers::RegisterPrefab(_parent, stateData.particleFx.prefab, kPoolPreload, kPoolLimit);
}

bool NPCNormalMoveState::CanEnterState() { return _parent.KI() >= stateData.kiCost; }

void NPCNormalMoveState::EnterState() {
    _parent.SetKI(_parent.KI() - stateData.kiCost);
    _parent.ForceFacingEnemy();
    _parent.PlaySound(SoundIndex::NORMAL_SKILL);
    _parent.PlayAnimation(isLeftHand ? stateData.anim0 : stateData.anim1);
    isSpawnParticle = false;
    isSpawnProjectile = false;
    _runStateTime = 0;
}

void NPCNormalMoveState::ResetMove() {
    isLeftHand = !isLeftHand;
    _parent.SetKI(_parent.KI() - stateData.kiCost);
    _parent.ForceFacingEnemy();
    _parent.PlaySound(SoundIndex::NORMAL_SKILL);
    _parent.PlayAnimation(isLeftHand ? "Normal_Skill_0" : "Normal_Skill_1");
    isSpawnParticle = false;
    isSpawnProjectile = false;
    _runStateTime = 0;
}

void NPCNormalMoveState::ExcuseState() {
    _runStateTime += StateHelpers::FrameTime();
    // Aimed at the player.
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

void NPCNormalMoveState::CheckNextState() {
    if (_runStateTime > stateData.endTime && _parent.aiControl != nullptr) _parent.aiControl->NormalMoveThinging();
}

void NPCNormalMoveState::ExitState() { isLeftHand = !isLeftHand; }

}  // namespace game
