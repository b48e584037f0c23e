#include "game/fighters/npc/NPCCounterState.h"

#include "game/fighters/AIControl.h"
#include "game/fighters/AnimationIndex.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/NpcControl.h"
#include "game/fighters/StateHelpers.h"

namespace game {

namespace {
constexpr int kPoolPreload = 1;
constexpr int kPoolLimit = 5;

// Spawns, from `next` on, every item whose time has come; returns the next index.
template <class Item, class Spawn>
int SpawnDue(const std::vector<Item>& items, int next, float time, Spawn spawn) {
    for (int i = next; i < static_cast<int>(items.size()); ++i) {
        if (!(items[static_cast<std::size_t>(i)].timeCreate < time)) return i;
        spawn(items[static_cast<std::size_t>(i)]);
    }
    return static_cast<int>(items.size()) > next ? static_cast<int>(items.size()) : next;
}
}  // namespace

void NPCCounterState::LoadData() {
    stateData = _parent.currentPowerData().counterStateData;
    for (const Projectile& p : stateData.projectile) StateHelpers::RegisterPrefab(_parent, p.prefab, kPoolPreload, kPoolLimit);
    for (const ParticleEffect& p : stateData.particleFx) StateHelpers::RegisterPrefab(_parent, p.prefab, kPoolPreload, kPoolLimit);
}

void NPCCounterState::EnterState() {
    _parent.canCounterAtk = true;
    _parent.PlayAnimation(AnimationIndex::COUNTER_PREPARE);
    StateHelpers::TrailOn(_parent);
    _parent.PlaySound(SoundIndex::COUNTER);
    counterActive = false;
    _runStateTime = 0;
    spawnProjectileIndex = 0;
    spawnFXIndex = 0;
    _counterSpeed = stateData.spd;
    _counterDirection = _parent.GetAtkDirection();
}

void NPCCounterState::ReloadState(const ReloadStateParam* param) {
    (void)param;
    counterActive = true;
    _runStateTime = 0;
    _parent.PlayAnimation(AnimationIndex::COUNTER);
    StateHelpers::TrailOff(_parent);
    _parent.ForceFacingEnemy();
}

void NPCCounterState::ExcuseState() {
    const float dt = StateHelpers::FrameTime();
    if (!counterActive) {
        if (_runStateTime < stateData.moveTime) {
            if (_parent.moveHandler != nullptr) _parent.moveHandler->moveATK(_counterDirection * _counterSpeed * dt);
            _counterSpeed *= stateData.friction;
        } else {
            StateHelpers::TrailOff(_parent);
        }
    } else {
        // The effect's right axis along the attack direction.
        const engine::Vec2 along = _parent.GetAtkDirection();
        spawnProjectileIndex = SpawnDue(stateData.projectile, spawnProjectileIndex, _runStateTime,
                                        [&](const Projectile& p) { (void)StateHelpers::LaunchProjectile(_parent, p, along); });
        spawnFXIndex = SpawnDue(stateData.particleFx, spawnFXIndex, _runStateTime,
                                [&](const ParticleEffect& p) { (void)StateHelpers::SpawnAligned(_parent, p, along); });
    }
    _runStateTime += dt;
}

void NPCCounterState::CheckNextState() {
    AIControl* ai = _parent.aiControl;
    if (ai == nullptr) return;
    if (counterActive) {
        if (_runStateTime > stateData.counterTime) ai->CounterThinging();
    } else if (_runStateTime > stateData.endTime) {
        ai->EndCurrentTask();
    }
}

void NPCCounterState::ExitState() {
    _parent.canCounterAtk = false;
    StateHelpers::TrailOff(_parent);
}

}  // namespace game
