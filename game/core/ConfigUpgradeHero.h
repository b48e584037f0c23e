#pragma once
// Hero prices ("DataTable/ConfigHeroUpgrade"). Only the first record is used,
// for every hero: level-up prices by cost index, and the two unlock prices of
// each hero (by hero number).
//
// Every lookup is bounds-checked: an index outside its array gives an empty
// price (value 0, coins, no story requirement) and one log line per distinct
// problem, so a design-data gap never reads past an array.
#include <string>
#include <vector>

#include "game/core/BNDataTable.h"
#include "game/core/GameTypes.h"

namespace game {

class HeroDataRecord;

struct Cost {
    int LevelRequire = 0;  // story progress (level + 15 x chapter) needed
    int value = 0;
    CurrencyType currencyType = CurrencyType::MAREVE;

    template <class V>
    void Fields(V& v) {
        v("LevelRequire", LevelRequire);
        v("value", value);
        v("currencyType", currencyType);
    }
    friend bool operator==(const Cost&, const Cost&) = default;
};

// The price of one level-up: cost[0] the currency price, cost[1] the fragments.
struct CostUpgrade {
    std::vector<Cost> cost;

    [[nodiscard]] Cost GetCoin() const;
    [[nodiscard]] Cost GetFragment() const;
    [[nodiscard]] int LevelRequire() const { return GetCoin().LevelRequire; }

    template <class V>
    void Fields(V& v) {
        v("cost", cost);
    }
};

struct ConfigUpgradeHeroRecord {
    int LevelRankUp = 10;
    std::vector<CostUpgrade> upgradeCosts;  // by cost index (below)
    std::vector<Cost> gem_unlock;           // by hero number; TICKET_SPIN = a spin-ticket unlock
    std::vector<Cost> fragment_unlock;      // by hero number

    [[nodiscard]] Cost GetGemUnlock(int hero) const;
    [[nodiscard]] Cost GetFragmentUnlock(int hero) const;

    // Cost index of a hero at an upgrade level and rank: level + LevelRankUp x (rank - 1).
    [[nodiscard]] int CostIndex(int level, ERank rank) const {
        return level + LevelRankUp * (static_cast<int>(rank) - 1);
    }
    // The price of the next level of a hero at that level and rank.
    [[nodiscard]] CostUpgrade GetCostUpgrade(int level, ERank rank) const;
    // The same for a hero record, at its stored level and current rank.
    [[nodiscard]] CostUpgrade GetCostUpgrade(const HeroDataRecord& hero) const;
    // The same for hero number `hero` of the loaded hero table
    // (ConfigDataManager::configHeroData); an unknown hero gives an empty price.
    [[nodiscard]] CostUpgrade GetCostUpgrade(int hero) const;

    template <class V>
    void Fields(V& v) {
        v("LevelRankUp", LevelRankUp);
        v("upgradeCosts", upgradeCosts);
        v("gem_unlock", gem_unlock);
        v("fragment_unlock", fragment_unlock);
    }
};

class ConfigUpgradeHero : public BNDataTable<ConfigUpgradeHeroRecord> {
public:
    // The record every hero uses: the first one (an empty record when the
    // table has none, logged once).
    [[nodiscard]] const ConfigUpgradeHeroRecord& First() const;
};

}  // namespace game
