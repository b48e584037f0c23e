#pragma once
// The fighter's after-image trail switch (dashes, teleports, the fall of a
// dying fighter). The trail's look belongs to the skeleton.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class GhostEffect : public engine::Component {
public:
    engine::SkeletonAnimation* skeletonGhost = nullptr;  // not owned; found beside this object when unset

    // The trail takes the skeleton's own colour; `color` is accepted for the callers.
    void RunGhostFx(engine::Color color);
    void StopGhostFx();

private:
    [[nodiscard]] engine::SkeletonAnimation* Skeleton();
};

}  // namespace game
