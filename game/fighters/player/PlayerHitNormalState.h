#pragma once
// Staggered by a blow: pushed away from the opponent for the blow's move
// time, stunned until its stun time. A new blow restarts it.
#include "engine/core/Math.h"
#include "game/fighters/HitReactionState.h"

namespace game {

class PlayerControl;

class PlayerHitNormalState : public HitReactionState {
public:
    explicit PlayerHitNormalState(PlayerControl& parent, StateID id = StateID::HitNormalStateID)
        : HitReactionState(id), _parent(parent) {}

    engine::Vec2 hitDirection{};

    void EnterState() override;
    void ReloadState(const ReloadStateParam* param) override;
    void ExcuseState() override;
    void CheckNextState() override;

protected:
    PlayerControl& _parent;
    float _runStateTime = 0;
    float _hitSpeed = 0;
};

}  // namespace game
