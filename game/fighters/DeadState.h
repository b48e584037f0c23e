#pragma once
// Beaten, for both sides: knocked backwards when it happens in the air, then
// lying on the ground. No way out (a revive restarts the fight from outside).
#include "engine/core/Math.h"
#include "game/fighters/BasicState.h"

namespace game {

class BaseCharacter;

class DeadState : public BasicState {
public:
    explicit DeadState(BaseCharacter& parent) : BasicState(StateID::NullStateID), _parent(parent) {}

    float gravity = 900;
    float friction = 300;

    void EnterState() override;
    void ExcuseState() override;

protected:
    BaseCharacter& _parent;
    engine::Vec2 _velocity{};

private:
    void LieDown();
};

}  // namespace game
