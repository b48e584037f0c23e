/*
 * Looks up hero prices by index and returns them as copies. Single prices go through CostAt, while
 * level-up prices first turn level and rank into one index. The GetCostUpgrade forms narrow step
 * by step, from hero number to hero record to level and rank.
 */
#include "game/core/ConfigUpgradeHero.h"

#include "game/core/ConfigDataManager.h"
#include "game/core/HeroDataRecord.h"

namespace game {
namespace {

Cost CostAt(const std::vector<Cost>& costs, int index, const char* what) {
    // The sign is tested before the cast, because a negative index would become a huge unsigned
    // number.
    if (index >= 0 && static_cast<std::size_t>(index) < costs.size()) return costs[static_cast<std::size_t>(index)];
    LogDesignDataOnce(std::string("[ConfigUpgradeHero] ") + what + " has no entry " + std::to_string(index) + " (" +
                      std::to_string(costs.size()) + " entries); using an empty price");
    return Cost{};
}

}  // namespace

Cost CostUpgrade::GetCoin() const { return CostAt(cost, 0, "an upgrade cost's currency price"); }

Cost CostUpgrade::GetFragment() const { return CostAt(cost, 1, "an upgrade cost's fragment price"); }

Cost ConfigUpgradeHeroRecord::GetGemUnlock(int hero) const { return CostAt(gem_unlock, hero, "gem_unlock"); }

Cost ConfigUpgradeHeroRecord::GetFragmentUnlock(int hero) const {
    return CostAt(fragment_unlock, hero, "fragment_unlock");
}

CostUpgrade ConfigUpgradeHeroRecord::GetCostUpgrade(int level, ERank rank) const {
    // With LevelRankUp 10, level 3 at rank value 2 gives 3 + 10 x 1 = 13. Rank value 0 gives -7,
    // which the lower bound rejects.
    const int index = CostIndex(level, rank);
    if (index >= 0 && static_cast<std::size_t>(index) < upgradeCosts.size())
        return upgradeCosts[static_cast<std::size_t>(index)];
    LogDesignDataOnce("[ConfigUpgradeHero] upgradeCosts has no entry " + std::to_string(index) + " (level " +
                      std::to_string(level) + ", rank " + std::to_string(static_cast<int>(rank)) + "; " +
                      std::to_string(upgradeCosts.size()) + " entries); using an empty price");
    // Two entries, so that GetCoin and GetFragment on the result find indexes 0 and 1 and log no
    // further problem.
    return CostUpgrade{{Cost{}, Cost{}}};
}

CostUpgrade ConfigUpgradeHeroRecord::GetCostUpgrade(const HeroDataRecord& hero) const {
    return GetCostUpgrade(hero.getLevel(), hero.getRank());
}

CostUpgrade ConfigUpgradeHeroRecord::GetCostUpgrade(int hero) const {
    const HeroDataRecord* record = ConfigDataManager::Hero(hero);
    if (record == nullptr) return CostUpgrade{{Cost{}, Cost{}}};
    return GetCostUpgrade(*record);
}

const ConfigUpgradeHeroRecord& ConfigUpgradeHero::First() const {
    // Static, because the caller receives a reference that must outlive this call.
    static const ConfigUpgradeHeroRecord empty{};
    if (!records.empty()) return records.front();
    LogDesignDataOnce("[ConfigUpgradeHero] the table has no record; every price is empty");
    return empty;
}

}  // namespace game
