#pragma once
// Guarding while the block button is held: blows cost a tenth (the hit road
// decides that); each blocked blow turns the guard toward the attacker.
#include "game/fighters/BasicState.h"

namespace game {

class PlayerControl;

class PlayerBlockState : public BasicState {
public:
    explicit PlayerBlockState(PlayerControl& parent) : BasicState(StateID::BlockStateID), _parent(parent) {}

    void EnterState() override;
    void ReloadState(const ReloadStateParam* param) override;
    void CheckNextState() override;

private:
    PlayerControl& _parent;
};

}  // namespace game
