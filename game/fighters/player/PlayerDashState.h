#pragma once
// The teleport attack: vanish, reappear right beside the opponent and strike.
// Another teleport press while it runs starts it again in place.
#include "game/fighters/BasicState.h"
#include "game/fighters/StateData.h"

namespace game {

class PlayerControl;

class PlayerDashState : public BasicState {
public:
    explicit PlayerDashState(PlayerControl& parent) : BasicState(StateID::DashStateID), _parent(parent) {}

    // How far from the opponent the fighter reappears.
    static constexpr float kReappearDistance = 15;

    DashStateData stateData;
    bool isAtk = false;

    void LoadData() override;
    [[nodiscard]] bool CanEnterState() override;
    void EnterState() override;
    void ExcuseState() override;
    void CheckNextState() override;

private:
    void Reappear();
    PlayerControl& _parent;
    float _runStateTime = 0;
};

}  // namespace game
