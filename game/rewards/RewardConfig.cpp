/*
 * Rolls one wheel slot; the + 1 is needed because Range leaves out its upper bound.
 */
#include "game/rewards/RewardConfig.h"

#include "engine/core/Random.h"

namespace game {

void RewardConfig::OnHero(engine::Random& random) {
    amount = random.Range(kMinAmount, kMaxAmount + 1);
    currencyType = CurrencyType::FRAGMENT;
    idHero = random.Range(0, kHeroCount);
    chance = kHeroWeight;
}

}  // namespace game
