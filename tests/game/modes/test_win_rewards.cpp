/*
 * Checks what a won fight pays and records, from the plain rules up to a win cut short by a killed
 * process. A typical test selects a level, calls Open with the fight's time and remaining health,
 * then takes the multiplier, counts stars or claims, and compares the popup, the recorded payments
 * and DataManager. Open takes the selection as the level just won and then moves it on, so the
 * selection is set again before each further popup. Difficulty, tutorial flag and win counter
 * outlive a popup and are reset between tests. The closing tests pay into the real save and
 * compare it with what the menu credits from the cached win.
 */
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
#include "game/rewards/CardItem.h"
#include "game/rewards/RewardParams.h"
#include "game/ui/MenuView.h"
#include "tests/support/TempDir.h"

using namespace game;

namespace {

class Win : public ::testing::Test {
protected:
    // Members are built in declaration order, so the World exists before the two references below
    // call I(). The test framework makes a new fixture, and so a new World, for each test.
    engine::World world;
    GameManager& game = GameManager::I();
    DataManager& data = DataManager::I();
    // Payments pile up over the popups of one test, so a Sum is the total so far. RewardTable
    // clears both lists before each row.
    std::vector<int> coinsPaid;
    std::vector<int> gemsPaid;

    void SetUp() override {
        ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigHeroData>(ConfigDataManager::kHeroDataPath));
        ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigTalentData>(ConfigDataManager::kTalentDataPath));
        data.Init(nullptr);
        game.SetDif(0);
        // A constant draw makes anything picked at random repeatable from run to run.
        game.randomValue = [] { return 0.0f; };
        TutorialScene::SetTutorial(false);
        // The counter is static and would otherwise carry wins over from the test before, changing
        // the multiplier that the next popup offers.
        WinRewards::countWin = 0;
    }

    // Diverts the payments into the two lists and fixes the hero at 3, so that a test can name the
    // hero whose fragments grow. The lambdas hold this fixture's pointer, so the hooks must not
    // outlive it. Tests that compare the saved balance call Open without these hooks.
    WinRewards::Hooks Recording() {
        WinRewards::Hooks hooks;
        hooks.payCoins = [this](int v) { coinsPaid.push_back(v); };
        hooks.payGems = [this](int v) { gemsPaid.push_back(v); };
        hooks.pickHero = [] { return 3; };
        return hooks;
    }

    // Sums over the whole roster, for checks where it does not matter which hero the cards belong
    // to.
    int FragmentsHeld() {
        int n = 0;
        for (int hero = 0; hero < kHeroCount; ++hero) n += data.GetFragment(hero);
        return n;
    }
    static int Sum(const std::vector<int>& v) {
        int s = 0;
        for (int x : v) s += x;
        return s;
    }

    // Must come before Open, which reads this pair as the level just won.
    void Select(int level, int map) {
        SelectMapView::SetLevelSelected(level);
        SelectMapView::SetMapSelected(map);
    }
};

}  // namespace

