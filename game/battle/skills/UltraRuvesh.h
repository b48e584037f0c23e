#pragma once
// A rush: the fighter and the skill dash `space` units along the skill's
// right axis (kept inside the arena), and the first fighter the circle round
// the owner covers on the way takes the ultra's hit. The move ends a moment
// after the dash arrives.
#include "game/battle/skills/BaseSkill.h"

namespace game {

class UltraRuvesh : public BaseSkill {
public:
    static constexpr float kSettle = 0.2f;  // after the dash, before the end report

    float height = 30;   // radius round the owner
    float speed = 600;   // units per second
    float space = 200;   // how far the dash goes
    HitDataIndexName hitName = HitDataIndexName::ULTRA_MOVE;
    float currentSpeed = 0;  // pushes are kept, and change nothing
    float oppSpeed = 0;
    HitData hitData;
    bool isCheckHitKiBeam = false;
    bool canHitOp = false;
    bool isEndSkill = false;
    float remainingTime = 0;
    int hitTime = 0;
    float lastHitTime = 0;

    // Where a dash from `from` along `direction` stops, inside the arena.
    [[nodiscard]] engine::Vec3 DashTarget(engine::Vec3 from, engine::Vec2 direction) const;

    void StartSkill(BaseCharacter& caster) override;
    void OwnerPushSpeed(float push) override { currentSpeed += push; }
    void OppenentPushSpeed(float push) override { oppSpeed = push; }
    [[nodiscard]] bool CanHitOppenent() override;

protected:
    void OnDisable() override { started_ = false; }
    void Update() override;

private:
    engine::Vec3 skillFrom_{}, ownerFrom_{}, target_{};
    float dashTime_ = 0;
    float elapsed_ = 0;
    bool started_ = false;
};

}  // namespace game
