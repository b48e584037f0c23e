/*
 * Compares the player's balances with hero prices to answer two yes-or-no questions, changing
 * nothing. AnyHeroCanImprove scans the heroes and stops at the first one that qualifies, while
 * CanLevelUp looks at a single unlocked hero. Covers is the shared test of a price against the
 * balance in its own currency.
 */
#include "game/heroes/UpgradeHint.h"

#include "game/core/ConfigDataManager.h"
#include "game/core/ConfigUpgradeHero.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameTypes.h"
#include "game/core/HeroDataRecord.h"

namespace game {
namespace {

// The balance of the price's own currency covers it.
bool Covers(const Cost& price) {
    const DataManager& data = DataManager::I();
    switch (price.currencyType) {
        case CurrencyType::MAREVE: return data.marev() >= price.value;
        case CurrencyType::GEM: return data.diamond() >= price.value;
        case CurrencyType::TICKET_SPIN: return data.ticket_spin() >= price.value;
        // A currency without a case here counts as not covered, so it can never raise a hint.
        default: return false;
    }
}

}  // namespace

bool UpgradeHint::AnyHeroCanImprove() {
    const ConfigUpgradeHeroRecord& prices = ConfigDataManager::UpgradeRecord();
    const DataManager& data = DataManager::I();
    const int progress = GameManager::GetTotalLevel();
    for (int hero = 0; hero < kHeroCount; ++hero) {
        const HeroDataRecord* record = ConfigDataManager::Hero(hero);
        if (record == nullptr) continue;
        if (record->getUnlocked()) {
            const CostUpgrade next = prices.GetCostUpgrade(*record);
            if (next.GetCoin().value < data.marev() && next.GetFragment().value < data.GetFragment(hero)) return true;
            // An unlocked hero is judged by its next level alone; the unlock prices below apply
            // only to locked ones.
            continue;
        }
        if (Covers(prices.GetGemUnlock(hero))) return true;
        const Cost fragments = prices.GetFragmentUnlock(hero);
        // Both conditions must hold: with a price of 30 fragments at level 10, a player holding 30
        // fragments at level 9 still gets no hint from this hero.
        if (fragments.value <= data.GetFragment(hero) && fragments.LevelRequire <= progress) return true;
    }
    return false;
}

bool UpgradeHint::CanLevelUp(int hero) {
    const HeroDataRecord* record = ConfigDataManager::Hero(hero);
    if (record == nullptr || !record->getUnlocked()) return false;
    const DataManager& data = DataManager::I();
    const CostUpgrade next = ConfigDataManager::UpgradeRecord().GetCostUpgrade(*record);
    if (data.GetFragment(hero) < next.GetFragment().value) return false;
    const Cost price = next.GetCoin();
    // Covers would also accept spin tickets, so the currency is narrowed to coins and gems first.
    return (price.currencyType == CurrencyType::MAREVE || price.currencyType == CurrencyType::GEM) && Covers(price);
}

}  // namespace game
