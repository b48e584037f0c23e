#pragma once
// The opponent's guard: held for as long as the AI asked (the longest order
// wins), each blocked blow giving the AI a chance to strike back. Its time is
// not reset on entry.
#include "game/fighters/AIStateHooks.h"
#include "game/fighters/BlockState.h"

namespace game {

class NpcControl;

class NPCBlockState final : public BlockState, public AIStateHooks {
public:
    explicit NPCBlockState(NpcControl& parent);

    float blockTime = 0;

    void ReloadState(const ReloadStateParam* param) override;
    void ExcuseState() override;
    void CheckNextState() override;
    // Only ever lengthens the guard.
    void SetBlockTime(float seconds) override;

private:
    NpcControl& _npc;
};

}  // namespace game
