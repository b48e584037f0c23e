/*
 * Picks an index in proportion to its weight, from a uniform value the caller supplies.
 */
#include "game/core/WeightedRandom.h"

namespace game {

std::optional<int> WeightedPickOrNone(std::span<const float> weights, float uniform01) {
    float sum = 0;
    for (float w : weights) sum += w;
    float value = uniform01 * sum;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Weights {1, 3} with 0.5 give 2, then 1 after the first step, so index 1 wins. The strict
        // test keeps a zero weight from winning.
        if (value < weights[i]) return static_cast<int>(i);
        value -= weights[i];
    }
    return std::nullopt;
}

int WeightedPick(std::span<const float> weights, float uniform01) {
    if (auto picked = WeightedPickOrNone(weights, uniform01)) return *picked;
    return weights.empty() ? 0 : static_cast<int>(weights.size()) - 1;
}

}  // namespace game
