#pragma once
// The opponent's strong attack: after a landed blow the AI decides what
// follows; a missed push ends its task.
#include "game/fighters/SuperMoveState.h"

namespace game {

class NpcControl;

class NPCSuperMoveState final : public SuperMoveState {
public:
    explicit NPCSuperMoveState(NpcControl& parent);

    void CheckNextState() override;

private:
    NpcControl& _npc;
};

}  // namespace game
