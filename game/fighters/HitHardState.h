#pragma once
// Knocked flying by a hard blow, for both sides: rebounds off the walls and
// the sky, lies on landing; open to the other side's dash attack while in flight.
#include "game/fighters/HitNormalState.h"

namespace game {

class HitHardState : public HitNormalState {
public:
    explicit HitHardState(BaseCharacter& parent) : HitNormalState(parent, StateID::HitHardStateID) {}

    void EnterState() override;
    void ReloadState(const ReloadStateParam* param) override;
    void ExcuseState() override;
    void ExitState() override;

private:
    void Launch();
};

}  // namespace game
