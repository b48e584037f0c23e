#pragma once
// A sprite whose texture runs sideways with game time (water, lava, a conveyor).
#include "engine/core/Component.h"

namespace game {

class ScrollTexture : public engine::Component {
public:
    ScrollTexture() = default;
    explicit ScrollTexture(float s) : scrollSpeed(s) {}

    float scrollSpeed = 0.5f;

protected:
    void Update() override;
};

}  // namespace game
