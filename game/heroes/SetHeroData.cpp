/*
 * Copies base health and hit damage from balancing rows into stats records, matching each hero to
 * a record by name and to a row by its first rank.
 */
#include "game/heroes/SetHeroData.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"

namespace game {

void SetHeroData::OnValidate(const ConfigHeroData& configHeroData) {
    if (!set) return;
    // Cleared before the work, so one trigger gives one pass.
    set = false;
    for (const HeroDataRecord& hero : configHeroData.records) {
        // Two heroes with the same levelData fill the same record, and the later one wins.
        const auto asset = std::find_if(characters.begin(), characters.end(),
                                        [&hero](const CharacterInfoAsset& a) { return a.name == hero.levelData; });
        if (asset == characters.end()) continue;
        // Must precede front(), which is undefined on an empty list.
        if (hero.ranks.empty()) {
            engine::LogWarning("[SetHeroData] hero " + hero.name + " has no ranks; its record is left as it is");
            continue;
        }
        const ERank firstRank = hero.ranks.front();
        const auto row = std::find_if(hitDatas.begin(), hitDatas.end(),
                                      [firstRank](const HeroHitData& h) { return h.rank == firstRank; });
        if (row == hitDatas.end()) continue;

        CharacterInfo& info = asset->info;
        info.maxHP = row->hp;
        // The shorter list sets the limit: three row values and five hit records change the first
        // three, while surplus row values are ignored.
        const std::size_t filled = std::min(row->hits.size(), info.hitDataList.size());
        for (std::size_t k = 0; k < filled; ++k) info.hitDataList[k].dame = row->hits[k];
        if (row->hits.size() < info.hitDataList.size())
            engine::LogWarning("[SetHeroData] " + asset->name + " has " + std::to_string(info.hitDataList.size()) +
                               " hit records but its balancing row holds " + std::to_string(row->hits.size()) +
                               "; the rest keep their damage");
    }
}

}  // namespace game
