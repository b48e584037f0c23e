#pragma once
// Something that moves on in the Animate phase of a frame (after the
// per-frame callbacks and routines, before the late callbacks): skeletons,
// clip players, state animators and effects. See AnimationSystem.

namespace engine {

class Animated {
public:
    // Once per frame while registered, with the World's scaled and real step.
    // It may create, destroy, enable and disable anything, itself included.
    virtual void AdvanceAnimation(float deltaTime, float unscaledDeltaTime) = 0;

protected:
    Animated() = default;
    ~Animated() = default;
    Animated(const Animated&) = default;
    Animated& operator=(const Animated&) = default;
};

}  // namespace engine
