#pragma once
// A background layer whose texture scrolls sideways with game time (clouds,
// far hills): its sprite's texture offset is (time x `speed`, `offset.y`).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Parallax : public engine::Component {
public:
    Parallax() = default;
    explicit Parallax(float s) : speed(s) {}

    float speed = 0.5f;
    engine::Vec2 offset{};

protected:
    void Update() override;
};

}  // namespace game
