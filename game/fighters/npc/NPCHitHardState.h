#pragma once
// The opponent knocked flying: rebounds off walls and the sky, lies down
// where it lands; it can be answered by a teleport attack meanwhile.
#include "game/fighters/npc/NPCHitNormalState.h"

namespace game {

class NPCHitHardState : public NPCHitNormalState {
public:
    explicit NPCHitHardState(NpcControl& parent) : NPCHitNormalState(parent, StateID::HitHardStateID) {}

    void EnterState() override;
    void ReloadState(const ReloadStateParam* param) override;
    void ExcuseState() override;
    void ExitState() override;

private:
    void Launch();
};

}  // namespace game
