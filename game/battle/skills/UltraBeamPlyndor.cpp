/*
 * Grows a beam from nothing to full size while it stands upright, then turns it a little each
 * frame and searches along its length. StartSkill sizes the end point, the box and the line from
 * the same height that Ray uses, so what is drawn and what is searched agree. Update and
 * CanHitOppenent both test through Ray. The sweep is given up once swept_ reaches kMaxSweep while
 * isEndSkill is still unset.
 */
#include "game/battle/skills/UltraBeamPlyndor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/LineRenderer.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/fighters/BaseCharacter.h"

namespace game {

void UltraBeamPlyndor::StartSkill(BaseCharacter& caster) {
    BeamClash::StartSkill(caster);
    swept_ = 0;
    sweepDirection = caster.Flip() ? -1.0f : 1.0f;
    // Upright as the fighter stands, whatever way the move aimed it.
    const engine::Vec2 up = caster.Up();
    // The beam's length lies along its up axis while atan2 measures from the right axis, hence the
    // 90 taken off: an up of (0, 1) gives 90 - 90 = 0, no rotation.
    transform().SetRotationZ(std::atan2(up.y, up.x) * engine::kRad2Deg - 90);
    transform().localScale = {0, 0, 1};
    if (tfStart != nullptr && tfEnd != nullptr) {
        tfEnd->SetPosition(tfStart->position() + engine::Vec3(tfStart->up() * height));
    }
    if (box != nullptr) {
        box->size = {15, height};
        // A box offset is its centre, so half the height is added to the start point: a start at y
        // 10 and a height of 200 put the centre at 110.
        box->offset = {0, (tfStart != nullptr ? tfStart->localPosition.y : 0) + height / 2};
    }
    if (lineRenderer != nullptr) {
        lineRenderer->useWorldSpace = false;
        lineRenderer->SetPositions({engine::Vec3{0, 0, 0}, engine::Vec3{0, height, 0}});
    }
}

std::vector<engine::RaycastHit2D> UltraBeamPlyndor::Ray() const {
    const engine::Vec2 up = tfStart != nullptr ? tfStart->up() : transform().up();
    return TouchedRay(transform().position(), up, height);
}

bool UltraBeamPlyndor::CanHitOppenent() { return owner && HoldsFighter(Ray()); }

void UltraBeamPlyndor::Update() {
    if (!running()) return;
    const float dt = world().deltaTime();
    const float elapsed = Advance(dt);
    // Grows in over the delay, after a short wait.
    const float grow = delay - delayScale;
    // With delay 0.4 and delayScale 0.1, an elapsed time of 0.25 gives 0.15 / 0.3 = 0.5, half
    // size. A delay no longer than the wait would divide by zero or less, so the beam is then full
    // size at once.
    const float scale = grow > 0 ? std::clamp((elapsed - delayScale) / grow, 0.0f, 1.0f) : 1.0f;
    transform().localScale = {scale, scale, 1};
    if (remainingDelay > 0) {
        remainingDelay -= dt;
        return;
    }
    const float turn = dt * moveSpeed;
    // A positive z rotation is counter-clockwise, so subtracting tips the upright beam to the
    // right when sweepDirection is 1 and to the left when it is -1. swept_ adds the turn without
    // its sign, so one limit serves both sides.
    transform().localRotationZ -= turn * sweepDirection;
    swept_ += turn;
    oppSpeed = 0;
    Search(
        Ray(),
        [this](BaseCharacter& target, engine::Vec3 point) {
            owner->PlaySound(hitData.hitSound);
            Strike(target, point);
            return true;
        },
        [this](BaseSkill& beam) { return TouchBeam(beam); });
    if (!isEndSkill && swept_ >= kMaxSweep) GiveUp();
}

}  // namespace game
