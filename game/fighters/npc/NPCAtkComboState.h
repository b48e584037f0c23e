#pragma once
// A combo step of the opponent: once past the step's change time the AI
// decides, once per entry, how to go on.
#include "game/fighters/AtkComboState.h"

namespace game {

class NpcControl;

class NPCAtkComboState final : public AtkComboState {
public:
    NPCAtkComboState(NpcControl& parent, int comboIndex);

    bool isAiThinking = false;

    void EnterState() override;
    void CheckNextState() override;

private:
    NpcControl& _npc;
};

}  // namespace game
