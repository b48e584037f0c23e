#pragma once
// Daily missions ("DataTable/ConfigDailyMission"), one row per mission shown
// on the daily-missions panel, in panel order.
#include <string>

#include "game/core/BNDataTable.h"
#include "game/core/GameTypes.h"

namespace game {

struct ConfigDailyMissionRecord {
    // The kinds of progress that the rest of the game reports.
    enum class TypeMission : int {
        STORY_MODE_NORMAL = 0,
        TOURNAMENT = 1,
        VIDEOADS = 2,
        CASINO = 3,
        CHEST_EPIC = 4,
        CHEST_COMMON = 5,
        ONLINE_GIFT = 6,
        UPGRADE_HERO = 7,
        UNLOCK_HERO = 8,
        CONVERT_CARD = 9,
        REVIVE = 10,
        LOGIN = 11,
        ALL = 12,
        STORY_MODE_HARD = 13,
        SPLIT = 14,
        MERGE = 15,
    };
    static constexpr int kTypeMissionCount = 16;

    // The screen the mission's go-button opens.
    enum class EView : int {
        CASINO = 0,
        CONVERT = 1,
        HEROES = 2,
        TOURNAMENT = 3,
        CAMPAIGN = 4,
        CHEST = 5,
        COIN = 6,
        LIFE = 7,
        GEM = 8,
        ONLINE_REWARD = 9,
        FREE_REWARD = 10,
        SPLIT = 11,
        MERGE = 12,
    };
    static constexpr int kEViewCount = 13;

    EView eView = EView::CAMPAIGN;
    TypeMission idMission = TypeMission::STORY_MODE_NORMAL;
    std::string desciption;  // localisation key; its one argument is the target
    int target = 0;
    int reward = 0;
    CurrencyType reward_type = CurrencyType::MAREVE;  // MAREVE or GEM pay; others pay nothing

    template <class V>
    void Fields(V& v) {
        v("eView", eView);
        v("idMission", idMission);
        v("desciption", desciption);
        v("target", target);
        v("reward", reward);
        v("reward_type", reward_type);
    }
};

class ConfigDailyMission : public BNDataTable<ConfigDailyMissionRecord> {};

}  // namespace game
