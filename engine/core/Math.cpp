/*
 * Parses hex colours, converts doubles to int with saturation, and provides stepping, smoothing
 * and angle helpers for floats and vectors. The smoothing functions hold no state of their own:
 * the caller keeps the velocity between calls and passes it back each step. The 2D smoothing
 * delegates to the 3D one, whereas the scalar version repeats the same formula.
 */
#include "engine/core/Math.h"

#include <cctype>
#include <cstring>

namespace engine {

bool ParseHtmlColor(const char* text, Color& out) {
    if (text == nullptr) return false;
    if (*text == '#') ++text;
    const std::size_t n = std::strlen(text);
    // Takes RRGGBB or RRGGBBAA, with or without '#'. On any failure out is left untouched.
    if (n != 6 && n != 8) return false;
    // Alpha starts opaque for the six-digit form: "#ff8000" gives 255, 128, 0, 255.
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < n; i += 2) {
        unsigned byte = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            // The cast matters because tolower is undefined for negative char values.
            const int c = std::tolower(static_cast<unsigned char>(text[i + k]));
            unsigned digit;
            if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
            else return false;
            byte = byte * 16 + digit;
        }
        v[i / 2] = byte;
    }
    out = Color::FromBytes(static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]),
                           static_cast<std::uint8_t>(v[2]), static_cast<std::uint8_t>(v[3]));
    return true;
}

namespace Mathf {

int SaturatingToInt(double v) {
    // NaN would fail both comparisons below and reach the cast, which is undefined for it, as it
    // is for values out of range.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // Truncates toward zero, so -2.7 becomes -2.
    return static_cast<int>(v);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without calling exp: at x = 1 it gives 1 / 2.715, about 0.368.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Moves the working target so that it stays exactly change away from current; with maxSpeed 10
    // and smoothTime 0.5 it lies at most 5 away. The real target is kept in originalTo for the
    // overshoot test.
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

}  // namespace Mathf

namespace Vector2 {

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
    const Vec2 d = target - current;
    const float sq = d.SqrMagnitude();
    // The zero test prevents a division by zero below. A negative delta never snaps to the target
    // but moves away from it: from (0, 0) toward (3, 4), 1 gives (0.6, 0.8) and -1 gives (-0.6,
    // -0.8).
    if (sq == 0.0f || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    const float dist = std::sqrt(sq);
    return current + d / dist * maxDistanceDelta;
}

float Angle(Vec2 from, Vec2 to) {
    const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    // A vector of almost no length has no usable direction, so the angle is reported as 0.
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio slightly beyond 1, where acos would return NaN.
    const float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * kRad2Deg;
}

float SignedAngle(Vec2 from, Vec2 to) {
    // The cross product's sign gives the turn direction: from (1, 0) to (0, 1) it is 1, hence +90
    // degrees.
    const float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return Angle(from, to) * sign;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    Vec3 v{velocity.x, velocity.y, 0};
    Vec3 r = Vector3::SmoothDamp(Vec3{current}, Vec3{target}, v, smoothTime, deltaTime, maxSpeed);
    velocity = Vec2{v.x, v.y};
    return Vec2{r.x, r.y};
}

}  // namespace Vector2

namespace Vector3 {

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    const Vec3 d = target - current;
    const float sq = d.SqrMagnitude();
    if (sq == 0.0f || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    const float dist = std::sqrt(sq);
    return current + d / dist * maxDistanceDelta;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    const Vec3 originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    const float sq = change.SqrMagnitude();
    // Limits the length rather than each axis, so the direction is kept.
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    target = current - change;
    const Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    Vec3 output = target + (change + temp) * exp;
    // Never overshoot the target.
    const Vec3 origMinusCurrent = originalTo - current;
    const Vec3 outMinusOrig = output - originalTo;
    // A positive dot product means the output lies beyond the target, seen from current.
    if (Dot(origMinusCurrent, outMinusOrig) > 0) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : Vec3{};
    }
    return output;
}

}  // namespace Vector3

}  // namespace engine
