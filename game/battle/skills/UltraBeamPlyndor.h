#pragma once
// A sweeping beam: it rises from the fighter straight up, grows in over its
// delay, then turns towards the side the fighter faces, searching along its
// length with a ray; the first fighter it crosses takes the ultra's hit. It
// pushes back a clashing beam it crosses.
#include "game/battle/skills/BeamClash.h"

namespace engine {
class BoxCollider2D;
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

class UltraBeamPlyndor : public BeamClash {
public:
    // A sweep that has turned this far without a hit is over (it would only
    // point into the ground).
    static constexpr float kMaxSweep = 180;

    engine::Transform* tfStart = nullptr;
    engine::Transform* tfEnd = nullptr;
    engine::LineRenderer* lineRenderer = nullptr;
    engine::BoxCollider2D* box = nullptr;
    float delayScale = 0.1f;   // the wait before it grows in
    float sweepDirection = 1;  // -1 when the owner's body is turned round

    UltraBeamPlyndor() {
        height = 200;  // the beam's length
        delay = 0.4f;  // moveSpeed: the sweep, degrees per second
    }
    void StartSkill(BaseCharacter& caster) override;
    [[nodiscard]] bool CanHitOppenent() override;

protected:
    void Update() override;

private:
    [[nodiscard]] std::vector<engine::RaycastHit2D> Ray() const;
    float swept_ = 0;
};

}  // namespace game
