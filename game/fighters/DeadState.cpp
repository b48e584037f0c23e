/*
 * Handles defeat along two roads: a fighter on the ground lies down at once, one in the air is
 * thrown back and falls until it lands. ExcuseState carries _velocity from frame to frame. Both
 * roads end in LieDown, which calls the match's ShowDeadOne.
 */
#include "game/fighters/DeadState.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/fighters/AnimationIndex.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterMatch.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/GhostEffect.h"

namespace game {

void DeadState::LieDown() {
    _parent.PlayAnimation(AnimationIndex::DEAD);
    _parent.UpdateFacingEnemy();
    _parent.PlaySound(SoundIndex::GROUND_SMASH);
    FighterMatch::Current().ShowDeadOne();
}

void DeadState::EnterState() {
    FighterMoveController2D* motion = _parent.moveHandler;
    if (motion == nullptr || !motion->isJump()) {
        LieDown();
        return;
    }
    if (_parent.ghostEffect != nullptr) _parent.ghostEffect->RunGhostFx(_parent.currentPowerData().ghostColor);
    _parent.PlayAnimation(AnimationIndex::DEAD);
    _velocity = {_parent.isFacingRight ? -500.0f : 500.0f, 0};
}

void DeadState::ExcuseState() {
    FighterMoveController2D* motion = _parent.moveHandler;
    if (motion == nullptr) return;
    // Asked before isJump(), so a landing is not lost to the early return below.
    if (motion->becameGroundedThisFrame()) {
        if (_parent.ghostEffect != nullptr) _parent.ghostEffect->StopGhostFx();
        LieDown();
        return;
    }
    if (!motion->isJump()) return;
    const float dt = engine::World::Current().deltaTime();
    _velocity.y -= gravity * dt;
    const float slow = friction * dt;
    // Friction stops at zero and does not turn the drift round: at 300 a second, a drift of 500
    // dies out after about 1.7 seconds.
    _velocity.x = _velocity.x > 0 ? std::max(0.0f, _velocity.x - slow) : std::min(0.0f, _velocity.x + slow);
    motion->move(_velocity * dt);
    // Keeps the controller's velocity after the move as the start of the next step.
    _velocity = motion->velocity;
}

}  // namespace game
