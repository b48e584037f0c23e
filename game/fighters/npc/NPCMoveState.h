#pragma once
// The opponent walking: toward the player in the direction the AI sets, now
// and then jumping when far; the AI decides every frame when to stop.
#include "engine/core/Math.h"
#include "game/fighters/AIStateHooks.h"
#include "game/fighters/MoveState.h"

namespace game {

class NpcControl;

class NPCMoveState final : public MoveState, public AIStateHooks {
public:
    explicit NPCMoveState(NpcControl& parent);

    // A jump is tried only this far from the player, one frame in five on average.
    static constexpr float kJumpDistance = 150;
    static constexpr int kJumpOdds = 5;

    engine::Vec2 moveDirection{};
    bool canJump = false;

    void LoadData() override;
    // Whether this walk may jump at all is drawn on entry.
    void EnterState() override;
    void CheckNextState() override;
    void SetMoveDirection(engine::Vec2 direction) override { moveDirection = direction; }

protected:
    [[nodiscard]] engine::Vec2 Steering() const override { return moveDirection; }
    [[nodiscard]] bool WantsToJump() override;

private:
    NpcControl& _npc;
};

}  // namespace game
