#pragma once
// The ultimate's beam: it grows from the fighter's hand along its right axis,
// deals timed normal hits to a fighter it covers, then the final one, and
// ends. In a clash a detecting skill pushes it back while the owner's taps
// push it on; pushed back to nothing, it reports the clash lost.
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/HitSeries.h"

namespace engine {
class BoxCollider2D;
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

class Wavora : public BaseSkill {
public:
    // How fast the beam's length follows its push, units per push unit and second.
    static constexpr float kGrowth = 3;
    // How fast the beam's texture flows, repeats per second.
    static constexpr float kFlow = 3;

    engine::Transform* mTrans = nullptr;
    float height = 20;  // thickness, or the tip's radius with isCircleHit
    bool isCircleHit = false;
    engine::Transform* startPoint = nullptr;
    engine::Transform* midPoint = nullptr;
    engine::Transform* endPoint = nullptr;
    float moveSpeed = 1;
    bool slowWhenHit = false;
    float slowSpeed = 0;
    engine::LineRenderer* lineRenderer = nullptr;  // may be unset
    HitSeries series;
    bool hitStopMove = false;
    HitDataIndexName hitdataIndexName = HitDataIndexName::ULTIMATE_MOVE_0;
    HitDataIndexName hitDataIndexNameNormal = HitDataIndexName::ULTIMATE_MOVE_1;
    float currentSpeed = 0;
    float oppSpeed = 0;
    float currentDistance = 0;
    float moveDirection = 1;
    engine::BoxCollider2D* boxCollider2D = nullptr;
    HitData hitNormal;
    HitData hitData;
    bool isCheckHitKiBeam = false;
    bool canHitOp = false;
    bool isEndSkill = false;
    engine::Vec3 endPointStart{};

    void StartSkill(BaseCharacter& caster) override;
    void OwnerPushSpeed(float speed) override { currentSpeed += speed; }
    void OppenentPushSpeed(float speed) override { oppSpeed = speed; }
    [[nodiscard]] bool CanHitOppenent() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The final hit waits for the gap after the last normal one.
    bool finalWaitsGap_ = false;
    // Which impact effect a normal hit shows (the one just counted).
    [[nodiscard]] virtual const std::string& NormalImpact(const HitData& hit) const { return ImpactFxOf(hit); }

private:
    // The tip's place in the template, taken once it is known.
    void TakeTemplate();
    void ResetBeam();
    // Tip, collider and line for the current length.
    void Layout(bool moveTip);
    [[nodiscard]] engine::Vec2 Along() const;
    bool OnFighter(BaseCharacter& target, engine::Vec3 point);
    float now_ = 0;
    bool started_ = false;
    bool tookTemplate_ = false;
};

}  // namespace game
