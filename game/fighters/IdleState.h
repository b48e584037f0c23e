#pragma once
// Standing, for both sides: faces the opponent. What ends it is the side's
// own (the controls for the player, the AI for the opponent).
#include "game/fighters/BasicState.h"

namespace game {

class BaseCharacter;

class IdleState : public BasicState {
public:
    void EnterState() override;
    void ExcuseState() override;

protected:
    explicit IdleState(BaseCharacter& parent) : BasicState(StateID::IdleStateID), _parent(parent) {}

    BaseCharacter& _parent;
};

}  // namespace game
