#pragma once
// The opponent's teleport attack: only against a player knocked flying or
// charging an ultimate or ultra move. The AI may teleport again in place.
#include "game/fighters/AIStateHooks.h"
#include "game/fighters/DashState.h"

namespace game {

class NpcControl;

class NPCDashState final : public DashState, public AIStateHooks {
public:
    explicit NPCDashState(NpcControl& parent);

    [[nodiscard]] bool CanEnterState() override;
    void CheckNextState() override;
    // Teleports again without leaving the state.
    void Repeat() override { ResetDash(); }
    void ResetDash() { DashState::EnterState(); }

private:
    NpcControl& _npc;
};

}  // namespace game
