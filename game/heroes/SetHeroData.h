#pragma once
// Design-time filler of the heroes' fighting-stats records from one balancing
// table: heroes that start at the same rank share base health and per-hit
// damage. Runs over records held in memory; saving them back is the editor's.
#include <string>
#include <vector>

#include "game/core/GameTypes.h"
#include "game/core/HeroDataRecord.h"
#include "game/heroes/CharacterInfo.h"

namespace game {

// One balancing row: the base health and the damage of each hit record (in the
// order of the record's hit list) of a hero who starts at `rank`.
struct HeroHitData {
    ERank rank = ERank::d;
    int hp = 0;
    std::vector<int> hits;

    template <class V>
    void Fields(V& v) {
        v("rank", rank);
        v("hp", hp);
        v("hits", hits);
    }
};

// A stats record together with the name of the asset it was loaded from.
struct CharacterInfoAsset {
    std::string name;
    CharacterInfo info;
};

class SetHeroData {
public:
    bool set = false;  // the designer's trigger; cleared by the next validation
    std::vector<HeroHitData> hitDatas;
    std::vector<CharacterInfoAsset> characters;

    // When `set` is on: clears it and, for each hero of the table in order, fills
    // the first record named after the hero's levelData from the first row of
    // its starting rank. A hero without such a record or row is skipped.
    void OnValidate(const ConfigHeroData& configHeroData);
};

}  // namespace game
