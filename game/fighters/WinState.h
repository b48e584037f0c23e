#pragma once
// Won, for both sides: the victory pose, after coming down when the fight
// ended in the air. What the win tells the game is the side's own.
#include "engine/core/Math.h"
#include "game/fighters/BasicState.h"

namespace game {

class BaseCharacter;

class WinState : public BasicState {
public:
    explicit WinState(BaseCharacter& parent) : BasicState(StateID::NullStateID), _parent(parent) {}

    float gravity = 500;

    void EnterState() override;
    void ExcuseState() override;

protected:
    // What the win tells the game, first on entry.
    virtual void RecordResult() = 0;
    BaseCharacter& _parent;
    engine::Vec2 _velocity{};
};

}  // namespace game
