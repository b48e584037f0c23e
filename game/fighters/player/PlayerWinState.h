#pragma once
// Won: the victory pose, after coming down when the fight ended in the air.
#include "engine/core/Math.h"
#include "game/fighters/BasicState.h"

namespace game {

class BaseCharacter;

class PlayerWinState : public BasicState {
public:
    explicit PlayerWinState(BaseCharacter& parent) : BasicState(StateID::NullStateID), _parent(parent) {}

    float gravity = 500;

    void EnterState() override;
    void ExcuseState() override;

protected:
    // What the win tells the game: the player won, with this much health left.
    virtual void RecordResult();
    BaseCharacter& _parent;
    engine::Vec2 _velocity{};
};

}  // namespace game
