#pragma once
// The player runs under the direction control and jumps when it is pushed
// up; the skills and attacks can start from here in the same priority order
// as from idle.
#include "game/fighters/MoveState.h"

namespace game {

class PlayerControl;

class PlayerMoveState final : public MoveState {
public:
    explicit PlayerMoveState(PlayerControl& parent);

    void LoadData() override;
    // The run goes on from the fighter's current velocity.
    void EnterState() override;
    void CheckNextState() override;

protected:
    [[nodiscard]] engine::Vec2 Steering() const override;
    [[nodiscard]] bool WantsToJump() override;

private:
    PlayerControl& _player;
};

}  // namespace game
