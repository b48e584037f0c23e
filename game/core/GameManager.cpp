/*
 * Carries the state of a match from one scene to the next and works out opponents, rewards and
 * weighted draws from it. OnPlay prepares the opponent and switches to the fight preparation view
 * at once. NextEnemy, the resets and ClearToMenu instead leave a view in defaultViewIndex, which
 * OnLevelFinishedLoading opens when the main scene next loads. The hero and the difficulty track
 * live in preferences, the rest in memory. The random draws go through NextRandom, so scripting
 * randomValue steers them together.
 */
#include "game/core/GameManager.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/World.h"
#include "engine/render/LookLibrary.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameState.h"
#include "game/core/ServiceHooks.h"
#include "game/core/ViewSwitcher.h"
#include "game/core/WeightedRandom.h"

namespace game {

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;

int GameManager::player() const { return GetInt(kPlayerKey, 0); }
void GameManager::SetPlayer(int hero) { SetInt(kPlayerKey, hero); }
int GameManager::dif() const { return GetInt(kDifKey, 0); }
void GameManager::SetDif(int track) { SetInt(kDifKey, track); }

void GameManager::Awake() {
    arcadeLastEnemy.clear();
    sceneLoadedToken_ = world().scenes().sceneLoaded.Subscribe(
        [this](const engine::SceneInfo& scene, engine::LoadSceneMode mode) { OnLevelFinishedLoading(scene, mode); });
}

// The subscribed callback captures this, so it must be removed before the object goes away.
void GameManager::OnDestroy() { world().scenes().sceneLoaded.Unsubscribe(sceneLoadedToken_); }

void GameManager::Init(const std::function<void()>& callback) {
    defaultViewIndex = ViewIndex::MenuView;
    if (callback) callback();
}

void GameManager::OnLevelFinishedLoading(const engine::SceneInfo& scene, engine::LoadSceneMode) {
    // Other scenes leave viewParams untouched, so the parameters wait for the main scene.
    if (scene.buildIndex != SceneIndex::MainScene) return;
    if (ViewSwitcher* views = ViewSwitcher::Find(world(), "GameManager")) views->OpenAfterSceneLoad(defaultViewIndex, viewParams);
    viewParams = nullptr;  // used once; the pending view itself stays
}

float GameManager::NextRandom() {
    if (randomValue) return randomValue();
    return world().RandomStream("game").Value();
}

// ---------------------------------------------------------------- fights and runs

void GameManager::OnPlay() {
    // Arcade and survival draw an opponent, and RandomNewEnemy sets the AI level itself. Versus
    // keeps the chosen npc and needs just the level.
    if (gameMode == GameMode::ARCADE || gameMode == GameMode::SURVIVAL) {
        RandomNewEnemy();
    } else if (gameMode == GameMode::VERSUS) {
        SetEnemyAI();
    }
    if (ViewSwitcher* views = ViewSwitcher::Find(world(), "GameManager")) views->SwitchView(ViewIndex::PrepareFightView);
}

// Candidates are the fighters other than the player's own index and those in arcadeLastEnemy. When
// none remain, npc is kept, but the AI level is still refreshed.
void GameManager::RandomNewEnemy() {
    const ConfigFighter* fighters = ConfigDataManager::configFighterNPC();
    std::vector<int> candidates;
    const int count = fighters != nullptr ? static_cast<int>(fighters->records.size()) : 0;
    for (int i = 0; i < count; ++i) {
        if (i == player()) continue;
        if (std::find(arcadeLastEnemy.begin(), arcadeLastEnemy.end(), i) != arcadeLastEnemy.end()) continue;
        candidates.push_back(i);
    }
    if (candidates.empty()) {
        engine::LogWarning("[GameManager] no opponent left to draw; the opponent stays " + std::to_string(npc));
    } else {
        const int n = static_cast<int>(candidates.size());
        // With 5 candidates, 0.5 picks index 2. The min keeps the index in range should a scripted
        // value reach 1.
        const int draw = std::min(n - 1, static_cast<int>(NextRandom() * static_cast<float>(n)));
        npc = candidates[static_cast<std::size_t>(draw)];
    }
    SetEnemyAI();
}

void GameManager::SetEnemyAI() {
    // A selected map of 3 on a track other than 0 gives level 4, while 9 on such a track would
    // give 10 and is held at 9.
    enemyAILv = std::clamp(GameState::MapSelected() + (dif() != 0 ? 1 : 0), 0, 9);
}

// The tutorial outranks the tournament, whose level follows the round. A round outside 0 to 3
// falls back to enemyAILv, as the other modes do.
int GameManager::GetEnemyAILevel() const {
    if (GameState::isTutorial()) return 3;
    if (gameMode == GameMode::TOURNAMENT) {
        switch (DataManager::I().tournamentData.roundCurrent) {
            case 0: return 2;
            case 1: return 4;
            case 2:
            case 3: return 9;
            default: break;
        }
    }
    return enemyAILv;
}

void GameManager::RandomMap() {
    const ConfigBattleMap* maps = ConfigDataManager::configBattleMap();
    const int count = maps != nullptr ? static_cast<int>(maps->records.size()) : 0;
    // Without maps the current arena stays as it is.
    if (count == 0) return;
    map = std::min(count - 1, static_cast<int>(NextRandom() * static_cast<float>(count)));
}

void GameManager::NextEnemy() {
    // The opponent must be listed before the draw, or it could be drawn again at once. The length
    // of this list also drives the survival reward and CheckEndSurvivalMode.
    arcadeLastEnemy.push_back(npc);
    RandomNewEnemy();
    RandomMap();
    defaultViewIndex = ViewIndex::PrepareFightView;
}

void GameManager::ResetNewMatch() {
    currentHP = 0;
    // Clearing comes before the draw, so earlier opponents are candidates again.
    arcadeLastEnemy.clear();
    RandomNewEnemy();
    RandomMap();
    defaultViewIndex = ViewIndex::PrepareFightView;
}

// Unlike ResetNewMatch, this keeps npc and map, so the same pairing can be fought again.
void GameManager::ResetVernusMatch() {
    currentHP = 0;
    arcadeLastEnemy.clear();
    defaultViewIndex = ViewIndex::PrepareFightView;
}

void GameManager::ClearToMenu() { ClearToMenu(ViewIndex::SelectMapView, nullptr); }

void GameManager::ClearToMenu(ViewIndex view, std::shared_ptr<ViewParams> params) {
    currentHP = 0;
    totalBonus = 0;
    arcadeLastEnemy.clear();
    defaultViewIndex = view;
    viewParams = std::move(params);
}

// ---------------------------------------------------------------- rewards

int GameManager::GetMareveReward() const {
    const ConfigGameMode* modes = ConfigDataManager::configGameMode();
    const ConfigGameModeRecord* row =
        modes != nullptr ? modes->GetRecord(TableKey(static_cast<std::int64_t>(ConfigGameModeRecord::Key(gameMode, gameDifficult))))
                         : nullptr;
    if (row == nullptr) return 0;
    const int reward = row->reward;
    // Survival scales the reward by the opponents listed so far. A reward of 100 pays 0 for none,
    // 50 for one, 200 for two, 400 for three and 600 for four.
    if (gameMode != GameMode::SURVIVAL) return reward;
    const int n = static_cast<int>(arcadeLastEnemy.size());
    if (n == 0) return 0;
    if (n == 1) return reward / 2;
    if (n == 2) return reward * 2;
    return reward * (2 * n - 2);
}

int GameManager::GetTotalLevel() {
    const DataManager& data = DataManager::I();
    return data.LevelCurrent() + kLevelsPerChapter * data.MapCurrent();
}

int GameManager::GetCoinReward(int level, int mapIndex) const {
    return GetCoinReward(level, mapIndex, DataManager::I().GetCompletedLevel(level, dif(), mapIndex));
}

int GameManager::GetCoinReward(int level, int mapIndex, bool completed) const {
    const AnalyticsHooks::StoryCoins coins = AnalyticsHooks::Current().StoryCoinValues();
    // The sum is made in long long so that large configured values do not overflow int before the
    // clamp. With base 100 and 10 per level, level 2 of map 0 gives 120, or 12 when already
    // completed.
    const long long c = static_cast<long long>(coins.base) + static_cast<long long>(mapIndex) * coins.perChapter +
                        static_cast<long long>(GetLevelCurrent(level, mapIndex)) * coins.perLevel;
    const long long reward = completed ? c / 10 : c;
    return static_cast<int>(std::clamp<long long>(reward, 0, std::numeric_limits<int>::max()));
}

int GameManager::GetGemReward(int level, int mapIndex) const {
    return GetGemReward(level, DataManager::I().GetCompletedLevel(level, dif(), mapIndex));
}

int GameManager::GetGemReward(int level, bool completed) const {
    if (completed) return 0;
    return isLevelBoss(level) ? 5 : 0;
}

int GameManager::GetHeroReward(int level, int mapIndex) const {
    return GetHeroReward(DataManager::I().GetCompletedLevel(level, dif(), mapIndex));
}

bool GameManager::isLevelBoss(int level) const {
    // A tournament fight counts as a boss at any level, so GetGemReward gives 5 gems for it unless
    // completed is set.
    return level == 4 || level == 9 || level == 14 || gameMode == GameMode::TOURNAMENT;
}

bool GameManager::isFinalBoss(int level) const { return level == 14 || gameMode == GameMode::TOURNAMENT; }

namespace {
// The percents a hero's reached bonuses add for `option`, own or shared.
float SumBonuses(const HeroDataRecord& hero, HeroDataRecord::Option option, bool shared) {
    // getLevel() is one below the level that Level_Require counts in, so a stored 4 reaches
    // bonuses requiring up to 5. The break below relies on feature_atlevel being sorted by rising
    // requirement.
    const int shownLevel = hero.getLevel() + 1;
    float sum = 0;
    for (const auto& feature : hero.feature_atlevel) {
        if (feature.Level_Require > shownLevel) break;
        if (feature.idOption == option && feature.isAllHeroes == shared) sum += feature.percent;
    }
    return sum;
}
}  // namespace

// Returns just the amount to add, not the new total. The own part comes from idHero, the shared
// part from every hero in the table, idHero included. The percents are used as fractions: 0.1 own
// and 0.05 shared on a base of 200 give 30.
float GameManager::GetValueBonus(int idHero, float baseValue, HeroDataRecord::Option option) {
    float own = 0;
    if (const HeroDataRecord* hero = ConfigDataManager::Hero(idHero)) own = SumBonuses(*hero, option, false);
    float shared = 0;
    if (const ConfigHeroData* heroes = ConfigDataManager::configHeroData())
        for (const auto& hero : heroes->records) shared += SumBonuses(hero, option, true);
    return own * baseValue + shared * baseValue;
}

bool GameManager::isHasX2Gem() {
    for (int i = 0; i <= 4; ++i)
        if (GetInt("packgemx2" + std::to_string(i), 0) == 1) return true;
    return false;
}

// ---------------------------------------------------------------- pickers

int GameManager::RandomSalePack() {
    // The index drawn is the pack returned. At these weights pack 2 has 30 chances in 36, and it
    // stays in the draw while at least one of the combos 0 to 10 is unbought.
    std::array<float, 3> weights{3, 3, 30};
    bool everyComboBought = true;
    for (int i = 0; i <= 10; ++i) {
        if (GetInt("combo.pack" + std::to_string(i), 0) != 1) {
            everyComboBought = false;
            break;
        }
    }
    if (everyComboBought) weights[2] = 0;
    // Any counted purchase rules out pack 0, not just the purchase of that pack itself.
    if (GetInt("OnBuyPackRemoveAds", 0) == 1 || DataManager::I().totalIapPurchased() > 0) weights[0] = 0;
    if (GetInt("OnBuyPackGem", 0) == 1) weights[1] = 0;
    // When the draw yields no pack, the caller gets -1 and must check for it before using it as an
    // index.
    return WeightedPickOrNone(weights, NextRandom()).value_or(-1);
}

int GameManager::RandomHero() {
    std::array<float, kHeroCount> weights{};
    weights.fill(10);
    const HeroDataRecord* hero0 = ConfigDataManager::Hero(0);
    // Hero 0 is favoured, at 500 against 10 for each other hero, while it is the current hero, its
    // stored level is at most 9 and it has fewer than 8 fragments.
    if (hero0 != nullptr && hero0->getLevel() <= 9 && DataManager::I().GetFragment(0) < 8 && player() == 0)
        weights[0] = 500;
    return WeightedPick(weights, NextRandom());
}

int GameManager::RandomHeroUnlock() {
    // Hero 0 starts at weight 0. Unlocked heroes are zeroed below, while a hero without a record
    // keeps its weight.
    std::array<float, kHeroCount> weights{0, 10, 50, 5, 20, 20, 10, 1, 1, 100, 100, 1, 1, 1};
    for (int i = 0; i < kHeroCount; ++i) {
        const HeroDataRecord* hero = ConfigDataManager::Hero(i);
        if (hero != nullptr && hero->getUnlocked()) weights[static_cast<std::size_t>(i)] = 0;
    }
    return WeightedPick(weights, NextRandom());
}

engine::Color GameManager::RankColor(ERank rank) {
    // d, D, C, B, A, AA, S, SS, O: from plain white through blue and gold to violet.
    static constexpr std::array<engine::Color, 9> kColors{{
        {1.0f, 1.0f, 1.0f}, {0.55f, 0.85f, 1.0f}, {0.3f, 0.9f, 0.45f}, {0.25f, 0.55f, 1.0f}, {1.0f, 0.85f, 0.2f},
        {1.0f, 0.55f, 0.15f}, {1.0f, 0.25f, 0.2f}, {0.9f, 0.3f, 0.95f}, {0.6f, 0.35f, 1.0f},
    }};
    const int i = static_cast<int>(rank);
    if (i < 0 || i >= static_cast<int>(kColors.size())) return engine::Color::White();
    return kColors[static_cast<std::size_t>(i)];
}

namespace {

// The rank's number completes the look name, so "hero_rank_" with rank value 3 gives
// "hero_rank_3".
std::string RankLook(const char* prefix, ERank rank) {
    int i = static_cast<int>(rank);
    if (i < 0 || i >= kRankCount) i = 0;
    return std::string(prefix) + std::to_string(i);
}

}  // namespace

std::string GameManager::spriteRanks(ERank rank) { return RankLook("hero_rank_", rank); }
std::string GameManager::spritesStone(int tier) {
    return "icon_stone_" + std::to_string(tier >= 0 && tier < kStoneTierCount ? tier : 0);
}
std::string GameManager::spritesFragment(int hero) {
    // Ids have two digits in the look name: 7 gives "fragment_h07" and 12 gives "fragment_h12". An
    // id outside 0 to 99 takes "fragment_h00".
    const int id = hero >= 0 && hero < 100 ? hero : 0;
    return std::string(id < 10 ? "fragment_h0" : "fragment_h") + std::to_string(id);
}
std::string GameManager::spritesBG1(ERank rank) { return RankLook("hero_bg1_", rank); }
std::string GameManager::spritesBG1_Locked(ERank rank) { return RankLook("hero_bg1_locked_", rank); }
std::string GameManager::spritesBG2(ERank rank) { return RankLook("hero_bg2_", rank); }
std::string GameManager::spritesBG2_Locked(ERank rank) { return RankLook("hero_bg2_locked_", rank); }

engine::Color GameManager::color_Rank(ERank rank) {
    const engine::Look* look = engine::World::Current().Service<engine::LookLibrary>().Find(RankLook("hero_rank_color_", rank));
    return look != nullptr ? look->color : engine::Color::White();
}

std::array<float, kTalentCount> GameManager::TalentWeights() {
    std::array<float, kTalentCount> weights{};
    const DataManager& data = DataManager::I();
    for (int t = 0; t < kTalentCount; ++t) {
        const auto talent = static_cast<ETalent>(t);
        // The weight falls as the level rises, so a talent at level 2 weighs 8 and one at level 7
        // weighs 3, which favours the less trained ones.
        weights[static_cast<std::size_t>(t)] =
            data.IsTalentUpgradable(talent) ? static_cast<float>(10 - data.GetTalentLevel(talent)) : 0.0f;
    }
    return weights;
}

int GameManager::RandomTalentID() { return WeightedPick(TalentWeights(), NextRandom()); }

int GameManager::RandomStoneCommon() {
    const std::array<float, 3> weights{60, 30, 10};
    return WeightedPick(weights, NextRandom());
}

int GameManager::RandomStoneEpic() {
    // The weights need not add up to 100. These sum to 122, so index 0 comes up in 40 of 122
    // draws, about a third.
    const std::array<float, 7> weights{40, 30, 20, 15, 10, 5, 2};
    return WeightedPick(weights, NextRandom());
}

}  // namespace game
