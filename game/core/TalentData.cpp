/*
 * Builds a fresh talent record, with each node's index equal to its talent's value.
 */
#include "game/core/TalentData.h"

namespace game {

TalentData TalentData::Create() {
    TalentData record;
    for (int t = 0; t < kTalentCount; ++t) record.talents.push_back({static_cast<ETalent>(t), -1});
    return record;
}

}  // namespace game