TEST(WinRules, SelectionAdvanceAtTheEndOfChapters) {
    // The back flag follows from winning level 14, not from the chapter changing: 14/9 on easy and
    // 14/8 on hard keep their chapter and still go back to the world map.
    struct Case {
        int level, map, dif;
        int nextLevel, nextMap;
        bool back;
    };
    const std::vector<Case> cases = {
        {13, 8, 0, 14, 8, false}, {14, 8, 0, 0, 9, true},   // easy moves to the next chapter
        {13, 9, 0, 14, 9, false}, {14, 9, 0, 14, 9, true},  // ...but never past the last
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

// The arguments are time, health left, full health and the tutorial flag. The first star comes
// with the win in each case here, the second needs a time strictly below 180, and the third needs
// more than half the health. The tutorial lifts the time limit but not the health rule, so 400
// seconds with 1 health of 100 still misses the third star.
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

// Opens one popup per row, checks the shown and paid amounts, then watches the video and checks
// the total. Level 4/0 is expected to pay as a first win in two rows on the same data, so neither
// Open nor the video may mark a level completed; here that is left to Claim, which the loop does
// not call.
TEST_F(Win, RewardTable) {
    struct Case {
        int level, map;
        bool completed;
        int wins;  // this one included
        int patrolLevel;
        bool tutorial;
        int coins, gems, fragments;
        const char* label;
        // What the video adds on top of the amount already paid, that is the shown amount times
        // the multiplier less one: 950 at X5 adds 950 x 4 = 3800.
        int extraCoins, extraGems;
    };
    // The 200-coin factor is the level's place in the whole campaign, with 15 levels to a chapter:
    // level 5 of map 2 is 2 x 15 + 5 = 35. A level already completed pays a tenth, so 9/1 gives
    // (1500 + 500 + 24 x 200) / 10 = 680.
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
        // Set for each row, so the level 9 of the patrol row does not raise the coins of the rows
        // after it.
        data.talentData.talents[static_cast<std::size_t>(ETalent::PATROL_EARNINGS)].level = c.patrolLevel;
        if (c.completed) data.SetCompletedLevel(c.level, 0, c.map);
        TutorialScene::SetTutorial(c.tutorial);
        Select(c.level, c.map);
        // Open counts the win being shown, so the counter starts one lower: a row with wins 3
        // starts at 2 and gets the X3 label.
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
        // A watched video restarts the count towards X3, whichever multiplier was offered.
        EXPECT_EQ(WinRewards::countWin, 0) << name;
    }
    TutorialScene::SetTutorial(false);
}

// Guards the order inside Open: the selection moves to level 6, but the reward must come from the
// level kept in the popup. Computed from the moved selection, the coins would be 9700 instead of
// 9500.
TEST_F(Win, WorkedExampleRewardsTheLevelWonNotTheNextOne) {
    Select(5, 2);
    WinRewards win;
    win.Open(60.0f, 100, 100, Recording());
    EXPECT_EQ(SelectMapView::LevelSelected(), 6);  // the selection has moved on...
    EXPECT_EQ(win.LevelCurrent(), 5);
    EXPECT_EQ(win.shown().coins, 9500);  // ...the reward is still level 5's
    EXPECT_EQ(win.shown().hero, 3);
    // A video result counts only after BeginX2 has succeeded, so a stray callback cannot pay the
    // extra share.
    win.OnVideoResult(true);  // no video was asked for: nothing happens
    EXPECT_EQ(Sum(coinsPaid), 9500);
    EXPECT_EQ(data.GetFragment(3), 2);  // the first win's card is credited with the win
    ASSERT_TRUE(win.BeginX2());
    win.OnVideoResult(true);
    EXPECT_EQ(win.shown().coins, 19000);
    EXPECT_EQ(win.shown().fragments, 4);
    EXPECT_EQ(data.GetFragment(3), 4);  // and the video's share with the video
}

TEST_F(Win, LastLevelOfAChapterMovesTheTargetsOnEasyOnly) {
    // Puts the campaign's own targets on the level about to be won. They are stored apart from the
    // selection, and both have to move.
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
        // The arguments are level, difficulty and map: the first level of chapter 4 is now open.
        EXPECT_EQ(data.OnGetUnlockLevel(0, 0, 4), 1);
        EXPECT_EQ(win.shown().coins, 14800);
    }
    game.SetDif(1);
    data.SetMapHardCurrent(3);
    // The hard target starts one level behind the win, so it has room to move to 14 and must then
    // stop there instead of passing to chapter 4.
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

// The choice goes from open to waiting for the video, and from there either back to open when the
// video is not finished, or to closed once it has paid. No-thanks closes it too. Both BeginX2 and
// NoThanks return false outside the open state.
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
    // The first popup's Open moved the selection to level 6, so it is put back to show the same
    // win again.
    Select(5, 2);
    other.Open(60.0f, 100, 100, Recording());
    EXPECT_TRUE(other.NoThanks());
    EXPECT_FALSE(other.NoThanks());
    EXPECT_FALSE(other.BeginX2());
}

