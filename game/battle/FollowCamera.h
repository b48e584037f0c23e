#pragma once
// A background layer that drifts with the battle camera by a fraction of its
// movement (its x is the camera's x times `ratio`; y and z are kept).
#include "engine/core/Component.h"

namespace game {

class FollowCamera : public engine::Component {
public:
    FollowCamera() = default;
    explicit FollowCamera(float r) : ratio(r) {}

    float ratio = 0.5f;

protected:
    // Late, after the camera has moved this frame.
    void LateUpdate() override;
};

}  // namespace game
