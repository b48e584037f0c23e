#pragma once
// Rewards of the older run modes ("DataTable/ConfigGameMode"), looked up by
// the key game mode + 4 x difficulty. Tournament (4) at difficulty d shares the
// key of arcade (0) at difficulty d + 1, so one row serves both.
#include <string>

#include "game/core/BNDataTable.h"
#include "game/core/GameTypes.h"

namespace game {

struct ConfigGameModeRecord {
    int id = 0;
    std::string name;
    int reward = 0;
    int limit_time = 0;
    std::string trainer_img;
    std::string rule;
    int difficult = 0;

    [[nodiscard]] static constexpr int Key(GameMode mode, GameDifficult difficulty) {
        return static_cast<int>(mode) + 4 * static_cast<int>(difficulty);
    }

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("reward", reward);
        v("limit_time", limit_time);
        v("trainer_img", trainer_img);
        v("rule", rule);
        v("difficult", difficult);
    }
};

class ConfigGameMode : public BNDataTable<ConfigGameModeRecord> {};

}  // namespace game
