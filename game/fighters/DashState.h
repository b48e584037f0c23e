#pragma once
// The teleport attack, for both sides: vanish, reappear right beside the
// opponent and strike. It may start again in place (a second press for the
// player, the AI's choice for the opponent); when it ends is the side's own.
#include "game/fighters/BasicState.h"
#include "game/fighters/StateData.h"

namespace game {

class BaseCharacter;

class DashState : public BasicState {
public:
    // How far from the opponent the fighter reappears.
    static constexpr float kReappearDistance = 15;

    DashStateData stateData;
    bool isAtk = false;

    void LoadData() override;
    [[nodiscard]] bool CanEnterState() override;
    // Also the start again in place, without leaving the state.
    void EnterState() override;
    void ExcuseState() override;

protected:
    explicit DashState(BaseCharacter& parent) : BasicState(StateID::DashStateID), _parent(parent) {}

    BaseCharacter& _parent;
    float _runStateTime = 0;

private:
    void Reappear();
};

}  // namespace game
