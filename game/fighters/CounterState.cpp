/*
 * Runs the counter in two phases split by counterActive. Until a blow arrives, ExcuseState moves
 * the fighter in a lunge for moveTime; after ReloadState it sends out projectiles and effects as
 * they fall due. Both phases share the clock _runStateTime. LoadData must have filled stateData
 * before the first entry.
 */
#include "game/fighters/CounterState.h"

#include "game/fighters/AnimationIndex.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/StateHelpers.h"

namespace game {

namespace {
constexpr int kPoolPreload = 1;
constexpr int kPoolLimit = 5;
}  // namespace

void CounterState::LoadData() {
    stateData = _parent.currentPowerData().counterStateData;
    for (const Projectile& p : stateData.projectile) StateHelpers::RegisterPrefab(_parent, p.prefab, kPoolPreload, kPoolLimit);
    for (const ParticleEffect& p : stateData.particleFx) {
        StateHelpers::RegisterPrefab(_parent, p.prefab, kPoolPreload, kPoolLimit);
    }
}

void CounterState::EnterState() {
    _parent.canCounterAtk = true;
    _parent.PlayAnimation(AnimationIndex::COUNTER_PREPARE);
    StateHelpers::TrailOn(_parent);
    _parent.PlaySound(SoundIndex::COUNTER);
    counterActive = false;
    _runStateTime = 0;
    spawnProjectileIndex = 0;
    spawnFXIndex = 0;
    // Works on a copy, since the lunge wears the speed down and stateData must keep the full value
    // for the next entry.
    _counterSpeed = stateData.spd;
    _counterDirection = _parent.GetAtkDirection();
}

void CounterState::ReloadState(const ReloadStateParam* param) {
    (void)param;
    counterActive = true;
    // The timetable counts from the blow, not from the entry. The spawn indices are kept, so a
    // further blow does not send out items already launched.
    _runStateTime = 0;
    _parent.PlayAnimation(AnimationIndex::COUNTER);
    StateHelpers::TrailOff(_parent);
    _parent.ForceFacingEnemy();
}

void CounterState::ExcuseState() {
    const float dt = StateHelpers::FrameTime();
    if (!counterActive) {
        if (_runStateTime < stateData.moveTime) {
            if (_parent.moveHandler != nullptr) _parent.moveHandler->moveATK(_counterDirection * _counterSpeed * dt);
            // Applied once per frame: a speed of 100 with friction 0.9 moves at 100, 90, then 81.
            _counterSpeed *= stateData.friction;
        } else {
            StateHelpers::TrailOff(_parent);
        }
    } else {
        // Every item whose time has come, each with its right axis along the attack direction.
        const auto& projectiles = stateData.projectile;
        for (int i = spawnProjectileIndex; i < static_cast<int>(projectiles.size()); ++i) {
            // Stops at the first item not yet due, so the list has to be in order of timeCreate.
            // An item timed 0 leaves on the second frame, as 0 is not below 0.
            if (!(projectiles[static_cast<std::size_t>(i)].timeCreate < _runStateTime)) break;
            (void)StateHelpers::LaunchProjectile(_parent, projectiles[static_cast<std::size_t>(i)],
                                                 _parent.GetAtkDirection());
            spawnProjectileIndex = i + 1;
        }
        const auto& effects = stateData.particleFx;
        for (int i = spawnFXIndex; i < static_cast<int>(effects.size()); ++i) {
            if (!(effects[static_cast<std::size_t>(i)].timeCreate < _runStateTime)) break;
            (void)StateHelpers::SpawnAligned(_parent, effects[static_cast<std::size_t>(i)], _parent.GetAtkDirection());
            spawnFXIndex = i + 1;
        }
    }
    _runStateTime += dt;
}

void CounterState::ExitState() {
    _parent.canCounterAtk = false;
    StateHelpers::TrailOff(_parent);
}

}  // namespace game
