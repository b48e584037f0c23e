#include "game/fighters/player/PlayerWinState.h"

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/fighters/AnimationIndex.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterMoveController2D.h"

namespace game {

void PlayerWinState::RecordResult() {
    GameManager& game = GameManager::I();
    game.isWin = true;
    game.currentHP = _parent.HP();
}

void PlayerWinState::EnterState() {
    RecordResult();
    _parent.StopFacingEnemy();
    const bool airborne = _parent.moveHandler != nullptr && _parent.moveHandler->isJump();
    _parent.PlayAnimation(airborne ? AnimationIndex::MOVE_DOWN : AnimationIndex::WIN);
    _velocity = {};
}

void PlayerWinState::ExcuseState() {
    FighterMoveController2D* motion = _parent.moveHandler;
    if (motion == nullptr) return;
    if (motion->becameGroundedThisFrame()) {
        _parent.PlayAnimation(AnimationIndex::WIN);
        return;
    }
    if (!motion->isJump()) return;
    const float dt = engine::World::Current().deltaTime();
    _velocity.y -= gravity * dt;
    motion->move(_velocity * dt);
    _velocity = motion->velocity;
}

}  // namespace game
