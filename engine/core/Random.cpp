/*
 * Turns one 64-bit seed into a repeatable run of 32-bit draws and shapes them into numbers and
 * points. All the shaped draws go through NextUInt, which advances the four state words, so the
 * number and order of calls decide what later callers get.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    s_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
          static_cast<std::uint32_t>(b >> 32)};
    // An all-zero state would stay zero for ever, since the step only xors, shifts and rotates.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float Random::Value() {
    // 24 random bits give every float in [0, 1) on a uniform grid, never 1.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, because the span of the full int range, 4294967295, does not fit
    // an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the draw unbiased enough for game rolls and fully deterministic.
    const std::uint64_t r = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // The largest draws round up to 2^32 as floats, as does the divisor, so t can be exactly 1.
    const float t = static_cast<float>(NextUInt()) * (1.0f / 4294967295.0f);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

Vec2 Random::InsideUnitCircle() {
    // Redrawing points outside the circle keeps the spread even, but the number of draws used
    // varies.
    for (;;) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace engine
