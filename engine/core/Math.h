/*
 * The operators here return new values, the compound assignments excepted, so a vector or colour
 * can be passed around by copy. Vec2 and Vec3 convert into each other without a cast, which lets
 * 2D and 3D code mix at the price of z. The interpolation helpers share Mathf::Clamp01, so a t
 * outside 0 to 1 stops at an end; LerpUnclamped is the exception. The angle helpers build on
 * Repeat and work in degrees, and the float-to-int helpers all go through SaturatingToInt.
 */
#pragma once
// The small vector, colour and rectangle types the game computes with, and the
// engine's scalar helpers. Single precision throughout, like the game's formulas.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// The smallest positive normal float. Approximately uses eight times this as its tolerance when
// both values are at or near zero.
inline constexpr float kEpsilon = 1.17549435e-38f;
// Below this length a vector has no direction: normalising gives zero.
inline constexpr float kNormalizeEpsilon = 1e-5f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Down() { return {0, -1}; }
    static constexpr Vec2 Left() { return {-1, 0}; }
    static constexpr Vec2 Right() { return {1, 0}; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Dividing by zero gives infinite or NaN components, so the caller has to rule it out;
    // Normalized does so with its length test.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares the components exactly, with no tolerance, so two results that differ only by
    // rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;
    // Read and written as {"x": .., "y": ..} in data files.
    template <class V>
    void Fields(V& v) { v("x", x); v("y", y); }

    [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root where lengths are only compared: a vector is at most 5 long when this
    // is at most 25.
    [[nodiscard]] constexpr float SqrMagnitude() const { return x * x + y * y; }
    [[nodiscard]] Vec2 Normalized() const {
        // {3, 4} has length 5 and becomes {0.6, 0.8}. The length is taken once and tested before
        // the division, so a zero vector never divides by zero.
        float m = Magnitude();
        return m > kNormalizeEpsilon ? Vec2{x / m, y / m} : Vec2{};
    }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vec2 can be passed wherever a Vec3 is wanted; it arrives with z = 0, not with
    // the z of whatever it is later assigned to.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }

    // In a mixed sum the left operand decides the type: Vec3 + Vec2 keeps z, while Vec2 + Vec3
    // converts the right side and loses it.
    constexpr operator Vec2() const { return {x, y}; }  // NOLINT: drops z, as 2D code expects
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    // The visitor receives each member by reference under its key, so the same function can serve
    // for filling the value and for reading it out. The keys are part of the data format.
    template <class V>
    void Fields(V& v) { v("x", x); v("y", y); v("z", z); }

    [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // z counts towards the length here, so a vector with a large z has short x and y afterwards.
    // Convert to Vec2 first for a direction in the plane.
    [[nodiscard]] Vec3 Normalized() const {
        float m = Magnitude();
        return m > kNormalizeEpsilon ? Vec3{x / m, y / m, z / m} : Vec3{};
    }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Color {
    // A default colour is opaque white, which leaves another colour unchanged when the two are
    // multiplied.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    // Dividing by 255 maps the whole byte range onto 0 to 1 with both ends exact: 255 gives 1 and
    // 51 gives 0.2.
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Tints channel by channel, alpha included, so two half-transparent colours give an alpha of
    // 0.25.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    template <class V>
    void Fields(V& v) { v("r", r); v("g", g); v("b", b); v("a", a); }
};

// "#RRGGBB" or "#RRGGBBAA" (the leading # optional); false for anything else.
bool ParseHtmlColor(const char* text, Color& out);

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
    [[nodiscard]] constexpr float xMin() const { return x; }
    [[nodiscard]] constexpr float yMin() const { return y; }
    [[nodiscard]] constexpr float xMax() const { return x + width; }
    [[nodiscard]] constexpr float yMax() const { return y + height; }
    [[nodiscard]] constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    [[nodiscard]] constexpr Vec2 size() const { return {width, height}; }
    // The minimum edges belong to the rectangle and the maximum edges do not, so a point on the
    // border of two adjoining rectangles is in one of them only. A rectangle of zero or negative
    // size contains nothing.
    [[nodiscard]] constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // Strict comparisons mean that touching is not overlapping: x from 0 to 2 and x from 2 to 4
    // share only an edge and give false.
    [[nodiscard]] constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
// A NaN fails both comparisons and comes back unchanged. The bounds are expected in order, with lo
// not above hi.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The inverse of Lerp: 15 between 10 and 20 gives 0.5. It also works with a above b, and equal
// ends give 0 instead of a division by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
inline float MoveTowards(float current, float target, float maxDelta) {
    // Within reach the target itself is returned, so repeated calls land on it exactly and do not
    // swing about it. From 0 to 10 with a step of 3 the values are 3, 6, 9, 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// Wraps negative values upwards too: -10 with length 360 gives 350. The clamp catches rounding,
// and a tiny negative t can come out as exactly `length`.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
    // One full cycle is up and back, hence twice the length: t = 5 with length 3 stays 5 and gives
    // 3 - |5 - 3| = 1.
    t = Repeat(t, length * 2);
    return length - std::fabs(t - length);
}
inline float DeltaAngle(float current, float target) {
    // The shortest signed turn, above -180 and up to 180: from 10 to 350 the wrapped difference is
    // 340, which becomes -20. Exactly half a turn stays +180.
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
// Goes the short way round and does not wrap the result: from 350 to 10 at t = 0.5 it gives 360.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value: around 1000 it is about 0.001.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8);
}
// Truncation that never overflows: out-of-range and non-finite values saturate (NaN gives 0).
int SaturatingToInt(double v);
// Rounds towards minus infinity before converting, so -1.5 gives -2 where a plain cast would give
// -1.
inline int FloorToInt(float v) { return SaturatingToInt(std::floor(v)); }
inline int CeilToInt(float v) { return SaturatingToInt(std::ceil(v)); }
// Rounds half to even, as the engine's RoundToInt does.
inline int RoundToInt(float v) { return SaturatingToInt(std::nearbyint(v)); }

// The engine's critically damped spring: moves `current` towards `target`,
// reaching it in about `smoothTime` seconds, never overshooting.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
}  // namespace Mathf

namespace Vector2 {
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { t = Mathf::Clamp01(t); return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
inline Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta);
// Unsigned angle in degrees between two directions.
float Angle(Vec2 from, Vec2 to);
float SignedAngle(Vec2 from, Vec2 to);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = std::numeric_limits<float>::infinity());
}  // namespace Vector2

namespace Vector3 {
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
inline Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = std::numeric_limits<float>::infinity());
}  // namespace Vector3

// Alpha is blended separately, like the other channels, and the colours are not weighted by it.
inline Color LerpColor(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
