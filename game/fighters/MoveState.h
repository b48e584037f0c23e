#pragma once
// Running and jumping, for both sides: the side steers (the direction control
// for the player, the AI's direction for the opponent) and says when to jump;
// the run, the jump's animations, the facing and the smoke at the feet are
// the same.
#include "engine/core/Math.h"
#include "game/fighters/BasicState.h"

namespace game {

class BaseCharacter;

class MoveState : public BasicState {
public:
    static constexpr float kSmokeInterval = 0.2f;

    float smoothedMovementFactor = 20;
    engine::Vec2 moveSpeed{};
    float timeSpamFX = 0;
    bool isJump = false;
    bool isDown = false;

    void EnterState() override;
    void ExcuseState() override;

protected:
    explicit MoveState(BaseCharacter& parent) : BasicState(StateID::MoveStateID), _parent(parent) {}

    // Where the side steers this frame: its x sets the run's target speed, and
    // the fighter faces along it.
    [[nodiscard]] virtual engine::Vec2 Steering() const = 0;
    // Asked every frame: whether a jump starts now (only when the fighter has
    // a motion controller and is not airborne).
    [[nodiscard]] virtual bool WantsToJump() = 0;

    BaseCharacter& _parent;
    engine::Vec2 _velocity{};
};

}  // namespace game
