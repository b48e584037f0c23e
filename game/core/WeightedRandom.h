#pragma once
// The one rule of the game's weighted choices: a uniform value in [0, 1) times
// the sum of the weights; walk the weights in order subtracting each; the
// first index whose weight exceeds the remainder wins.
#include <optional>
#include <span>

namespace game {

// No winner (all weights 0, or rounding at the very end): nullopt.
[[nodiscard]] std::optional<int> WeightedPickOrNone(std::span<const float> weights, float uniform01);
// No winner: the last index.
[[nodiscard]] int WeightedPick(std::span<const float> weights, float uniform01);

}  // namespace game
