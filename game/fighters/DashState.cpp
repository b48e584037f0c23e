/*
 * Spends KI, waits out the vanish, then places the fighter beside the opponent and picks one of
 * four strikes. isAtk marks that the strike has begun, so the fighter reappears once per entry;
 * EnterState clears it for a start in place. CanEnterState has to be asked first, because
 * EnterState takes the cost without a test.
 */
#include "game/fighters/DashState.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "game/fighters/AnimationIndex.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterAnimator.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/StateHelpers.h"

namespace game {

void DashState::LoadData() { stateData = _parent.currentPowerData().dashStateData; }

bool DashState::CanEnterState() { return _parent.KI() >= stateData.kiCost; }

void DashState::EnterState() {
    _parent.PlayAnimation(AnimationIndex::TELEPORT);
    _runStateTime = 0;
    isAtk = false;
    _parent.PlaySound(SoundIndex::TELEPORT);
    _parent.SetKI(_parent.KI() - stateData.kiCost);
}

void DashState::Reappear() {
    BaseCharacter* op = _parent.opponent();
    // isAtk stays false here, so the next frame tries again.
    if (op == nullptr) return;
    const engine::Vec2 target = op->transform().position();
    const engine::Vec2 point =
        _parent.moveHandler != nullptr ? _parent.moveHandler->CalDashPosition(target) : target;
    const engine::Vec2 self = _parent.transform().position();
    // Stops short on the line from the fighter: from (0, 0) to a target at (100, 0) the place is
    // (85, 0).
    const engine::Vec2 place = target - (target - self).Normalized() * kReappearDistance;
    const float z = _parent.transform().position().z;
    _parent.transform().SetPosition({place.x, place.y, z});
    _parent.UpdateFacingEnemy();
    if (_parent.animator != nullptr) _parent.animator->Clear();
    const char* attack = nullptr;
    // The longer axis picks the pair and its sign the strike: (30, -10) gives TELEPORT_ATK_BACK,
    // (5, -20) gives TELEPORT_ATK_UP; equal lengths count as vertical.
    if (std::fabs(point.x) > std::fabs(point.y)) {
        attack = point.x > 0 ? AnimationIndex::TELEPORT_ATK_BACK : AnimationIndex::TELEPORT_ATK_FORWARD;
    } else {
        attack = point.y > 0 ? AnimationIndex::TELEPORT_ATK_DOWN : AnimationIndex::TELEPORT_ATK_UP;
    }
    _parent.PlayAnimation(attack);
    isAtk = true;
}

void DashState::ExcuseState() {
    if (!isAtk && _runStateTime > stateData.waitTime) Reappear();
    _runStateTime += StateHelpers::FrameTime();
}

}  // namespace game
