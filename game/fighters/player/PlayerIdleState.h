#pragma once
// Standing: faces the opponent and reads the controls, in priority order.
#include "game/fighters/BasicState.h"

namespace game {

class PlayerControl;

class PlayerIdleState : public BasicState {
public:
    explicit PlayerIdleState(PlayerControl& parent) : BasicState(StateID::IdleStateID), _parent(parent) {}

    void EnterState() override;
    void ExcuseState() override;
    void CheckNextState() override;

private:
    PlayerControl& _parent;
};

}  // namespace game