// Starting from 13 with star 0 already owned, star 0 adds nothing, star 1 makes 14 and star 2
// makes 15, which grants the chest and sets the count back to 0. CountStar returns whether the
// star was newly counted and fills the chest pointer on the fifteenth.
TEST_F(Win, StarChestCountsOnlyNewStarsAndOpensAtFifteen) {
    data.SetStarLevel(5, 0, 2, 0);  // star 0 earned in an earlier win
    data.SetStarReward(13);
    Select(5, 2);
    WinRewards win;
    win.Open(60.0f, 100, 100, Recording());
    std::shared_ptr<RewardParams> chest;
    EXPECT_FALSE(win.CountStar(0, &chest));
    EXPECT_EQ(chest, nullptr);
    EXPECT_EQ(data.StarReward(), 13);
    EXPECT_TRUE(win.CountStar(1, &chest));
    EXPECT_EQ(chest, nullptr);
    EXPECT_EQ(data.GetStarLevel(5, 0, 2, 1), 1);  // marked as soon as it is counted
    EXPECT_FALSE(win.CountStar(1));               // so it cannot count twice
    // Taken after Open, which has already credited the win's own two fragments, so the difference
    // measured below comes from the chest alone.
    const int fragments = FragmentsHeld();
    EXPECT_TRUE(win.CountStar(2, &chest));
    // The fifteenth star grants the chest with it: cards credited, count restarted, one save.
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->credited);
    ASSERT_EQ(chest->listData.size(), 5u);
    // The chest mixes card types, and a hero card's value is its number of fragments. The other
    // cards must be left out of the sum.
    int cardFragments = 0;
    for (const auto& card : chest->listData)
        if (card.itemType == reward::CardItem::ItemType::HERO) cardFragments += card.value;
    EXPECT_EQ(FragmentsHeld(), fragments + cardFragments);
    EXPECT_EQ(data.StarReward(), 0);
    EXPECT_EQ(data.GetStarLevel(5, 0, 2, 2), 1);
}

// 200 seconds misses the time star and 10 health of 100 misses the health star. CountStar returns
// false for an unearned star and leaves the chest count alone.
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
    // The selection already points at level 6 when Claim runs, so this shows that Claim writes the
    // level that was won.
    EXPECT_FALSE(data.GetCompletedLevel(6, 0, 2));
    EXPECT_EQ(data.GetStarLevel(5, 0, 2, 0), 1);
    EXPECT_EQ(data.GetStarLevel(5, 0, 2, 1), 1);
    EXPECT_EQ(data.GetStarLevel(5, 0, 2, 2), 0);
    EXPECT_EQ(data.StarReward(), 2);  // stars not yet flown count toward the chest
    EXPECT_FALSE(data.GetCacheLevelWin().isWin);
    EXPECT_FALSE(win.isShowRate());  // level 5 is not a boss
}

TEST_F(Win, TutorialFightWritesNoProgress) {
    TutorialScene::SetTutorial(true);
    // The tutorial has no level selected. Open must leave the -1 pair as it is, while the popup
    // itself reports level 0 of map 0.
    Select(-1, -1);
    WinRewards win;
    win.Open(300.0f, 100, 100, Recording());
    EXPECT_EQ(SelectMapView::LevelSelected(), -1);
    EXPECT_EQ(SelectMapView::MapSelected(), -1);
    EXPECT_EQ(win.LevelCurrent(), 0);
    EXPECT_EQ(win.MapCurrent(), 0);
    EXPECT_FALSE(win.isShowRate());
    // The star still counts for the popup, yet the checks after Claim show that nothing of it is
    // stored. The coins and gems of the tutorial are paid all the same.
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
    // The stored rating counter can hold the prompt back: at 12, the same boss win no longer asks.
    data.saveData.ratingCounter_ = 12;
    Select(9, 1);
    WinRewards late;
    late.Open(60.0f, 100, 100, Recording());
    EXPECT_FALSE(late.isShowRate());
}

// The sale counter lives in the preferences and so spans popups. Five wins bring it to 5 without
// an offer. The sixth reaches 6, but the rating prompt takes precedence and the count is kept, so
// the next ordinary win takes the offer and sets it back to 0.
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

namespace {

// The state a win leaves for the campaign, as the next launch reads it.
struct Outcome {
    int coins = 0;
    int gems = 0;
    int fragments = 0;
    int starReward = 0;
    std::array<int, 3> starFlags{};
    bool completed = false;
    int mapTarget = 0;
    int levelTarget = 0;
    int unlockedNext = 0;
    bool pending = false;
    // Compares every field, so a field added to Outcome joins the checks by itself. It should then
    // also be filled in Read and printed below.
    bool operator==(const Outcome&) const = default;
};

// Lets the test framework print both outcomes in words when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "coins " << o.coins << " gems " << o.gems << " fragments " << o.fragments << " stars "
               << o.starFlags[0] << o.starFlags[1] << o.starFlags[2] << " chest count " << o.starReward
               << " completed " << o.completed << " target " << o.mapTarget << "/" << o.levelTarget << " next unlocked "
               << o.unlockedNext << " pending " << o.pending;
}

