#pragma once
// The state of one running tween (or sequence), shared by the TweenSystem
// that advances it and the handles game code keeps. Game code uses the Tween
// and Sequence handles, not this.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings (made through the handle before the tween starts).
    float duration = 0;
    float delay = 0;  // once, before the first loop
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool paused = false;
    const void* target = nullptr;
    std::weak_ptr<const void> life;  // the tween dies silently once this expires
    bool linked = false;
    std::function<void()> onComplete;
    std::function<void()> onStepComplete;
    std::function<void()> onUpdate;

    // State.
    bool killed = false;
    bool completed = false;
    bool started = false;  // past the delay; start values read
    bool inSequence = false;
    double elapsed = 0;  // including the delay

    [[nodiscard]] bool Alive() const { return !killed && !completed; }
    [[nodiscard]] bool TargetGone() const { return linked && life.expired(); }
    // Delay plus every loop; negative when it loops forever.
    [[nodiscard]] double FullDuration() const;

    // Advances a tween that runs on its own by dt seconds.
    void Advance(double dt);
    // Shows the tween at `t` seconds of its own time line (delay included),
    // as a sequence does; callbacks other than onUpdate are the sequence's to fire.
    void ShowAt(double t);
    // Jumps to the end and completes (onComplete runs).
    void CompleteNow();
    // Forgets which loops were reported, for a sequence playing again.
    void Rewind() { lastLoop_ = 0; }

protected:
    // Reads the start value, once, when the delay is over.
    virtual void Capture() {}
    // Shows the value at an eased share of the way (may overshoot 0..1).
    virtual void Apply(float /*easedShare*/) {}
    // Shows loop `loop` at `share` of its time; backward on the way back of a yoyo.
    virtual void ShowLoop(int loop, float share, bool backward);

private:
    void Render(double t, bool fireCallbacks);
    int lastLoop_ = 0;
};

}  // namespace engine
