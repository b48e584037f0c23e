#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/battle/TutorialScene.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/modes/SelectMapView.h"
#include "game/modes/WinRewards.h"

using namespace game;

namespace {

class Win : public ::testing::Test {
protected:
    engine::World world;
    GameManager& game = GameManager::I();
    DataManager& data = DataManager::I();
    std::vector<int> coinsPaid;
    std::vector<int> gemsPaid;

    void SetUp() override {
        ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigHeroData>(ConfigDataManager::kHeroDataPath));
        ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigTalentData>(ConfigDataManager::kTalentDataPath));
        data.Init(nullptr);
        game.SetDif(0);
        game.randomValue = [] { return 0.0f; };
        TutorialScene::SetTutorial(false);
        WinRewards::countWin = 0;
    }

    WinRewards::Hooks Recording() {
        WinRewards::Hooks hooks;
        hooks.payCoins = [this](int v) { coinsPaid.push_back(v); };
        hooks.payGems = [this](int v) { gemsPaid.push_back(v); };
        hooks.pickHero = [] { return 3; };
        return hooks;
    }

    static int Sum(const std::vector<int>& v) {
        int s = 0;
        for (int x : v) s += x;
        return s;
    }

    void Select(int level, int map) {
        SelectMapView::SetLevelSelected(level);
        SelectMapView::SetMapSelected(map);
    }
};

}  // namespace

TEST(WinRules, SelectionAdvanceAtTheEndOfChapters) {
    struct Case {
        int level, map, dif;
        int nextLevel, nextMap;
        bool back;
    };
    const std::vector<Case> cases = {
        {13, 8, 0, 14, 8, false}, {14, 8, 0, 0, 9, true},   // easy moves to the next chapter
        {13, 9, 0, 14, 9, false}, {14, 9, 0, 0, 10, true},  // ...and past the last: finished
        {13, 8, 1, 14, 8, false}, {14, 8, 1, 14, 8, true},  // hard stays on its chapter
        {13, 9, 1, 14, 9, false}, {14, 9, 1, 14, 9, true},
        {5, 2, 0, 6, 2, false},   {14, 3, 0, 0, 4, true},
    };
    for (const Case& c : cases) {
        const auto next = WinRewards::NextSelection(c.level, c.map, c.dif);
        EXPECT_EQ(next.level, c.nextLevel) << c.level << "/" << c.map << "/" << c.dif;
        EXPECT_EQ(next.map, c.nextMap) << c.level << "/" << c.map << "/" << c.dif;
        EXPECT_EQ(next.backToWorldMap, c.back) << c.level << "/" << c.map << "/" << c.dif;
    }
}

TEST(WinRules, StarsForTimeAndHealth) {
    using S = std::array<bool, 3>;
    EXPECT_EQ(WinRewards::Stars(179.9f, 100, 100, false), (S{true, true, true}));
    EXPECT_EQ(WinRewards::Stars(180.0f, 100, 100, false), (S{true, false, true}));
    EXPECT_EQ(WinRewards::Stars(10.0f, 50, 100, false), (S{true, true, false}));  // exactly half is not enough
    EXPECT_EQ(WinRewards::Stars(10.0f, 51, 100, false), (S{true, true, true}));
    EXPECT_EQ(WinRewards::Stars(10.0f, 50, 101, false), (S{true, true, false}));  // half of 101 is 50
    EXPECT_EQ(WinRewards::Stars(10.0f, 51, 101, false), (S{true, true, true}));
    EXPECT_EQ(WinRewards::Stars(400.0f, 1, 100, true), (S{true, true, false}));  // the tutorial is always fast
}

