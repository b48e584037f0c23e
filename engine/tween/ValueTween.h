#pragma once
// A tween of one value read and written through a getter and a setter: the
// start value is read when the delay is over, so a tween queued behind
// another starts from wherever that one left the value.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

namespace tweenmath {
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace tweenmath

template <class T>
class ValueTween : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

protected:
    void Capture() override {
        if (getter_) start_ = getter_();
    }
    // Unclamped, so the back eases overshoot the end as they should.
    void Apply(float share) override {
        if (setter_) setter_(tweenmath::Lerp(start_, end_, share));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

}  // namespace engine
