#pragma once
// The easing curves: each maps the share of a tween's time gone (0..1) to the
// share of the way to its end value. The back curves overshoot by `overshoot`.
namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

[[nodiscard]] float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine
