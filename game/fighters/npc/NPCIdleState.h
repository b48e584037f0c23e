#pragma once
// Standing: faces the player; what comes next is the AI's decision.
#include "game/fighters/BasicState.h"

namespace game {

class NpcControl;

class NPCIdleState : public BasicState {
public:
    explicit NPCIdleState(NpcControl& parent) : BasicState(StateID::IdleStateID), _parent(parent) {}

    void EnterState() override;
    void ExcuseState() override;
    void CheckNextState() override;

private:
    NpcControl& _parent;
};

}  // namespace game
