#pragma once
// The KI skill, for both sides: a blast from one hand, then from the other on
// the next use. It costs KI on entry; the projectile flies on its own once
// started. What follows is the side's own.
#include <string>

#include "game/fighters/BasicState.h"
#include "game/fighters/StateData.h"

namespace game {

class BaseCharacter;

class NormalMoveState : public BasicState {
public:
    NormalMoveData stateData;
    bool isLeftHand = true;
    bool isSpawnParticle = false;
    bool isSpawnProjectile = false;

    void LoadData() override;
    [[nodiscard]] bool CanEnterState() override;
    void EnterState() override;
    void ExcuseState() override;
    void ExitState() override;

protected:
    explicit NormalMoveState(BaseCharacter& parent) : BasicState(StateID::NormalMoveStateID), _parent(parent) {}

    // Pays, faces the opponent and starts the blast's clock with `animation`.
    void Fire(const std::string& animation);

    BaseCharacter& _parent;
    float _runStateTime = 0;
};

}  // namespace game