// Reads the easy track through the DataManager singleton. The next level is taken as level + 1 in
// the same chapter, so this suits levels below 14.
Outcome Read(int level, int map) {
    DataManager& data = DataManager::I();
    Outcome o;
    o.coins = data.marev();
    o.gems = data.diamond();
    for (int hero = 0; hero < kHeroCount; ++hero) o.fragments += data.GetFragment(hero);
    o.starReward = data.StarReward();
    for (int i = 0; i < 3; ++i) o.starFlags[static_cast<std::size_t>(i)] = data.GetStarLevel(level, 0, map, i);
    o.completed = data.GetCompletedLevel(level, 0, map);
    o.mapTarget = data.MapCurrent();
    o.levelTarget = data.LevelCurrent();
    o.unlockedNext = data.OnGetUnlockLevel(level + 1, 0, map);
    o.pending = data.GetCacheLevelWin().isWin;
    return o;
}

// One launch of the game on a data folder: its World over the folder's store.
struct Launch {
    // The world member is built before this body runs. The store is installed in it before Init,
    // so that Init loads the data of this folder.
    explicit Launch(const std::filesystem::path& db) {
        engine::InstallPreferences(world, engine::PreferenceStore::OpenFile(db));
        ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigHeroData>(ConfigDataManager::kHeroDataPath));
        ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigTalentData>(ConfigDataManager::kTalentDataPath));
        DataManager::I().Init(nullptr);
        GameManager::I().SetDif(0);
        GameManager::I().randomValue = [] { return 0.0f; };
    }
    engine::World world;
};

class WinRelaunch : public ::testing::Test {
protected:
    void SetUp() override { WinRewards::countWin = 0; }
    testsupport::TempDir dir{"brawl-win-relaunch"};
    // Initialised from dir, so it has to stay declared after it.
    std::filesystem::path live = dir / "live" / "prefs.db";

    // What a kill leaves at this moment: the files as last committed (the
    // database and its write-ahead log), read by the next launch's menu.
    Outcome KilledNowThenRelaunched(const std::string& name, int level, int map) {
        // Each call needs a name of its own, because copy_file fails when the target already
        // exists. Working on a copy also keeps the menu's crediting out of the live store.
        const std::filesystem::path folder = dir / name;
        std::filesystem::create_directories(folder);
        // Recent commits may still be in the log rather than in the database file, so both are
        // copied. The log may not exist, hence the check before copying.
        for (const char* suffix : {"", "-wal"}) {
            std::filesystem::path from = live;
            from += suffix;
            std::filesystem::path to = folder / "prefs.db";
            to += suffix;
            if (std::filesystem::exists(from)) std::filesystem::copy_file(from, to);
        }
        Launch next(folder / "prefs.db");
        // The menu credits a win still pending in the copied store, and Read then takes the result
        // while the new launch is alive.
        MenuView::CheckWinCache();
        return Read(level, map);
    }
};

}  // namespace

// A boss win (chapter 0, level 4: 2300 coins, 5 gems, 2 fragments, all three
// stars) killed at each moment from the fight's end to the popup's end: the
// next launch always has every reward once, the video's share when it was
// watched, and the stars, the completion and the track moved on.
TEST_F(WinRelaunch, AKillAtAnyStepOfTheWinPopupLosesNothingAndPaysNothingTwice) {
    Launch game(live);
    TutorialScene::SetTutorial(false);
    DataManager& data = DataManager::I();
    // The expected states are built as differences from this snapshot, so they do not depend on
    // what a new save starts with. Its pending flag carries over too: after each relaunch no win
    // may be left waiting.
    const Outcome start = Read(4, 0);
    Outcome full = start;
    full.coins += 2300;
    full.gems += 5;
    full.fragments += 2;
    full.starFlags = {1, 1, 1};
    full.starReward = 3;
    full.completed = true;
    full.levelTarget = 5;
    full.unlockedNext = 1;
    // The video doubles the coins, gems and fragments. Stars, chest count, completion and targets
    // stay as after a single win.
    Outcome doubled = full;
    doubled.coins += 2300;
    doubled.gems += 5;
    doubled.fragments += 2;

    EXPECT_EQ(KilledNowThenRelaunched("before the fight ended", 4, 0), start);
    WinCache won;
    won.level = 4;
    won.isWin = true;
    won.isStars = {true, true, true};
    data.CacheLevelWin(won);  // the fight's end
    EXPECT_EQ(KilledNowThenRelaunched("fight won, no popup yet", 4, 0), full);

    SelectMapView::SetLevelSelected(4);
    SelectMapView::SetMapSelected(0);
    WinRewards win;
    // No recording hooks here, so the payments reach the saved balance that Read compares.
    win.Open(60.0f, 100, 100);
    EXPECT_EQ(KilledNowThenRelaunched("before the choice", 4, 0), full);
    ASSERT_TRUE(win.BeginX2());
    EXPECT_EQ(KilledNowThenRelaunched("during the video", 4, 0), full);
    win.OnVideoResult(true);
    // The video's share has to be on disk by the time OnVideoResult returns, and the pending win
    // must not pay the first share again.
    EXPECT_EQ(KilledNowThenRelaunched("after the video", 4, 0), doubled);
    EXPECT_TRUE(win.CountStar(0));
    // One star is already counted while the win is still pending. The relaunch adds the other two,
    // so the chest count ends at 3 and not 4.
    EXPECT_EQ(KilledNowThenRelaunched("one star flown", 4, 0), doubled);
    win.Claim();
    EXPECT_EQ(KilledNowThenRelaunched("popup gone", 4, 0), doubled);
    EXPECT_EQ(Read(4, 0), doubled);
}

