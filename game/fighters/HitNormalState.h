#pragma once
// Staggered by a blow, for both sides: pushed away from the opponent for the
// blow's move time, stunned until its stun time. A new blow restarts it (and
// makes the opponent's AI drop what it had pending).
#include "engine/core/Math.h"
#include "game/fighters/HitReactionState.h"

namespace game {

class BaseCharacter;

class HitNormalState : public HitReactionState {
public:
    explicit HitNormalState(BaseCharacter& parent, StateID id = StateID::HitNormalStateID)
        : HitReactionState(id), _parent(parent) {}

    engine::Vec2 hitDirection{};

    void EnterState() override;
    void ReloadState(const ReloadStateParam* param) override;
    void ExcuseState() override;
    void CheckNextState() override;

protected:
    BaseCharacter& _parent;
    float _runStateTime = 0;
    float _hitSpeed = 0;
};

}  // namespace game
