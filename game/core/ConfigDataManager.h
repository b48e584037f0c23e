#pragma once
// Holder of the eight design tables. They are loaded once at start-up by the
// routine ProgressLoadConfig and then live as long as the World (the game's
// "process"): a new World starts with none.
//
// Accessors return the loaded table, or null before it is loaded:
//     const ConfigHeroData* heroes = ConfigDataManager::configHeroData();
//     const HeroDataRecord& hero = heroes->records[i];
// Hero(i), Fighter(i), BattleMap(i), AI(i) and UpgradeRecord() are the
// bounds-checked lookups: an unknown index (or a table not loaded) gives null
// or an empty record and one log line.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Routine.h"
#include "engine/serial/JsonRecord.h"
#include "game/core/ConfigAI.h"
#include "game/core/ConfigBattleMap.h"
#include "game/core/ConfigDailyMission.h"
#include "game/core/ConfigFighter.h"
#include "game/core/ConfigGameMode.h"
#include "game/core/ConfigTalentData.h"
#include "game/core/ConfigUpgradeHero.h"
#include "game/core/HeroDataRecord.h"
#include "game/core/SingletonMono.h"

namespace game {

class ConfigDataManager : public SingletonMono<ConfigDataManager> {
public:
    // Resource paths, in loading order.
    static constexpr const char* kBattleMapPath = "DataTable/ConfigBattleMap";
    static constexpr const char* kFighterPath = "DataTable/ConfigFighter";
    static constexpr const char* kHeroDataPath = "DataTable/ConfigHeroData";
    static constexpr const char* kHeroUpgradePath = "DataTable/ConfigHeroUpgrade";
    static constexpr const char* kAIPath = "DataTable/ConfigAI";
    static constexpr const char* kGameModePath = "DataTable/ConfigGameMode";
    static constexpr const char* kDailyMissionPath = "DataTable/ConfigDailyMission";
    static constexpr const char* kTalentDataPath = "DataTable/ConfigTalentData";

    // Starts ProgressLoadConfig on this component.
    engine::RoutineHandle Init(std::function<void()> callback);

    // Loads the tables in the order above. A table that is missing (or not a
    // table: not a JSON object with its list) is logged once and waited for,
    // frame after frame, for ever: start-up stops there and the callback never
    // runs. When all eight are present the callback runs in that same frame;
    // the routine then waits one more frame and ends. Tables already held are
    // not loaded again.
    engine::Routine ProgressLoadConfig(std::function<void()> callback);

    // ---- the tables (null until loaded) ----
    [[nodiscard]] static const ConfigBattleMap* configBattleMap();
    [[nodiscard]] static const ConfigFighter* configFighterNPC();
    [[nodiscard]] static const ConfigHeroData* configHeroData();
    [[nodiscard]] static const ConfigUpgradeHero* configHeroUpgrade();
    [[nodiscard]] static const ConfigAI* configAI();
    [[nodiscard]] static const ConfigGameMode* configGameMode();
    [[nodiscard]] static const ConfigDailyMission* configDailyMission();
    [[nodiscard]] static const ConfigTalentData* configTalentData();
    [[nodiscard]] static bool AllLoaded();

    // ---- bounds-checked rows ----
    [[nodiscard]] static const HeroDataRecord* Hero(int hero);
    [[nodiscard]] static const ConfigFighterRecord* Fighter(int npc);
    [[nodiscard]] static const ConfigBattleMapRecord* BattleMap(int map);
    [[nodiscard]] static const ConfigAIRecord* AI(int level);
    // Record 0 of the upgrade table (an empty record when not loaded).
    [[nodiscard]] static const ConfigUpgradeHeroRecord& UpgradeRecord();

    // Installs a table directly (tests, tools); replaces the one held.
    static void Install(std::shared_ptr<const ConfigBattleMap> table);
    static void Install(std::shared_ptr<const ConfigFighter> table);
    static void Install(std::shared_ptr<const ConfigHeroData> table);
    static void Install(std::shared_ptr<const ConfigUpgradeHero> table);
    static void Install(std::shared_ptr<const ConfigAI> table);
    static void Install(std::shared_ptr<const ConfigGameMode> table);
    static void Install(std::shared_ptr<const ConfigDailyMission> table);
    static void Install(std::shared_ptr<const ConfigTalentData> table);

    // Reads one table from the current World's resources; null when the asset
    // is missing or is not a table of that type. Nothing is logged here.
    template <class T>
    [[nodiscard]] static std::shared_ptr<const T> LoadTable(std::string_view path);

private:
    struct Tables {
        std::shared_ptr<const ConfigBattleMap> battleMap;
        std::shared_ptr<const ConfigFighter> fighter;
        std::shared_ptr<const ConfigHeroData> heroData;
        std::shared_ptr<const ConfigUpgradeHero> heroUpgrade;
        std::shared_ptr<const ConfigAI> ai;
        std::shared_ptr<const ConfigGameMode> gameMode;
        std::shared_ptr<const ConfigDailyMission> dailyMission;
        std::shared_ptr<const ConfigTalentData> talentData;
        std::set<std::string, std::less<>> reportedMissing;
    };
    [[nodiscard]] static Tables& Held();
    [[nodiscard]] static const Tables* HeldOrNull();

    template <class T>
    static engine::Routine LoadOrWait(std::shared_ptr<const T>& slot, std::string path);
};

template <class T>
std::shared_ptr<const T> ConfigDataManager::LoadTable(std::string_view path) {
    auto asset = engine::World::Current().Service<engine::Resources>().Load<engine::JsonAsset>(path);
    if (!asset || !asset->json.is_object()) return nullptr;
    // The talent table is a plain record; the others are keyed lists.
    const char* list = std::is_same_v<T, ConfigTalentData> ? "talentDatas" : "records";
    const auto it = asset->json.find(list);
    if (it == asset->json.end() || !it->is_array()) return nullptr;
    auto table = std::make_shared<T>();
    if (!engine::ReadInto(asset->json, *table)) return nullptr;
    return table;
}

}  // namespace game
