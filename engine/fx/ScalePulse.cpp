/*
 * Swings the object's x and y scale around the value it had when enabled, and puts that value back
 * when disabled; scale changes made by others in between are overwritten.
 */
#include "engine/fx/ScalePulse.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

void ScalePulse::OnEnable() {
    base_ = transform().localScale;
    time_ = 0;
    world().Service<AnimationSystem>().Add(*this, CreationIndex());
}

void ScalePulse::OnDisable() {
    if (auto* system = world().FindService<AnimationSystem>()) system->Remove(*this);
    transform().localScale = base_;
}

void ScalePulse::AdvanceAnimation(float deltaTime, float unscaledDeltaTime) {
    time_ += useUnscaledTime ? unscaledDeltaTime : deltaTime;
    if (period <= 0) return;
    time_ = std::fmod(time_, period);
    // With amplitude 0.1 and period 2, the factor is 1.1 at 0.5 seconds and 0.9 at 1.5.
    const float k = 1 + amplitude * std::sin(2 * kPi * time_ / period);
    transform().localScale = {base_.x * k, base_.y * k, base_.z};
}

}  // namespace engine
