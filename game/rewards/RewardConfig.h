#pragma once
// One slot of the after-fight free-spin wheel: a prize of a hero's fragments
// and its weight in the draw. The offer rerolls every slot each time it opens.
#include "game/core/GameTypes.h"

namespace engine {
class Random;
}

namespace game {

struct RewardConfig {
    static constexpr int kMinAmount = 2;  // both ends included
    static constexpr int kMaxAmount = 4;
    // Every hero's slot weighs the same.
    static constexpr int kHeroWeight = 10;

    CurrencyType currencyType = CurrencyType::FRAGMENT;
    int idHero = 0;
    int amount = 0;
    int chance = 0;

    // A new prize: 2 to 4 fragments of a uniformly random hero, at that hero's weight.
    void OnHero(engine::Random& random);
};

}  // namespace game
