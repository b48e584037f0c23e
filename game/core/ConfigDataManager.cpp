/*
 * Loads the design tables one after another and serves them to the rest of the game through static
 * accessors. The tables sit in a Tables service of the current World, not in the component, so
 * lookups need no ConfigDataManager instance. ProgressLoadConfig fills the slots and then runs the
 * callback; Install can fill the same slots directly. The row lookups add range checks and logging
 * on top of the accessors.
 */
#include "game/core/ConfigDataManager.h"

#include "engine/core/Log.h"

namespace game {

ConfigDataManager::Tables& ConfigDataManager::Held() { return engine::World::Current().Service<Tables>(); }

// For readers: gives null when there is no World or no Tables service yet, so the accessors can be
// called at any time. Held, in contrast, needs a current World.
const ConfigDataManager::Tables* ConfigDataManager::HeldOrNull() {
    const engine::World* world = engine::World::CurrentOrNull();
    return world == nullptr ? nullptr : world->FindService<Tables>();
}

engine::RoutineHandle ConfigDataManager::Init(std::function<void()> callback) {
    return StartCoroutine(ProgressLoadConfig(std::move(callback)));
}

template <class T>
engine::Routine ConfigDataManager::LoadOrWait(std::shared_ptr<const T>& slot, std::string path) {
    // A slot that is already filled, by Install or by an earlier run, is kept. path is taken by
    // value because the coroutine needs its own copy, while slot is a reference so that a table
    // installed during the wait is noticed.
    if (!slot) slot = LoadTable<T>(path);
    // insert(...).second is true only the first time a path is added, so a second run in the same
    // World does not log the same table again.
    if (!slot && Held().reportedMissing.insert(path).second)
        engine::LogError("[ConfigDataManager] design table \"" + path +
                         "\" is missing or not a table; start-up waits for it");
    // The slot is tested again every frame but the asset is not read again:
    // only an installed table lets start-up go on.
    while (!slot) co_await engine::NextFrame{};
}

engine::Routine ConfigDataManager::ProgressLoadConfig(std::function<void()> callback) {
    // The service outlives this routine (both end with the World), so the
    // references below stay valid while it waits.
    Tables& tables = Held();
    // The awaits run strictly in order, so a missing table also keeps the ones after it from being
    // loaded.
    co_await LoadOrWait(tables.battleMap, kBattleMapPath);
    co_await LoadOrWait(tables.fighter, kFighterPath);
    co_await LoadOrWait(tables.heroData, kHeroDataPath);
    co_await LoadOrWait(tables.heroUpgrade, kHeroUpgradePath);
    co_await LoadOrWait(tables.ai, kAIPath);
    co_await LoadOrWait(tables.gameMode, kGameModePath);
    co_await LoadOrWait(tables.dailyMission, kDailyMissionPath);
    co_await LoadOrWait(tables.talentData, kTalentDataPath);
    // Runs before the last frame wait, so the next start-up step begins in the same frame in which
    // the last table arrives. An empty callback is allowed.
    if (callback) callback();
    co_await engine::NextFrame{};
}

// ---- accessors ----

const ConfigBattleMap* ConfigDataManager::configBattleMap() {
    const Tables* t = HeldOrNull();
    // The raw pointer does not own the table. Installing another one may free the old table, so
    // callers should fetch the pointer again instead of keeping it; this holds for the accessors
    // below too.
    return t != nullptr ? t->battleMap.get() : nullptr;
}
const ConfigFighter* ConfigDataManager::configFighterNPC() {
    const Tables* t = HeldOrNull();
    return t != nullptr ? t->fighter.get() : nullptr;
}
const ConfigHeroData* ConfigDataManager::configHeroData() {
    const Tables* t = HeldOrNull();
    return t != nullptr ? t->heroData.get() : nullptr;
}
const ConfigUpgradeHero* ConfigDataManager::configHeroUpgrade() {
    const Tables* t = HeldOrNull();
    return t != nullptr ? t->heroUpgrade.get() : nullptr;
}
const ConfigAI* ConfigDataManager::configAI() {
    const Tables* t = HeldOrNull();
    return t != nullptr ? t->ai.get() : nullptr;
}
const ConfigGameMode* ConfigDataManager::configGameMode() {
    const Tables* t = HeldOrNull();
    return t != nullptr ? t->gameMode.get() : nullptr;
}
const ConfigDailyMission* ConfigDataManager::configDailyMission() {
    const Tables* t = HeldOrNull();
    return t != nullptr ? t->dailyMission.get() : nullptr;
}
const ConfigTalentData* ConfigDataManager::configTalentData() {
    const Tables* t = HeldOrNull();
    return t != nullptr ? t->talentData.get() : nullptr;
}

bool ConfigDataManager::AllLoaded() {
    const Tables* t = HeldOrNull();
    // The pointer test has to stay first, as the slots are read through t.
    return t != nullptr && t->battleMap && t->fighter && t->heroData && t->heroUpgrade && t->ai && t->gameMode &&
           t->dailyMission && t->talentData;
}

namespace {

// Shared lookup behind Hero, Fighter, BattleMap and AI. With 10 rows, index 9 returns the last
// row, while 10 or -1 is logged and gives null. what only names the table in the log text.
template <class Table>
const typename decltype(Table::records)::value_type* Row(const Table* table, int index, const char* what) {
    if (table == nullptr) {
        LogDesignDataOnce(std::string("[ConfigDataManager] ") + what + " table is not loaded");
        return nullptr;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= table->records.size()) {
        LogDesignDataOnce(std::string("[ConfigDataManager] ") + what + " " + std::to_string(index) +
                          " does not exist (" + std::to_string(table->records.size()) + " rows)");
        return nullptr;
    }
    return &table->records[static_cast<std::size_t>(index)];
}

}  // namespace

const HeroDataRecord* ConfigDataManager::Hero(int hero) { return Row(configHeroData(), hero, "hero"); }

const ConfigFighterRecord* ConfigDataManager::Fighter(int npc) {
    return Row(configFighterNPC(), npc, "opponent");
}

const ConfigBattleMapRecord* ConfigDataManager::BattleMap(int map) {
    return Row(configBattleMap(), map, "battle map");
}

const ConfigAIRecord* ConfigDataManager::AI(int level) { return Row(configAI(), level, "AI level"); }

const ConfigUpgradeHeroRecord& ConfigDataManager::UpgradeRecord() {
    // Static, so the reference returned without a table stays valid after the call.
    static const ConfigUpgradeHeroRecord empty{};
    const ConfigUpgradeHero* table = configHeroUpgrade();
    if (table == nullptr) {
        LogDesignDataOnce("[ConfigDataManager] hero upgrade table is not loaded; every price is empty");
        return empty;
    }
    return table->First();
}

// ---- installing ----

void ConfigDataManager::Install(std::shared_ptr<const ConfigBattleMap> table) { Held().battleMap = std::move(table); }
// The argument's type selects the slot. A LoadOrWait waiting on that slot goes on at its next
// frame check, and a null table empties the slot, after which its accessor returns null again.
void ConfigDataManager::Install(std::shared_ptr<const ConfigFighter> table) { Held().fighter = std::move(table); }
void ConfigDataManager::Install(std::shared_ptr<const ConfigHeroData> table) { Held().heroData = std::move(table); }
void ConfigDataManager::Install(std::shared_ptr<const ConfigUpgradeHero> table) {
    Held().heroUpgrade = std::move(table);
}
void ConfigDataManager::Install(std::shared_ptr<const ConfigAI> table) { Held().ai = std::move(table); }
void ConfigDataManager::Install(std::shared_ptr<const ConfigGameMode> table) { Held().gameMode = std::move(table); }
void ConfigDataManager::Install(std::shared_ptr<const ConfigDailyMission> table) {
    Held().dailyMission = std::move(table);
}
void ConfigDataManager::Install(std::shared_ptr<const ConfigTalentData> table) {
    Held().talentData = std::move(table);
}

}  // namespace game
