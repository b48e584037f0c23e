#pragma once
// The guard, for both sides: blows cost a tenth (the hit road decides that);
// each blocked blow turns the guard toward the attacker. How long it is held
// is the side's own.
#include "game/fighters/BasicState.h"

namespace game {

class BaseCharacter;

class BlockState : public BasicState {
public:
    void EnterState() override;
    void ReloadState(const ReloadStateParam* param) override;

protected:
    explicit BlockState(BaseCharacter& parent) : BasicState(StateID::BlockStateID), _parent(parent) {}

    BaseCharacter& _parent;
};

}  // namespace game
