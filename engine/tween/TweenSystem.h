#pragma once
// The World's tweens: made here, advanced in the Animate phase of every frame
// by the scaled (or, with SetUpdate(true), the unscaled) frame time, in the
// order they were made. A tween made during the advance (in a callback)
// first moves in the next frame. Callbacks may make and kill tweens freely.
//
// Every shortcut links the tween to the object it moves: when that object
// (or component) is destroyed the tween stops silently. Its target key is
// the Transform, RectTransform, Image, Text or CanvasGroup it changes.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
class World;

class TweenSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // A value through a getter and a setter (an audio volume, a counter shown on screen).
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
    Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    Tween Move(Transform& transform, Vec3 worldEnd, float duration);
    Tween LocalMove(Transform& transform, Vec3 end, float duration);
    Tween AnchorPos(RectTransform& rect, Vec2 end, float duration);
    Tween AnchorPosX(RectTransform& rect, float end, float duration);
    Tween AnchorPosY(RectTransform& rect, float end, float duration);
    Tween Scale(Transform& transform, Vec3 end, float duration);
    Tween Scale(Transform& transform, float end, float duration);
    // From the current angle to `degrees` the long way if need be (no wrapping to ±180).
    Tween LocalRotateZ(Transform& transform, float degrees, float duration);
    Tween RotateZ(Transform& transform, float degrees, float duration);
    Tween Fade(Image& image, float alpha, float duration);
    Tween Fade(Text& text, float alpha, float duration);
    Tween Fade(CanvasGroup& group, float alpha, float duration);
    Tween ColorTo(Image& image, Color end, float duration);
    Tween ColorTo(Text& text, Color end, float duration);
    Tween Fill(Image& image, float amount, float duration);

    // Runs `callback` after `seconds` (scaled time unless `unscaledTime`).
    Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaledTime = false);
    Sequence NewSequence();

    // Kills the tweens with this target key; returns how many.
    int KillTweensOf(const void* target, bool complete = false);
    // Kills the tweens of the object, its transform and any of its components.
    int KillTweensOf(const GameObject& object, bool complete = false);
    int KillAll(bool complete = false);
    [[nodiscard]] bool IsTweening(const void* target) const;
    // Tweens still running on their own (sequences count as one).
    [[nodiscard]] int ActiveCount() const;

    // The Animate hook calls this with the frame's times.
    void Advance(float scaledDelta, float unscaledDelta);

private:
    Tween Add(std::shared_ptr<TweenCore> core, float duration);
    int KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete);

    World& world_;
    SubscriptionToken hook_ = 0;
    std::vector<std::shared_ptr<TweenCore>> tweens_;  // in creation order
};

}  // namespace engine
