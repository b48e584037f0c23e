#pragma once
// A skill that looks for beams: the sweeping beam and the ball. The first
// contact with another side's beam is marked, and when both can reach their
// opponents it becomes a clash: this skill pushes the beam back every frame
// they touch, and its owner's move is told a clash runs (the push button
// shows). A beam met while either could not reach is passed through.
#include "game/battle/skills/BaseSkill.h"

namespace game {

class BeamClash : public BaseSkill {
public:
    float height = 30;
    float moveSpeed = 1;
    float delay = 0.5f;
    float currentSpeed = 0;  // its push: moveSpeed plus the owner's taps
    float oppSpeed = 0;      // the opposing push this frame
    HitDataIndexName hitName = HitDataIndexName::ULTRA_MOVE;
    HitData hitData;
    bool isCheckHitKiBeam = false;  // a beam has been met
    bool canHitOp = false;          // the meeting became a clash
    bool isEndSkill = false;
    float remainingDelay = 0;

    void StartSkill(BaseCharacter& caster) override;
    void OwnerPushSpeed(float speed) override { currentSpeed += speed; }
    void OppenentPushSpeed(float speed) override { oppSpeed = speed; }

protected:
    void OnDisable() override { started_ = false; }
    // This skill touches `beam`; true when the contact stops this frame's search.
    bool TouchBeam(BaseSkill& beam);
    // The one hit on a fighter it reaches, and the end.
    void Strike(BaseCharacter& target, engine::Vec3 point);
    // Over with nothing hit, so a clash can never keep the moves waiting.
    void GiveUp();
    // The time since the start, the frame's step added.
    float Advance(float dt) { return elapsed_ += dt; }
    [[nodiscard]] bool running() const { return started_ && !isEndSkill && owner; }

private:
    float elapsed_ = 0;
    bool started_ = false;
};

}  // namespace game