// The menu's pending win and the popup apply one rule: the same win leaves the
// same campaign whichever of them credits it, on both tracks and at a
// chapter's end.
TEST_F(Win, APendingWinIsCreditedByTheMenuAsThePopupCreditsIt) {
    struct Case {
        int level, map, dif;
    };
    // A boss inside a chapter, a chapter's end and the campaign's last level on easy, then an
    // ordinary level and a chapter's end on hard.
    const std::vector<Case> cases = {{4, 0, 0}, {14, 3, 0}, {14, 9, 0}, {6, 2, 1}, {14, 3, 1}};
    // Flattens the campaign into numbers in a fixed order, so that two runs can be compared as a
    // whole. The unlock flag is read at the level NextSelection names, which at 14/3 on easy is
    // level 0 of map 4.
    auto campaign = [this](const Case& c) {
        std::vector<int> keys = {data.marev(),          data.diamond(),          FragmentsHeld(),
                                 data.StarReward(),     data.MapCurrent(),       data.LevelCurrent(),
                                 data.MapHardCurrent(), data.LevelHardCurrent(), data.GetCompletedLevel(c.level, c.dif, c.map)};
        for (int i = 0; i < 3; ++i) keys.push_back(data.GetStarLevel(c.level, c.dif, c.map, i));
        const WinRewards::Advance next = WinRewards::NextSelection(c.level, c.map, c.dif);
        keys.push_back(data.OnGetUnlockLevel(next.level, c.dif, next.map));
        return keys;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.map) + "/" + std::to_string(c.dif));
        std::vector<std::vector<int>> results;
        for (bool byMenu : {false, true}) {
            // Both ways of crediting must start from the same empty save, or the second would find
            // the level already completed by the first.
            engine::PlayerPrefs::DeleteAll();
            data.Init(nullptr);
            game.SetDif(c.dif);
            // The targets of both tracks are set to the level won, so moving the wrong track would
            // show in the comparison of the two ways.
            data.SetMapCurrent(c.map);
            data.SetLevelCurrent(c.level);
            data.SetMapHardCurrent(c.map);
            data.SetLevelHardCurrent(c.level);
            WinCache won;
            won.level = c.level;
            won.map = c.map;
            won.dif = c.dif;
            won.isWin = true;
            // Has to agree with the popup's arguments below, since the menu takes the stars from
            // this record and the popup works them out: 200 seconds at full health gives the same
            // true, false, true.
            won.isStars = {true, false, true};
            data.CacheLevelWin(won);
            if (byMenu) {
                MenuView::CheckWinCache();
            } else {
                Select(c.level, c.map);
                WinRewards win;
                win.Open(200.0f, 100, 100);  // slow: star 1 missed, as in the record
                win.Claim();
            }
            EXPECT_FALSE(data.GetCacheLevelWin().isWin);
            results.push_back(campaign(c));
        }
        // Index 0 is the popup's result and index 1 the menu's. This proves that they agree; the
        // amounts themselves are checked in the tests above.
        EXPECT_EQ(results[0], results[1]);
    }
    game.SetDif(0);
}
