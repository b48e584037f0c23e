/*
 * Feeds fixed numbers into the weighted picks and into GameManager's choices of heroes, sale
 * packs, stones and talents, and checks its rewards, opponent levels and the view it opens after a
 * scene load. The Game fixture installs the config tables, initialises the player data and
 * replaces the random source with the field next, so a test sets next, calls a picker and knows
 * the answer. Results also rest on saved data and the current game mode, so some checks depend on
 * the lines before them.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/battle/TutorialScene.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/WeightedRandom.h"
#include "game/modes/SelectMapView.h"
#include "game/ui/ViewManager.h"

using namespace game;

TEST(WeightedRandom, WalksTheWeightsInOrder) {
    const std::array<float, 3> weights{60, 30, 10};
    // The weights sum to 100, so each index owns a share from its start up to, but not including,
    // its end: 0 to 0.6, 0.6 to 0.9, 0.9 to 1. A draw of exactly 0.6 therefore belongs to index 1.
    const std::vector<std::pair<float, int>> cases = {{0.0f, 0}, {0.59f, 0}, {0.6f, 1}, {0.899f, 1}, {0.9f, 2}, {0.999f, 2}};
    for (auto [r, expected] : cases) EXPECT_EQ(WeightedPick(weights, r), expected) << r;
    const std::array<float, 3> none{0, 0, 0};
    EXPECT_EQ(WeightedPick(none, 0.5f), 2);  // the last index is the fallback
    EXPECT_FALSE(WeightedPickOrNone(none, 0.5f).has_value());
    const std::array<float, 3> skipZero{0, 5, 5};
    EXPECT_EQ(WeightedPick(skipZero, 0.0f), 1);  // a weight of 0 never wins
}

namespace {

class Game : public ::testing::Test {
protected:
    engine::World world;
    GameManager& game = GameManager::I();
    DataManager& data = DataManager::I();
    float next = 0;

    void SetUp() override {
        ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigHeroData>(ConfigDataManager::kHeroDataPath));
        ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigGameMode>(ConfigDataManager::kGameModePath));
        ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigTalentData>(ConfigDataManager::kTalentDataPath));
        ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigFighter>(ConfigDataManager::kFighterPath));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // hero table that failed to load.
        ASSERT_NE(ConfigDataManager::configHeroData(), nullptr);
        data.Init(nullptr);
        // Reads next at the time of the draw and returns it until a test changes it, so a picker
        // that draws twice gets the same number twice.
        game.randomValue = [this] { return next; };
    }
    // A menu that can be shown (a bare view: the menu's own parts need the layout types).
    void RegisterBareMenu() {
        world.Service<engine::Resources>().RegisterTemplate(
            std::string(ViewManager::kViewRoot) + "/MenuView", [](engine::World& w) -> engine::GameObject& {
                auto& root = w.CreateObject("MenuView");
                root.AddComponent<View>();
                return root;
            });
    }
};

}  // namespace

TEST_F(Game, ANewPlayerMostlyDrawsTheFirstHero) {
    // 500 / 630 is about 0.7937: a draw of 0.7927 is still inside the first hero's share and
    // 0.7947 is just past it.
    next = 500.0f / 630.0f - 0.001f;
    EXPECT_EQ(game.RandomHero(), 0);
    next = 500.0f / 630.0f + 0.001f;
    EXPECT_EQ(game.RandomHero(), 1);
    game.SetPlayer(2);  // playing another hero: every hero 1/14
    next = 1.0f / 14.0f + 0.001f;
    EXPECT_EQ(game.RandomHero(), 1);
}

TEST_F(Game, PickersSkipWhatIsDone) {
    for (const auto& hero : ConfigDataManager::configHeroData()->records) hero.setUnlocked();
    next = 0.3f;
    // With every hero unlocked the answer is the last index; an even split over 14 heroes would
    // have given 4 at 0.3.
    EXPECT_EQ(game.RandomHeroUnlock(), 13);
    for (int i = 0; i <= 10; ++i) engine::PlayerPrefs::SetInt("combo.pack" + std::to_string(i), 1);
    engine::PlayerPrefs::SetInt("OnBuyPackRemoveAds", 1);
    engine::PlayerPrefs::SetInt("OnBuyPackGem", 1);
    EXPECT_EQ(game.RandomSalePack(), -1);
    // With one pack open again it is the only candidate, so 0.3 must land on it.
    engine::PlayerPrefs::SetInt("OnBuyPackGem", 0);
    EXPECT_EQ(game.RandomSalePack(), 1);
    next = 0.0f;
    EXPECT_EQ(game.RandomStoneEpic(), 0);
    next = 0.999f;
    EXPECT_EQ(game.RandomStoneCommon(), 2);
}

TEST_F(Game, TalentAtItsMaximumIsNeverDrawn) {
    const ConfigTalentData* table = ConfigDataManager::configTalentData();
    for (int t = 0; t < kTalentCount; ++t) {
        data.talentData.talents[static_cast<std::size_t>(t)].level = table->GetTalentMaxLevel(static_cast<ETalent>(t));
    }
    next = 0.2f;
    // Every talent is full by now, yet the picker still returns an index rather than -1 as
    // RandomSalePack does.
    EXPECT_EQ(game.RandomTalentID(), 8);
}

TEST_F(Game, StoryRewards) {
    // base 1500, per chapter 500, per level 200: level 3 of chapter 1 is level 18 overall.
    EXPECT_EQ(game.GetCoinReward(3, 1), 1500 + 500 + 18 * 200);
    data.SetCompletedLevel(3, 0, 1);
    // A completed level pays a tenth of its first reward: 5600 becomes 560.
    EXPECT_EQ(game.GetCoinReward(3, 1), 560);
    EXPECT_EQ(game.GetGemReward(4, 0), 5);
    EXPECT_EQ(game.GetGemReward(3, 0), 0);
    EXPECT_EQ(game.GetHeroReward(3, 1), 0);
    EXPECT_EQ(game.GetHeroReward(2, 1), 2);
    game.gameMode = GameMode::TOURNAMENT;
    EXPECT_TRUE(game.isLevelBoss(2));
    EXPECT_TRUE(game.isFinalBoss(2));
}

TEST_F(Game, OpponentAiLevels) {
    SelectMapView::SetMapSelected(9);
    game.SetDif(1);
    game.SetEnemyAI();
    EXPECT_EQ(game.enemyAILv, 9);  // 10 clamps to 9
    game.gameMode = GameMode::TOURNAMENT;
    const std::vector<std::pair<int, int>> rounds = {{0, 2}, {1, 4}, {2, 9}, {3, 9}, {4, 9}};
    game.enemyAILv = 9;
    for (auto [round, level] : rounds) {
        data.tournamentData.roundCurrent = round;
        EXPECT_EQ(game.GetEnemyAILevel(), level) << round;
    }
    // With 9 the level for round 4 could have come from either rule; 6 shows that it is the story
    // level.
    game.enemyAILv = 6;
    data.tournamentData.roundCurrent = 4;
    EXPECT_EQ(game.GetEnemyAILevel(), 6);  // after the final: the story level
    // The tutorial's level wins over both the round and the story level, and the flag is cleared
    // again afterwards.
    TutorialScene::SetTutorial(true);
    EXPECT_EQ(game.GetEnemyAILevel(), 3);
    TutorialScene::SetTutorial(false);
}

TEST_F(Game, SurvivalRewardGrowsWithOpponentsBeaten) {
    game.gameMode = GameMode::SURVIVAL;
    game.gameDifficult = GameDifficult::EASY;
    const ConfigGameModeRecord* row = ConfigDataManager::configGameMode()->GetRecord(
        TableKey(static_cast<std::int64_t>(ConfigGameModeRecord::Key(GameMode::SURVIVAL, GameDifficult::EASY))));
    ASSERT_NE(row, nullptr);
    // With a reward of 100 the cases give 0, 50, 200 and 800: one win pays half, and the cases for
    // 2 and 5 wins fit 2 * (beaten - 1) times the reward.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, row->reward / 2}, {2, row->reward * 2}, {5, row->reward * 8}};
    for (auto [beaten, expected] : cases) {
        game.arcadeLastEnemy.assign(static_cast<std::size_t>(beaten), 1);
        EXPECT_EQ(game.GetMareveReward(), expected) << beaten;
    }
}

TEST_F(Game, PendingViewOpensAtEveryMainSceneLoadAndItsParametersOnce) {
    struct Params : ViewParams {};
    RegisterBareMenu();
    (void)ViewManager::I();  // the views the hand-over asks for
    game.Init(nullptr);
    // No view is chosen in this test, so the menu seen below is what opens by default.
    game.viewParams = std::make_shared<Params>();
    // The parameters set above must survive this load, since the main scene below still receives
    // them.
    game.OnLevelFinishedLoading({SceneIndex::Battle, "Battle", 3}, engine::LoadSceneMode::Single);
    EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::None);  // other scenes: nothing
    game.OnLevelFinishedLoading({SceneIndex::MainScene, "MainScene", 4}, engine::LoadSceneMode::Single);
    EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::MenuView);
    EXPECT_NE(ViewManager::I().CurrentParams(), nullptr);
    game.OnLevelFinishedLoading({SceneIndex::MainScene, "MainScene", 5}, engine::LoadSceneMode::Single);
    EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::MenuView);
    EXPECT_EQ(ViewManager::I().CurrentParams(), nullptr);
}

// A pending view that is not built yet must not leave the fresh main scene
// without a screen: the menu opens in its place.
TEST_F(Game, APendingViewThatCannotBeShownOpensTheMenuInstead) {
    RegisterBareMenu();
    (void)ViewManager::I();  // the views the hand-over asks for
    game.Init(nullptr);
    // Only the menu has a template registered, so this view cannot be created when the scene
    // loads.
    game.ClearToMenu(ViewIndex::IAPShopView, nullptr);
    engine::LogCapture log;
    game.OnLevelFinishedLoading({SceneIndex::MainScene, "MainScene", 4}, engine::LoadSceneMode::Single);
    EXPECT_TRUE(log.Contains("[ViewManager] Not found IAPShopView"));
    EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::MenuView);
}
