#pragma once
// Arenas ("DataTable/ConfigBattleMap"), indexed by GameManager.map. The battle
// creates the template "Map/" + prefab.
#include <string>

#include "game/core/BNDataTable.h"

namespace game {

struct ConfigBattleMapRecord {
    int id = 0;
    std::string name;
    std::string prefab;  // arena template name, under "Map/"

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("prefab", prefab);
    }
};

class ConfigBattleMap : public BNDataTable<ConfigBattleMapRecord> {};

}  // namespace game
