#pragma once
// A close-range storm around the owner: after a delay, five timed hits and a
// final one on a fighter inside its circle. The damage of the owner's record
// is split: each normal hit d / 5, the final one what is left (d mod 5).
#include <utility>

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/HitSeries.h"

namespace game {

class UltraOmbrel : public BaseSkill {
public:
    static constexpr float kFocusSize = 100;

    float height = 30;  // radius around the owner
    float moveSpeed = 1;
    HitSeries series;
    HitDataIndexName hitName = HitDataIndexName::ULTRA_MOVE;
    float delay = 0.3f;
    float currentSpeed = 0;
    float oppSpeed = 0;
    bool isEndSkill = false;
    HitData hitNormal;
    HitData hitEnd;

    // Damage d over `hits` normal hits: (each normal hit, the final hit).
    [[nodiscard]] static std::pair<int, int> SplitDamage(int d, int hits);

    void StartSkill(BaseCharacter& caster) override;
    void OwnerPushSpeed(float speed) override { currentSpeed += speed; }
    void OppenentPushSpeed(float speed) override { oppSpeed = speed; }
    [[nodiscard]] bool CanHitOppenent() override;

protected:
    void Update() override;

private:
    [[nodiscard]] BaseCharacter* FighterInReach(engine::Vec3& point);
    float now_ = 0;
    float remainingDelay_ = 0;
    bool focused_ = false;
    bool started_ = false;
};

}  // namespace game
