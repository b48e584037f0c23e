/*
 * Answers value, level-cap and price questions from the talent table. Per-talent lookups go
 * through Node, and a talent without a node yields 0 rather than an error. Saved progress is never
 * read here: callers pass in the level or the upgrade count.
 */
#include "game/core/ConfigTalentData.h"

#include "engine/core/Math.h"

namespace game {

const ConfigTalentDataNode* ConfigTalentData::Node(ETalent t) const {
    for (const ConfigTalentDataNode& node : talentDatas)
        if (node.talent == t) return &node;
    return nullptr;
}

float ConfigTalentData::GetTalentValue(ETalent t, int level) const {
    const ConfigTalentDataNode* node = Node(t);
    if (node == nullptr || level < 0 || static_cast<std::size_t>(level) >= node->values.size()) return 0.0f;
    return node->values[static_cast<std::size_t>(level)];
}

int ConfigTalentData::GetTalentMaxLevel(ETalent t) const {
    const ConfigTalentDataNode* node = Node(t);
    if (node == nullptr) return 0;
    // A node with no values gives -1, so even an unlearned talent counts as being at its maximum.
    return static_cast<int>(node->values.size()) - 1;
}

float ConfigTalentData::GetTalentMax(ETalent t) const {
    const ConfigTalentDataNode* node = Node(t);
    return node == nullptr || node->values.empty() ? 0.0f : node->values.back();
}

int ConfigTalentData::UpgradeCoin(int upgradesDone) const {
    // With base 100 and rate 0.5, three upgrades add 150 and the price is 250. The sum is taken in
    // double, since two large ints could overflow.
    const float base = static_cast<float>(upgradeCoinBase);
    const float rise = upCoinRate * base * static_cast<float>(upgradesDone);
    // An absurd rate saturates rather than overflowing.
    return engine::Mathf::SaturatingToInt(static_cast<double>(upgradeCoinBase) +
                                   static_cast<double>(engine::Mathf::SaturatingToInt(rise)));
}

int ConfigTalentData::MaxTalentsUpgrade() const {
    int total = 0;
    for (const ConfigTalentDataNode& node : talentDatas) total += static_cast<int>(node.values.size());
    return total;
}

}  // namespace game
