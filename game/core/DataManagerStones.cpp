// The charges of the fragment conversion and of the soul-stone trades.
#include "game/core/ConfigDailyMission.h"
#include "game/core/DataManager.h"

namespace game {

using Mission = ConfigDailyMissionRecord::TypeMission;

// Fragments are charged by adding a negative count. A conversion without a coin price skips the
// coin charge but still counts for the daily mission.
void DataManager::SpendConversion(int hero, int coins) {
    DeferSave oneSave(*this);
    if (coins > 0) SpendMarev(coins, kConvertLocation);
    AddFragment(hero, -kConvertFragments, kConvertLocation);
    UpdateDailyMission(Mission::CONVERT_CARD, 1);
}

void DataManager::SpendStoneMerge(int tier, int gems) {
    DeferSave oneSave(*this);
    const std::string where = MergeLocation(tier);
    SpendDiamond(gems, where);
    // A merge uses up two stones of the tier, where a split uses one. Only the charge is made
    // here; the resulting stones are not added.
    SpendStone(tier, 2, where);
    UpdateDailyMission(Mission::MERGE, 1);
}

void DataManager::SpendStoneSplit(int tier, int gems) {
    DeferSave oneSave(*this);
    const std::string where = SplitLocation(tier);
    SpendDiamond(gems, where);
    SpendStone(tier, 1, where);
    UpdateDailyMission(Mission::SPLIT, 1);
}

}  // namespace game
