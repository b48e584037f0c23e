#pragma once
// A handle to a running tween, for setting it up and controlling it:
//
//   tweens.AnchorPosX(portrait, 250, 1.0f).SetEase(Ease::OutSine).OnComplete([this] { ShowBoss(); });
//
// Options take effect when set before the tween starts (in practice: right
// after creating it, in the same frame). A default-made handle refers to
// nothing and every call on it is harmless.
#include <functional>
#include <memory>

#include "engine/tween/TweenCore.h"

namespace engine {

class Component;
class GameObject;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // count: how many times it plays (-1 forever); Yoyo plays every other loop backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Runs on unscaled time, so it goes on while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    // The key KillTweensOf finds it by; an object or component also links the
    // tween's life to it (it stops silently when that is destroyed).
    Tween& SetTarget(const GameObject& target);
    Tween& SetTarget(const Component& target);
    Tween& SetTarget(const void* key);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

    // Stops it; with `complete`, first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // Not yet completed or killed (its target destroyed counts as killed).
    [[nodiscard]] bool IsActive() const;
    // Active and not paused.
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsComplete() const { return core_ && core_->completed; }
    [[nodiscard]] float Elapsed() const { return core_ ? static_cast<float>(core_->elapsed) : 0.0f; }
    [[nodiscard]] bool Valid() const { return core_ != nullptr; }
    [[nodiscard]] const std::shared_ptr<TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
