#pragma once
// A seeded random stream (xoshiro128**, seeded through splitmix64). The World
// owns every stream, so the same seed gives the same fight, frame for frame.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextUInt();
    // Uniform in [0, 1).
    float Value();
    // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    float Range(float minInclusive, float maxInclusive);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();

private:
    std::array<std::uint32_t, 4> s_{};
};

}  // namespace engine
