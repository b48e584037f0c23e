#pragma once
// The opponent's teleport attack: only against a player knocked flying or
// charging an ultimate or ultra move. The AI may teleport again in place.
#include "game/fighters/AIStateHooks.h"
#include "game/fighters/BasicState.h"
#include "game/fighters/StateData.h"

namespace game {

class NpcControl;

class NPCDashState : public BasicState, public AIStateHooks {
public:
    explicit NPCDashState(NpcControl& parent) : BasicState(StateID::DashStateID), _parent(parent) {}

    static constexpr float kReappearDistance = 15;

    DashStateData stateData;
    bool isAtk = false;

    void LoadData() override;
    [[nodiscard]] bool CanEnterState() override;
    void EnterState() override;
    void ExcuseState() override;
    void CheckNextState() override;
    // Teleports again without leaving the state.
    void Repeat() override { ResetDash(); }
    void ResetDash();

private:
    void Reappear();
    NpcControl& _parent;
    float _runStateTime = 0;
};

}  // namespace game
