/*
 * Grows a beam of three sprites along its start point's right axis, driven by one length,
 * currentDistance. StartSkill measures the sprites, sets the length back to its shortest and lets
 * Update run; from then on each frame lengthens it and places tip, middle and collider anew.
 */
#include "game/battle/skills/FingerBeam.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

namespace {

// A mirrored part has a negative x scale, hence the absolute value; a missing part or sprite
// counts as width 0.
float WidthOf(const engine::Transform* part) {
    if (part == nullptr) return 0;
    const auto* sprite = part->gameObject().GetComponent<engine::SpriteRenderer>();
    return sprite != nullptr ? sprite->size.x * std::fabs(part->localScale.x) : 0;
}

}  // namespace

void FingerBeam::StartSkill(BaseCharacter& caster) {
    BaseSkill::StartSkill(caster);
    // Measured once and kept: Update stretches the middle's x scale, which WidthOf reads, so
    // measuring again would take a stretched width for the natural one.
    if (!measured_) {
        measured_ = true;
        startSprWidth = WidthOf(startPoint);
        midSprWidth = WidthOf(midPoint);
        endSprWidth = WidthOf(endPoint);
        currentMaterial = midPoint != nullptr ? midPoint->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
        boxCollider2D = GetComponent<engine::BoxCollider2D>();
    } else {
        hitedId.clear();
    }
    ResetBeam();
    started_ = true;
}

void FingerBeam::ResetBeam() {
    currentDistance = startSprWidth + midSprWidth + endSprWidth;
    moveDirection = transform().localScale.x > 0 ? 1.0f : -1.0f;
    Layout();
    if (midPoint != nullptr) midPoint->localScale.x = 1;
    if (currentMaterial != nullptr) currentMaterial->textureScale = {1, 1};
}

void FingerBeam::Layout() {
    if (endPoint != nullptr && startPoint != nullptr) {
        const engine::Vec2 axis = startPoint->right() * moveDirection;
        endPoint->SetPosition(startPoint->position() + engine::Vec3(axis * currentDistance));
        // Our sprites are drawn about their centre, so the middle sits halfway
        // along its own stretch: it then reaches from the start to the tip.
        if (midPoint != nullptr) {
            // With widths 6, 10 and 4 and a length of 40, the middle covers 30 units, so its
            // centre lies 6 + 15 = 21 from the start. Update then scales it by 30 / 10 = 3.
            const float middle = (currentDistance - startSprWidth - endSprWidth) / 2;
            midPoint->SetPosition(startPoint->position() + engine::Vec3(axis * (startSprWidth + middle)));
        }
    }
    if (boxCollider2D != nullptr) {
        boxCollider2D->size.x = currentDistance;
        // Half the length as offset keeps the box's near edge in place while it grows.
        boxCollider2D->offset.x = currentDistance / 2;
    }
}

void FingerBeam::Update() {
    if (!started_) return;
    currentDistance += moveSpeed * world().deltaTime();
    Layout();
    if (midPoint != nullptr && midSprWidth > 0) {
        const float scale = (currentDistance - startSprWidth - endSprWidth) / midSprWidth;
        midPoint->localScale.x = scale;
        if (currentMaterial != nullptr) currentMaterial->textureScale = {scale, 1};
    }
}

}  // namespace game
