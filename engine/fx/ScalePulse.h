#pragma once
// Breathes an object's scale: base scale times 1 + amplitude * sin, with the
// given period (a glowing pick-up, a pulsing button). Restores the base scale
// when disabled.
#include "engine/anim/Animated.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class ScalePulse : public Component, public Animated {
public:
    float amplitude = 0.1f;
    float period = 1.0f;  // seconds
    bool useUnscaledTime = true;  // interface pulses go on while the game is paused

    [[nodiscard]] Vec3 baseScale() const { return base_; }

    void AdvanceAnimation(float deltaTime, float unscaledDeltaTime) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 base_{1, 1, 1};
    float time_ = 0;
};

}  // namespace engine