TEST_F(Win, RewardTable) {
    struct Case {
        int level, map;
        bool completed;
        int wins;  // this one included
        int patrolLevel;
        bool tutorial;
        int coins, gems, fragments;
        const char* label;
        int extraCoins, extraGems;
    };
    const std::vector<Case> cases = {
        // 1500 + 2 x 500 + 35 x 200
        {5, 2, false, 1, -1, false, 9500, 0, 2, "X2", 9500, 0},
        {5, 2, true, 1, -1, false, 950, 0, 0, "X5", 3800, 0},
        {4, 0, false, 1, -1, false, 2300, 5, 2, "X2", 2300, 5},   // a first boss win pays gems
        {4, 0, false, 3, -1, false, 2300, 5, 2, "X3", 4600, 10},  // the third win since a video
        {9, 1, true, 3, -1, false, 680, 0, 0, "X5", 2720, 0},     // a boss already beaten pays no gems
        {14, 3, false, 2, -1, false, 14800, 5, 2, "X2", 14800, 5},
        {6, 2, false, 1, 9, false, 9700 + 2910, 0, 2, "X2", 12610, 0},  // patrol earnings 0.3
        {0, 0, false, 1, -1, true, 1500, 10, 2, "X2", 1500, 10},
        {0, 0, false, 4, -1, true, 1500, 10, 2, "X2", 1500, 10},  // the tutorial keeps X2
    };
    for (const Case& c : cases) {
        WinRewards::countWin = 0;
        coinsPaid.clear();
        gemsPaid.clear();
        const std::string name = std::to_string(c.level) + "/" + std::to_string(c.map) + " wins " +
                                 std::to_string(c.wins) + (c.tutorial ? " tutorial" : "");
        data.talentData.talents[static_cast<std::size_t>(ETalent::PATROL_EARNINGS)].level = c.patrolLevel;
        if (c.completed) data.SetCompletedLevel(c.level, 0, c.map);
        TutorialScene::SetTutorial(c.tutorial);
        Select(c.level, c.map);
        WinRewards::countWin = c.wins - 1;
        WinRewards win;
        win.Open(60.0f, 100, 100, Recording());
        EXPECT_EQ(win.shown().coins, c.coins) << name;
        EXPECT_EQ(win.shown().gems, c.gems) << name;
        EXPECT_EQ(win.shown().fragments, c.fragments) << name;
        EXPECT_STREQ(WinRewards::Label(win.shown().multiplier), c.label) << name;
        EXPECT_EQ(Sum(coinsPaid), c.coins) << name;
        EXPECT_EQ(Sum(gemsPaid), c.gems) << name;
        ASSERT_TRUE(win.BeginX2()) << name;
        win.OnVideoResult(true);
        EXPECT_EQ(Sum(coinsPaid), c.coins + c.extraCoins) << name;
        EXPECT_EQ(Sum(gemsPaid), c.gems + c.extraGems) << name;
        EXPECT_EQ(WinRewards::countWin, 0) << name;
    }
    TutorialScene::SetTutorial(false);
}

TEST_F(Win, WorkedExampleRewardsTheLevelWonNotTheNextOne) {
    Select(5, 2);
    WinRewards win;
    win.Open(60.0f, 100, 100, Recording());
    EXPECT_EQ(SelectMapView::LevelSelected(), 6);  // the selection has moved on...
    EXPECT_EQ(win.LevelCurrent(), 5);
    EXPECT_EQ(win.shown().coins, 9500);  // ...the reward is still level 5's
    EXPECT_EQ(win.shown().hero, 3);
    win.OnVideoResult(true);  // no video was asked for: nothing happens
    EXPECT_EQ(Sum(coinsPaid), 9500);
    ASSERT_TRUE(win.BeginX2());
    win.OnVideoResult(true);
    EXPECT_EQ(win.shown().coins, 19000);
    EXPECT_EQ(win.shown().fragments, 4);
}

TEST_F(Win, LastLevelOfAChapterMovesTheTargetsOnEasyOnly) {
    data.SetMapCurrent(3);
    data.SetLevelCurrent(14);
    Select(14, 3);
    {
        WinRewards win;
        win.Open(60.0f, 100, 100, Recording());
        EXPECT_TRUE(win.isBackToWorldMap());
        EXPECT_EQ(SelectMapView::MapSelected(), 4);
        EXPECT_EQ(SelectMapView::LevelSelected(), 0);
        EXPECT_EQ(data.MapCurrent(), 4);
        EXPECT_EQ(data.LevelCurrent(), 0);
        EXPECT_EQ(data.OnGetUnlockLevel(0, 0, 4), 1);
        EXPECT_EQ(win.shown().coins, 14800);
    }
    game.SetDif(1);
    data.SetMapHardCurrent(3);
    data.SetLevelHardCurrent(13);
    Select(14, 3);
    WinRewards hard;
    hard.Open(60.0f, 100, 100, Recording());
    EXPECT_TRUE(hard.isBackToWorldMap());
    EXPECT_EQ(SelectMapView::MapSelected(), 3);
    EXPECT_EQ(SelectMapView::LevelSelected(), 14);
    EXPECT_EQ(data.MapHardCurrent(), 3);
    EXPECT_EQ(data.LevelHardCurrent(), 14);
    EXPECT_EQ(data.MapCurrent(), 4);  // the easy track is left alone
}

TEST_F(Win, MultiplierAndNoThanksOncePerShowingAndNotDuringAVideo) {
    Select(5, 2);
    WinRewards win;
    win.Open(60.0f, 100, 100, Recording());
    ASSERT_TRUE(win.BeginX2());
    EXPECT_FALSE(win.BeginX2());   // a second tap while the video runs
    EXPECT_FALSE(win.NoThanks());  // no-thanks waits for the video too
    win.OnVideoResult(false);      // not watched to the end: nothing paid, the choice is open again
    EXPECT_EQ(Sum(coinsPaid), 9500);
    EXPECT_TRUE(win.CanChoose());
    ASSERT_TRUE(win.BeginX2());
    win.OnVideoResult(true);
    win.OnVideoResult(true);  // a repeated answer pays nothing more
    EXPECT_EQ(Sum(coinsPaid), 19000);
    EXPECT_FALSE(win.BeginX2());
    EXPECT_FALSE(win.NoThanks());

    WinRewards other;
    Select(5, 2);
    other.Open(60.0f, 100, 100, Recording());
    EXPECT_TRUE(other.NoThanks());
    EXPECT_FALSE(other.NoThanks());
    EXPECT_FALSE(other.BeginX2());
}

