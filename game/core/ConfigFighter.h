#pragma once
// Opponents ("DataTable/ConfigFighter"), indexed by GameManager.npc, by the
// campaign's level nodes and by the tournament bracket (ids 23 to 59).
#include <string>
#include <vector>

#include "game/core/BNDataTable.h"
#include "game/core/GameTypes.h"

namespace game {

struct ConfigFighterRecord {
    std::string name_show;  // the name on screen
    ERank rank = ERank::d;
    std::string name;
    std::string skin_name;
    std::string image;
    // Comma-separated fighting-stats names, one per transform stage; the battle
    // loads "CharacterInfo/AI_" + each name.
    std::string level_data;
    int ai_level = 0;
    int unlock_price = 0;
    CurrencyType price_type = CurrencyType::MAREVE;

    // level_data split at every comma, untrimmed: "a,b" gives {"a", "b"}, and
    // an empty text gives one empty name.
    [[nodiscard]] std::vector<std::string> GetLevelData() const;

    template <class V>
    void Fields(V& v) {
        v("name_show", name_show);
        v("rank", rank);
        v("name", name);
        v("skin_name", skin_name);
        v("image", image);
        v("level_data", level_data);
        v("ai_level", ai_level);
        v("unlock_price", unlock_price);
        v("price_type", price_type);
    }
};

class ConfigFighter : public BNDataTable<ConfigFighterRecord> {
public:
    // Editor-only switch of the original tool that renamed every row; kept so
    // assets that carry it read cleanly. The game never reads it.
    bool set = false;

    template <class V>
    void Fields(V& v) {
        BNDataTable<ConfigFighterRecord>::Fields(v);
        v("set", set);
    }
};

}  // namespace game
