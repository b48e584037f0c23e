#pragma once
// The win popup's star-reward chest: plays its opening once and tells the
// caller when the opening has finished.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SkeletonGraphic;
}

namespace game {

class FxClaimStarReward : public engine::Component {
public:
    enum class Anim : int { END = 0, IDLE_OPEN = 1, IDLE = 2, OPEN = 3, START = 4 };

    engine::SkeletonGraphic* skeletonGraphic = nullptr;
    // Animation names indexed by Anim.
    std::vector<std::string> animationReferenceAsset = {"end", "idle_open", "idle", "open", "start"};
    std::function<void()> OnComplete;

    // Stores the action and plays OPEN once on track 0; the action runs when OPEN completes.
    void OnShowAnim(std::function<void()> onComplete);
    [[nodiscard]] const std::string& AnimName(Anim anim) const;

protected:
    void Awake() override;
    // Listens for completed animations from its first step until it is disabled.
    void Start() override;
    void OnDisable() override;

private:
    bool listening_ = false;
};

}  // namespace game