TEST_F(Win, StarChestCountsOnlyNewStarsAndOpensAtFifteen) {
    data.SetStarLevel(5, 0, 2, 0);  // star 0 earned in an earlier win
    data.SetStarReward(13);
    Select(5, 2);
    WinRewards win;
    win.Open(60.0f, 100, 100, Recording());
    bool full = true;
    EXPECT_FALSE(win.CountStar(0, &full));
    EXPECT_FALSE(full);
    EXPECT_EQ(data.StarReward(), 13);
    EXPECT_TRUE(win.CountStar(1, &full));
    EXPECT_FALSE(full);
    EXPECT_EQ(data.GetStarLevel(5, 0, 2, 1), 1);  // marked as soon as it is counted
    EXPECT_FALSE(win.CountStar(1));               // so it cannot count twice
    EXPECT_TRUE(win.CountStar(2, &full));
    EXPECT_TRUE(full);
    EXPECT_EQ(data.StarReward(), 15);
    WinRewards::StarChestOpened();
    EXPECT_EQ(data.StarReward(), 0);
}

TEST_F(Win, SlowWoundedWinCountsOneStar) {
    Select(2, 0);
    WinRewards win;
    win.Open(200.0f, 10, 100, Recording());
    EXPECT_TRUE(win.CountStar(0));
    EXPECT_FALSE(win.CountStar(1));
    EXPECT_FALSE(win.CountStar(2));
    EXPECT_EQ(data.StarReward(), 1);
}

TEST_F(Win, ClaimSavesTheWonLevelOnceAndClearsThePendingWin) {
    WinCache pending;
    pending.level = 5;
    pending.map = 2;
    pending.isWin = true;
    data.CacheLevelWin(pending);
    Select(5, 2);
    WinRewards win;
    win.Open(60.0f, 10, 100, Recording());
    win.Claim();
    EXPECT_TRUE(data.GetCompletedLevel(5, 0, 2));
    EXPECT_FALSE(data.GetCompletedLevel(6, 0, 2));
    EXPECT_EQ(data.GetStarLevel(5, 0, 2, 0), 1);
    EXPECT_EQ(data.GetStarLevel(5, 0, 2, 1), 1);
    EXPECT_EQ(data.GetStarLevel(5, 0, 2, 2), 0);
    EXPECT_FALSE(data.GetCacheLevelWin().isWin);
    EXPECT_FALSE(win.isShowRate());  // level 5 is not a boss
}

TEST_F(Win, TutorialFightWritesNoProgress) {
    TutorialScene::SetTutorial(true);
    Select(-1, -1);
    WinRewards win;
    win.Open(300.0f, 100, 100, Recording());
    EXPECT_EQ(SelectMapView::LevelSelected(), -1);
    EXPECT_EQ(SelectMapView::MapSelected(), -1);
    EXPECT_EQ(win.LevelCurrent(), 0);
    EXPECT_EQ(win.MapCurrent(), 0);
    EXPECT_FALSE(win.isShowRate());
    EXPECT_TRUE(win.CountStar(0));
    win.Claim();
    EXPECT_FALSE(data.GetCompletedLevel(0, 0, 0));
    EXPECT_EQ(data.GetStarLevel(0, 0, 0, 0), 0);
    EXPECT_EQ(data.MapCurrent(), 0);
    EXPECT_EQ(data.LevelCurrent(), 0);
    EXPECT_EQ(data.OnGetUnlockLevel(1, 0, 0), 0);
    EXPECT_EQ(Sum(coinsPaid), 1500);
    EXPECT_EQ(Sum(gemsPaid), 10);
    TutorialScene::SetTutorial(false);
}

TEST_F(Win, RatingPromptAfterABossWin) {
    Select(9, 1);
    WinRewards win;
    win.Open(60.0f, 100, 100, Recording());
    EXPECT_TRUE(win.isShowRate());
    data.saveData.ratingCounter_ = 12;
    Select(9, 1);
    WinRewards late;
    late.Open(60.0f, 100, 100, Recording());
    EXPECT_FALSE(late.isShowRate());
}

TEST_F(Win, SixthWinSinceTheLastOfferOpensASaleUnlessTheRatingComes) {
    for (int i = 1; i <= 5; ++i) {
        Select(5, 2);
        WinRewards win;
        win.Open(60.0f, 100, 100, Recording());
        EXPECT_FALSE(win.TakeSaleOffer()) << i;
    }
    Select(9, 1);  // a boss win brings the rating prompt instead
    WinRewards boss;
    boss.Open(60.0f, 100, 100, Recording());
    ASSERT_TRUE(boss.isShowRate());
    EXPECT_FALSE(boss.TakeSaleOffer());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(WinRewards::kSaleCounterKey), 6);
    Select(5, 2);
    WinRewards win;
    win.Open(60.0f, 100, 100, Recording());
    EXPECT_TRUE(win.TakeSaleOffer());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(WinRewards::kSaleCounterKey), 0);
}
