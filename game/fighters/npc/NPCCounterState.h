#pragma once
// The opponent's counter: what follows is the AI's decision.
#include "game/fighters/CounterState.h"

namespace game {

class NpcControl;

class NPCCounterState final : public CounterState {
public:
    explicit NPCCounterState(NpcControl& parent);

    void CheckNextState() override;

private:
    NpcControl& _npc;
};

}  // namespace game
