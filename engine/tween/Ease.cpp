/*
 * Computes the easing curves as closed formulas, with the ends of the range settled before a curve
 * is chosen. The In curves start slowly, the Out curves end slowly, and the InOut curves join two
 * half-size pieces that meet at 0.5 when t is 0.5. Only the three Back curves use s.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

float EvaluateEase(Ease ease, float t, float s) {
    // Makes both ends exact and keeps t inside the range the formulas expect. Without it InExpo
    // would start at 2^-10, about 0.001, and the circular curves could take the root of a negative
    // number.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            // Maps the second half of the time to -1..0: t = 0.75 gives u = -0.5 and a result of
            // 0.9375.
            const float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            const float u = t - 1;
            // u is not doubled here, so the factor is 8 and not 0.5: t = 0.75 gives 1 - 8 * 0.25^4
            // = 0.96875.
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1;
            return u * u * u * u * u + 1;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            const float u = 2 * t - 2;
            return 0.5f * u * u * u * u * u + 1;
        }
        case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: {
            const float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
            const float u = 2 * t - 2;
            return 0.5f * (std::sqrt(1 - u * u) + 1);
        }
        // Dips below 0 before rising: with the default overshoot, t = 0.5 gives about -0.088.
        // OutBack mirrors it and reaches about 1.088 there, so callers must accept results outside
        // 0..1.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // Each half covers only half the distance, so the overshoot is enlarged to stay
            // noticeable; at t = 0.25 the default gives about -0.1.
            const float k = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2 * t;
                return 0.5f * u * u * ((k + 1) * u - k);
            }
            const float u = 2 * t - 2;
            return 0.5f * (u * u * ((k + 1) * u + k) + 2);
        }
    }
    // Reached only by a value that is none of the enumerators, which then behaves as Linear.
    return t;
}

}  // namespace engine
