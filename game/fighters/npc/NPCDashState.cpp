#include "game/fighters/npc/NPCDashState.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "game/fighters/AIControl.h"
#include "game/fighters/AnimationIndex.h"
#include "game/fighters/FighterAnimator.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/NpcControl.h"
#include "game/fighters/StateHelpers.h"

namespace game {

void NPCDashState::LoadData() { stateData = _parent.currentPowerData().dashStateData; }

bool NPCDashState::CanEnterState() {
    const BaseCharacter* player = _parent.opponent();
    return player != nullptr && player->canBeDashAtk && _parent.KI() >= stateData.kiCost;
}

void NPCDashState::EnterState() { ResetDash(); }

void NPCDashState::ResetDash() {
    _parent.PlayAnimation(AnimationIndex::TELEPORT);
    _runStateTime = 0;
    isAtk = false;
    _parent.PlaySound(SoundIndex::TELEPORT);
    _parent.SetKI(_parent.KI() - stateData.kiCost);
}

void NPCDashState::Reappear() {
    BaseCharacter* player = _parent.opponent();
    if (player == nullptr) return;
    const engine::Vec2 target = player->transform().position();
    const engine::Vec2 point = _parent.moveHandler != nullptr ? _parent.moveHandler->CalDashPosition(target) : target;
    const engine::Vec2 self = _parent.transform().position();
    const engine::Vec2 place = target - (target - self).Normalized() * kReappearDistance;
    _parent.transform().SetPosition({place.x, place.y, _parent.transform().position().z});
    _parent.UpdateFacingEnemy();
    if (_parent.animator != nullptr) _parent.animator->Clear();
    const bool sideways = std::fabs(point.x) > std::fabs(point.y);
    const char* attack = sideways ? (point.x > 0 ? AnimationIndex::TELEPORT_ATK_BACK : AnimationIndex::TELEPORT_ATK_FORWARD)
                                  : (point.y > 0 ? AnimationIndex::TELEPORT_ATK_DOWN : AnimationIndex::TELEPORT_ATK_UP);
    _parent.PlayAnimation(attack);
    isAtk = true;
}

void NPCDashState::ExcuseState() {
    if (!isAtk && _runStateTime > stateData.waitTime) Reappear();
    _runStateTime += StateHelpers::FrameTime();
}

void NPCDashState::CheckNextState() {
    AIControl* ai = _parent.aiControl;
    if (ai == nullptr) return;
    if (_runStateTime > stateData.endTime) {
        ai->EndCurrentTask();
    } else if (_runStateTime > stateData.changeTime) {
        ai->DashAtkThinging();
    }
}

}  // namespace game
