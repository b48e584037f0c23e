#pragma once
// Running and jumping under the direction control; the skills and attacks
// can start from here in the same priority order as from idle.
#include "engine/core/Math.h"
#include "game/fighters/BasicState.h"

namespace game {

class PlayerControl;

class PlayerMoveState : public BasicState {
public:
    explicit PlayerMoveState(PlayerControl& parent) : BasicState(StateID::MoveStateID), _parent(parent) {}

    static constexpr float kSmokeInterval = 0.2f;

    float smoothedMovementFactor = 20;
    engine::Vec2 moveSpeed{};
    float timeSpamFX = 0;
    bool isJump = false;
    bool isDown = false;

    void LoadData() override;
    void EnterState() override;
    void ExcuseState() override;
    void CheckNextState() override;

private:
    PlayerControl& _parent;
    engine::Vec2 _velocity{};
};

}  // namespace game
