#pragma once
// The opponent walking: toward the player in the direction the AI sets, now
// and then jumping when far; the AI decides every frame when to stop.
#include "engine/core/Math.h"
#include "game/fighters/AIStateHooks.h"
#include "game/fighters/BasicState.h"

namespace game {

class NpcControl;

class NPCMoveState : public BasicState, public AIStateHooks {
public:
    explicit NPCMoveState(NpcControl& parent) : BasicState(StateID::MoveStateID), _parent(parent) {}

    static constexpr float kSmokeInterval = 0.2f;
    // A jump is tried only this far from the player, one frame in five on average.
    static constexpr float kJumpDistance = 150;
    static constexpr int kJumpOdds = 5;

    float smoothedMovementFactor = 20;
    engine::Vec2 moveSpeed{150, 100};  // until the stats are loaded
    engine::Vec2 moveDirection{};
    bool canJump = false;
    float timeSpamFX = 0;
    bool isJump = false;
    bool isDown = false;

    void LoadData() override;
    void EnterState() override;
    void ExcuseState() override;
    void CheckNextState() override;
    void SetMoveDirection(engine::Vec2 direction) override { moveDirection = direction; }

private:
    [[nodiscard]] bool WantsToJump();
    NpcControl& _parent;
    engine::Vec2 _velocity{};
};

}  // namespace game
