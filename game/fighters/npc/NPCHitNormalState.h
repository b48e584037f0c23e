#pragma once
// The opponent reeling from a blow: it forgets what the AI had planned and,
// once the stun is over, waits in idle for a new decision.
#include "engine/core/Math.h"
#include "game/fighters/HitReactionState.h"

namespace game {

class NpcControl;

class NPCHitNormalState : public HitReactionState {
public:
    explicit NPCHitNormalState(NpcControl& parent, StateID id = StateID::HitNormalStateID)
        : HitReactionState(id), _parent(parent) {}

    engine::Vec2 hitDirection{};

    void EnterState() override;
    void ReloadState(const ReloadStateParam* param) override;
    void ExcuseState() override;
    void CheckNextState() override;

protected:
    // The pending AI action is dropped.
    void ForgetTask();
    NpcControl& _parent;
    float _runStateTime = 0;
    float _hitSpeed = 0;
};

}  // namespace game
