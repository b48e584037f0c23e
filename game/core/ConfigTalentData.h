#pragma once
// The talent table ("DataTable/ConfigTalentData"): a plain record, not a keyed
// list. Each talent's node holds its value at levels 0, 1, 2...; the saved
// level -1 means not learned yet. Prices grow with the number of upgrades done.
//
// The store-reading forms (value at the saved level, max-level test against the
// saved level, price at the saved upgrade count) belong with the player data
// store; these take the saved numbers as arguments.
#include <string>
#include <vector>

#include "game/core/GameTypes.h"

namespace game {

struct ConfigTalentDataNode {
    std::string name;
    ETalent talent = ETalent::STRENGTH;
    std::vector<float> values;  // its length is the number of levels

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("talent", talent);
        v("values", values);
    }
};

class ConfigTalentData {
public:
    int upgradeCoinBase = 0;
    float upCoinRate = 0;
    std::vector<ConfigTalentDataNode> talentDatas;
    bool autoName = false;  // editor-only: names each node after its talent

    // The first node of talent t; null when the table has none.
    [[nodiscard]] const ConfigTalentDataNode* Node(ETalent t) const;
    // values[level] of t's node; 0 when t has no node or the level is outside
    // the array (so level -1, not learned, gives 0).
    [[nodiscard]] float GetTalentValue(ETalent t, int level) const;
    // Length of t's values - 1; 0 when t has no node.
    [[nodiscard]] int GetTalentMaxLevel(ETalent t) const;
    // The last value of t (its value at the maximum level); 0 when t has no values.
    [[nodiscard]] float GetTalentMax(ETalent t) const;
    [[nodiscard]] bool IsTalentMaxLevel(ETalent t, int savedLevel) const {
        return savedLevel >= GetTalentMaxLevel(t);
    }
    // upgradeCoinBase + truncate(upCoinRate x upgradeCoinBase x upgradesDone),
    // in single precision.
    [[nodiscard]] int UpgradeCoin(int upgradesDone) const;
    // The number of upgrades that exist in total: the sum of all values lengths.
    [[nodiscard]] int MaxTalentsUpgrade() const;

    template <class V>
    void Fields(V& v) {
        v("upgradeCoinBase", upgradeCoinBase);
        v("upCoinRate", upCoinRate);
        v("talentDatas", talentDatas);
        v("autoName", autoName);
    }
};

}  // namespace game
