/*
 * Plays a chest's opening on its skeleton and passes the end of that animation to a stored action.
 * Start attaches the listener and OnDisable removes it, while each showing replaces the action and
 * plays the opening again.
 */
#include "game/ui/FxClaimStarReward.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/GameObject.h"

namespace game {

const std::string& FxClaimStarReward::AnimName(Anim anim) const {
    static const std::string kNone;
    const auto index = static_cast<std::size_t>(static_cast<int>(anim));
    // A negative value becomes a huge index through the cast, so it also ends at the empty name.
    return index < animationReferenceAsset.size() ? animationReferenceAsset[index] : kNone;
}

void FxClaimStarReward::Awake() {
    // A chest made from a layout carries its skeleton on its own object.
    if (skeletonGraphic == nullptr) skeletonGraphic = gameObject().GetComponent<engine::SkeletonGraphic>();
}

void FxClaimStarReward::Start() {
    if (skeletonGraphic == nullptr) return;
    listening_ = true;
    skeletonGraphic->state().Complete.Subscribe(this, [this](engine::TrackEntry& entry) {
        if (entry.animationName() != AnimName(Anim::OPEN) || !OnComplete) return;
        // OnShowAnim assigns OnComplete, which would replace the function while it runs; the copy
        // keeps it alive.
        auto done = OnComplete;  // the action may show the chest again
        done();
    });
}

void FxClaimStarReward::OnDisable() {
    if (!listening_ || skeletonGraphic == nullptr || skeletonGraphic->IsDestroyed()) return;
    skeletonGraphic->state().Complete.Unsubscribe(this);
    listening_ = false;
}

void FxClaimStarReward::OnShowAnim(std::function<void()> onComplete) {
    OnComplete = std::move(onComplete);
    if (skeletonGraphic != nullptr) skeletonGraphic->state().SetAnimation(0, AnimName(Anim::OPEN), false);
}

}  // namespace game
