/*
 * Records the result, then either poses at once or falls under its own gravity until the
 * controller reports landing, when the pose starts.
 */
#include "game/fighters/WinState.h"

#include "engine/core/World.h"
#include "game/fighters/AnimationIndex.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterMoveController2D.h"

namespace game {

void WinState::EnterState() {
    RecordResult();
    _parent.StopFacingEnemy();
    const bool airborne = _parent.moveHandler != nullptr && _parent.moveHandler->isJump();
    _parent.PlayAnimation(airborne ? AnimationIndex::MOVE_DOWN : AnimationIndex::WIN);
    _velocity = {};
}

void WinState::ExcuseState() {
    FighterMoveController2D* motion = _parent.moveHandler;
    if (motion == nullptr) return;
    if (motion->becameGroundedThisFrame()) {
        _parent.PlayAnimation(AnimationIndex::WIN);
        return;
    }
    if (!motion->isJump()) return;
    const float dt = engine::World::Current().deltaTime();
    // With gravity 500 and a frame of 0.02, speed goes from 0 to -10 and the step is -0.2.
    _velocity.y -= gravity * dt;
    motion->move(_velocity * dt);
    // Takes back the controller's velocity so the next frame builds on the movement it reported.
    _velocity = motion->velocity;
}

}  // namespace game
