#pragma once
// Standing: what comes next is the AI's decision.
#include "game/fighters/IdleState.h"

namespace game {

class NpcControl;

class NPCIdleState final : public IdleState {
public:
    explicit NPCIdleState(NpcControl& parent);

    void CheckNextState() override;

private:
    NpcControl& _npc;
};

}  // namespace game
