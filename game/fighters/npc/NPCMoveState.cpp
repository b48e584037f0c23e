#include "game/fighters/npc/NPCMoveState.h"

#include "engine/core/Transform.h"
#include "game/fighters/AIControl.h"
#include "game/fighters/FighterAnimator.h"
#include "game/fighters/FighterEffectSpam.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/NpcControl.h"
#include "game/fighters/StateHelpers.h"

namespace game {

void NPCMoveState::LoadData() {
    const CharacterInfo& info = _parent.currentPowerData();
    moveSpeed = {info.getMoveSpeed_X_NPC(), info.getMoveSpeed_Y_NPC()};
}

void NPCMoveState::EnterState() {
    canJump = _parent.aiControl != nullptr && _parent.aiControl->Range(0, 2) == 1;
    isJump = false;
    isDown = false;
    _parent.PlayAnimation("run");
}

bool NPCMoveState::WantsToJump() {
    const FighterMoveController2D* motion = _parent.moveHandler;
    const BaseCharacter* player = _parent.opponent();
    if (!canJump || motion == nullptr || motion->isJump() || player == nullptr || player->isStrongSkill) return false;
    if (_parent.aiControl == nullptr || _parent.aiControl->GetOpDistance() < kJumpDistance) return false;
    return _parent.aiControl->Range(0, kJumpOdds) == 1;
}

void NPCMoveState::ExcuseState() {
    const float dt = StateHelpers::FrameTime();
    FighterMoveController2D* motion = _parent.moveHandler;
    _velocity.x = engine::Mathf::Lerp(_velocity.x, moveDirection.x * moveSpeed.x, dt * smoothedMovementFactor);
    if (WantsToJump()) {
        isDown = false;
        motion->SetJump(true);
        isJump = true;
        _parent.PlayAnimation("Jump_Up_1");
        if (_parent.animator != nullptr) _parent.animator->Add("Jump_Up_1_1");
    }
    if (isJump && motion != nullptr) {
        if (!isDown && motion->jumpForce() < 0) {
            isDown = true;
            _parent.PlayAnimation("Jump_Down_1_1");
        }
        if (!motion->isJump() && motion->jumpForce() <= 0) {
            isJump = false;
            _parent.PlayAnimation("Jump_Down_1");
            if (_parent.animator != nullptr) _parent.animator->Add("run");
        }
    }
    _velocity.y = 0;
    if (motion != nullptr) {
        motion->move(_velocity * dt);
        _velocity = motion->velocity;
    }
    _parent.UpdateFacingEnemy(moveDirection);
    if (isJump) return;
    if (timeSpamFX >= 0) timeSpamFX -= dt;
    if ((motion == nullptr || !motion->isJump()) && timeSpamFX < 0) {
        if (_parent.effectSpam != nullptr) _parent.effectSpam->SpawnSmokeFX();
        timeSpamFX = kSmokeInterval;
    }
}

void NPCMoveState::CheckNextState() {
    if (_parent.aiControl != nullptr) _parent.aiControl->MoveStateThinking();
}

}  // namespace game
