/*
 * Switches the after-image of a fighter's skeleton on and off, and does nothing when no skeleton
 * is found.
 */
#include "game/fighters/GhostEffect.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace game {

engine::SkeletonAnimation* GhostEffect::Skeleton() {
    if (skeletonGhost == nullptr) {
        // The skeleton sits on a sibling object, so the search starts at the parent. A failed
        // search is repeated at the next call.
        const engine::GameObject* holder = gameObject().parent() != nullptr ? gameObject().parent() : &gameObject();
        skeletonGhost = holder->GetComponentInChildren<engine::SkeletonAnimation>(true);
    }
    return skeletonGhost;
}

void GhostEffect::RunGhostFx(engine::Color /*color*/) {
    if (engine::SkeletonAnimation* skeleton = Skeleton()) skeleton->SetAfterImage(true);
}

void GhostEffect::StopGhostFx() {
    if (engine::SkeletonAnimation* skeleton = Skeleton()) skeleton->SetAfterImage(false);
}

}  // namespace game
