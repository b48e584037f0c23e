#pragma once
// The talent record: upgrades done, upgrades earned, and each talent's level
// (-1: not learned). Stored compact under "veltara.talen.data".
#include <vector>

#include "game/core/GameTypes.h"

namespace game {

struct TalentDataNode {
    ETalent talent = ETalent::STRENGTH;
    int level = -1;

    template <class V>
    void Fields(V& v) {
        v("talent", talent);
        v("level", level);
    }
};

struct TalentData {
    int upgradeCount = 0;
    int upgradeSlot = 0;
    std::vector<TalentDataNode> talents;

    // One node per talent, in value order, none learned.
    static TalentData Create();

    template <class V>
    void Fields(V& v) {
        v("upgradeCount", upgradeCount);
        v("upgradeSlot", upgradeSlot);
        v("talents", talents);
    }
};

}  // namespace game
