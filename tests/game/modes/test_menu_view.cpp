// The main menu: what its set-up does with the stored state, the pending
// story win, the sale offers over the walk-ins, the badges and the back key.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/core/ConfigDailyMission.h"
#include "game/core/CurrentUser.h"
#include "game/core/GameManager.h"
#include "game/core/TrueTime.h"
#include "game/modes/DailyTaskPanel.h"
#include "game/modes/MenuView.h"
#include "game/ui/UI2DManager.h"
#include "tests/game/ui/ScreensFixture.h"

using namespace game;
using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;
using TypeMission = ConfigDailyMissionRecord::TypeMission;

namespace {

constexpr ViewIndex M = ViewIndex::MenuView, S = ViewIndex::ShopView;

// Fixture for the menu on top of the shared screen set-up. It adds dialogs for the offers, a
// counter for the opened calendars and a scripted random stream, so a test can decide what a
// walk-in draws and then read what it opened.
class Menu : public screens_test::Screens {
protected:
    int calendars = 0;
    std::deque<float> stream;  // the scripted values of the game's random stream

    void SetUp() override {
        Screens::SetUp();
        // The walk-in counter is static in MenuView and outlives a World, so it is cleared before
        // and after each test; otherwise the test order would change which visit brings an offer.
        MenuView::ResetRun();
        for (const char* d : {"PopupRemoveAds", "PopupPackMoney", "PackCombo"}) RegisterDialog(d, d, false);
        // The template stands in for the calendar and counts how often it is built. The tests read
        // this count instead of looking for the object.
        world.Service<engine::Resources>().RegisterTemplate(ViewManager::kPopupDailyGiftPath,
                                                            [this](engine::World& w) -> engine::GameObject& {
                                                                ++calendars;
                                                                return FullScreen(w, "PopupDailyGift");
                                                            });
        // Draws take the scripted values in order. Once the script is empty each draw gives 0.99,
        // so a test scripts just the draws it cares about and the others stay the same from run to
        // run.
        GameManager::I().randomValue = [this] {
            if (stream.empty()) return 0.99f;
            const float v = stream.front();
            stream.pop_front();
            return v;
        };
    }
    void TearDown() override { MenuView::ResetRun(); }

    // Null while another view is current, because the cast fails.
    MenuView* menu() { return dynamic_cast<MenuView*>(views().currentView()); }
    void OpenMenu() {
        views().SwitchView(M);
        Settle();
        ASSERT_NE(menu(), nullptr);
    }
    // Leaves the menu for another view and comes back.
    void ReturnToMenu() {
        // The dialogs of the last visit are closed before the switch, so whatever Shown() lists
        // after the return was opened by the new visit.
        dialogs().Hide();
        while (!dialogs().dialogStack().empty()) dialogs().Hide();
        views().SwitchView(S);
        Settle();
        views().SwitchView(M);
        Settle();
    }
    // Names of the dialogs on the stack, in stack order. The tests compare the whole list, so an
    // unexpected extra dialog fails them as well as a missing one.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (const auto& d : dialogs().dialogStack()) names.push_back(DialogIndexName(d->dialogID));
        return names;
    }
    // Easy track only; both numbers count from zero, and a chapter has levels 0 to 14.
    static void SetProgress(int chapter, int level) {
        DataManager::I().SetMapCurrent(chapter);
        DataManager::I().SetLevelCurrent(level);
    }
};

// ---------------------------------------------------------------- set-up by stored state

struct StoredState {
    const char* name;
    int chapter, level;      // easy story progress
    bool giftCollected;      // the daily gift was collected today
    bool talentsGrey, tournamentGrey;
    bool loginBadge;
    int calendars;           // daily-gift calendars opened by the set-up
};

// Runs the set-up test once for each row of stored state.
class MenuSetup : public Menu, public ::testing::WithParamInterface<StoredState> {};

TEST_P(MenuSetup, LocksBadgesAndTheDailyHousekeeping) {
    const StoredState& s = GetParam();
    SetProgress(s.chapter, s.level);
    // Progress and gift flag must be stored before the menu opens, since the set-up is what reads
    // them.
    DataManager::I().SetCollectDailyGift(s.giftCollected);
    // Taken before the opening, because the login step is part of the set-up and is checked as a
    // difference.
    const int logins = DataManager::I().GetDailyMission(static_cast<int>(TypeMission::LOGIN)).number_;
    OpenMenu();
    MenuView* m = menu();
    ASSERT_NE(m->imgTalent, nullptr);
    ASSERT_NE(m->imgTournament, nullptr);
    EXPECT_EQ(m->imgTalent->grey, s.talentsGrey);
    EXPECT_EQ(m->imgTalent2->grey, s.talentsGrey);
    EXPECT_EQ(m->imgTournament->grey, s.tournamentGrey);
    EXPECT_EQ(m->OBJ_DAILY_LOGIN_NOTE->activeSelf(), s.loginBadge);
    EXPECT_EQ(calendars, s.calendars);
    EXPECT_FALSE(m->dailyTaskPanelOpen);
    // One login step on every set-up.
    EXPECT_EQ(DataManager::I().GetDailyMission(static_cast<int>(TypeMission::LOGIN)).number_, logins + 1);
}

// The rows sit on both sides of each gate: talents at a total of 5 (4 and 5), the tournament at 10
// (9 and 10). In the last row level 3 alone would pass neither gate, but chapter 2 makes the total
// 2 * 15 + 3 = 33. The lambda turns the row's name into the test's suffix, so names must be unique
// and without spaces.
INSTANTIATE_TEST_SUITE_P(
    States, MenuSetup,
    ::testing::Values(StoredState{"FirstVisit", 0, 0, false, true, true, true, 1},
                      StoredState{"Progress4TalentsLocked", 0, 4, true, true, true, false, 0},
                      StoredState{"Progress5TalentsOpen", 0, 5, true, false, true, false, 0},
                      StoredState{"Progress9TournamentLocked", 0, 9, true, false, true, false, 0},
                      StoredState{"Progress10TournamentOpen", 0, 10, true, false, false, false, 0},
                      StoredState{"LaterChapter", 2, 3, true, false, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The gift starts as collected, so the first visit opens no calendar. A new day must clear that
// flag before the set-up looks at it, or the calendar would stay shut on the second visit.
TEST_F(Menu, ANewDayOpensTheCalendarAgainAndShowsTheLoginBadge) {
    TrueTime::Install(world);
    CurrentUser::SetMain(CurrentUser::New());
    world.Step();
    DataManager::I().SetCollectDailyGift(true);
    OpenMenu();
    EXPECT_EQ(calendars, 0);
    EXPECT_FALSE(menu()->OBJ_DAILY_LOGIN_NOTE->activeSelf());
    const int days = DataManager::I().saveData.playedDay_;
    // An expiry one second in the past ends the day without waiting for the clock; the set-up on
    // the return then counts a new day.
    CurrentUser::main()->_OnedaySchedule.ExpiredTime = TrueTime::Now().AddSeconds(-1);
    ReturnToMenu();
    EXPECT_EQ(DataManager::I().saveData.playedDay_, days + 1);
    EXPECT_FALSE(DataManager::I().isCollectDailyGift());
    EXPECT_EQ(calendars, 1);
    EXPECT_TRUE(menu()->OBJ_DAILY_LOGIN_NOTE->activeSelf());
}

// ---------------------------------------------------------------- the pending win

struct WinCase {
    // One stored win with the progress before and after it. The win's values are, in order, level,
    // chapter, track (1 is hard), the win flag and the three stars.
    const char* name;
    WinCache win;
    int mapBefore, levelBefore;  // progress on the won track
    int starsBefore;             // star-chest counter
    int mapAfter, levelAfter;
    int starsAfter;
    // The level and chapter that the win must open; a negative level skips this check.
    int unlockLevel, unlockMap;
};

class PendingWin : public Menu, public ::testing::WithParamInterface<WinCase> {};

// The win is cached first and the menu opened after it, because the menu's set-up does the
// crediting. The test then reads progress, star counter, star flags and unlocks back from
// DataManager.
TEST_P(PendingWin, CreditsTheEarnedStarsAndMovesTheProgress) {
    const WinCase& c = GetParam();
    DataManager& data = DataManager::I();
    SetInt("isCollectDailyGift", 1);
    // The two tracks keep separate chapter and level values, so the starting progress goes to the
    // track the win belongs to, and the result is read from the same one.
    if (c.win.dif == 1) {
        data.SetMapHardCurrent(c.mapBefore);
        data.SetLevelHardCurrent(c.levelBefore);
    } else {
        SetProgress(c.mapBefore, c.levelBefore);
    }
    data.SetStarReward(c.starsBefore);
    data.CacheLevelWin(c.win);
    OpenMenu();
    const int map = c.win.dif == 1 ? data.MapHardCurrent() : data.MapCurrent();
    const int level = c.win.dif == 1 ? data.LevelHardCurrent() : data.LevelCurrent();
    EXPECT_EQ(map, c.mapAfter);
    EXPECT_EQ(level, c.levelAfter);
    EXPECT_EQ(data.StarReward(), c.starsAfter);
    // A cached entry that is no win ends here: progress and star counter have just been shown
    // unchanged, and there are no stars or unlocks to look for.
    if (!c.win.isWin) return;
    for (int star = 0; star < 3; ++star)
        EXPECT_EQ(data.GetStarLevel(c.win.level, c.win.dif, c.win.map, star) != 0, c.win.isStars[star]) << star;
    EXPECT_TRUE(data.GetCompletedLevel(c.win.level, c.win.dif, c.win.map));
    if (c.unlockLevel >= 0) {
        EXPECT_NE(data.OnGetUnlockLevel(c.unlockLevel, c.win.dif, c.unlockMap), 0);
    }
    // The cleared flag is what keeps the next visit from crediting the same win again.
    EXPECT_FALSE(data.GetCacheLevelWin().isWin);
    // Credited once: a second visit changes nothing.
    ReturnToMenu();
    EXPECT_EQ(data.StarReward(), c.starsAfter);
}

// In the chest row 14 stars plus 3 make 17; the chest takes 15 and 2 stay on the counter. Winning
// level 14 of chapter 3 moves progress to chapter 4, level 0. The older-level row wins level 1 of
// chapter 0 with progress at chapter 3, level 7: the star counts and level 2 is opened, but the
// progress stays.
INSTANTIATE_TEST_SUITE_P(
    Wins, PendingWin,
    ::testing::Values(
        WinCase{"OneStarGrantsOne", {0, 0, 0, true, {true, false, false}}, 0, 0, 0, 0, 1, 1, 1, 0},
        WinCase{"ThreeStars", {3, 1, 0, true, {true, true, true}}, 1, 3, 2, 1, 4, 5, 4, 1},
        // The fifteenth star grants the star chest and the count starts again with the next two.
        WinCase{"FifteenthStarGrantsTheChest", {2, 0, 0, true, {true, true, true}}, 0, 2, 14, 0, 3, 2, 3, 0},
        WinCase{"LastLevelOfAChapterOpensTheNext", {14, 3, 0, true, {true, true, false}}, 3, 14, 0, 4, 0, 2, 0, 4},
        // The win popup's rule: the last chapter's last level finishes the easy track (the
        // target moves past it, which opens the hard track's last chapter) and unlocks
        // nothing past the last chapter.
        WinCase{"LastLevelOfTheLastChapter", {14, 9, 0, true, {true, true, false}}, 9, 14, 0, 10, 0, 2, -1, -1},
        WinCase{"LastChapterStaysOnItsLastLevel", {14, 10, 0, true, {true, false, false}}, 10, 14, 0, 10, 14, 1, -1, -1},
        WinCase{"OlderLevelLeavesProgress", {1, 0, 0, true, {true, false, false}}, 3, 7, 0, 3, 7, 1, 2, 0},
        WinCase{"HardTrack", {5, 2, 1, true, {false, true, false}}, 2, 5, 0, 2, 6, 1, 6, 2},
        WinCase{"NotAWinIsIgnored", {0, 0, 0, false, {true, true, true}}, 0, 0, 3, 0, 0, 3, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- sale offers

TEST_F(Menu, TheFirstOfferWaitsForTheDailyGiftThenComesEveryFourthWalkIn) {
    // An offer sets the counter back to 0, the next three walk-ins raise it to 1, 2 and 3 with no
    // dialog, and the fourth brings the next offer. The visit before the gift is collected shows
    // none, and the first one after it does so at once.
    DataManager::I().SetCollectDailyGift(false);
    OpenMenu();
    EXPECT_EQ(calendars, 1);
    EXPECT_TRUE(Shown().empty());  // no offer before the gift is collected
    DataManager::I().SetCollectDailyGift(true);
    stream = {0.0f};  // the remove-ads offer
    ReturnToMenu();
    EXPECT_EQ(Shown(), std::vector<std::string>{"PopupRemoveAds"});
    EXPECT_EQ(MenuView::visitCounter, 0);
    // The drawn value picks the offer: 0.0 gave remove-ads above, 0.1 gives the money pack and 0.5
    // the combo pack.
    const std::vector<std::pair<float, std::string>> picks = {{0.1f, "PopupPackMoney"}, {0.5f, "PackCombo"}};
    for (const auto& [value, dialog] : picks) {
        for (int visit = 1; visit <= 3; ++visit) {
            ReturnToMenu();
            EXPECT_TRUE(Shown().empty()) << visit;
            EXPECT_EQ(MenuView::visitCounter, visit);
        }
        // Scripted just before the visit that makes the offer, so none of the three quiet visits
        // can use the value up.
        stream = {value};
        ReturnToMenu();
        EXPECT_EQ(Shown(), std::vector<std::string>{dialog});
        EXPECT_EQ(MenuView::visitCounter, 0);
    }
}

// With remove-ads, the gem pack and the combos all marked as bought, the offer falls back to the
// combo pack instead of showing nothing.
TEST_F(Menu, NoPickLeftShowsTheComboPack) {
    DataManager::I().SetCollectDailyGift(true);
    SetInt("OnBuyPackRemoveAds", 1);
    SetInt("OnBuyPackGem", 1);
    // The bound is inclusive: eleven packs, numbered 0 to 10.
    for (int i = 0; i <= 10; ++i) SetInt("combo.pack" + std::to_string(i), 1);
    OpenMenu();
    EXPECT_EQ(Shown(), std::vector<std::string>{"PackCombo"});
    // Every combo bought: the combo-sale button goes; the starter pack too.
    world.Step();
    EXPECT_FALSE(menu()->objSaleHero->activeSelf());
    EXPECT_FALSE(menu()->objStarterPack->activeSelf());
}

// ---------------------------------------------------------------- badges

TEST_F(Menu, BadgesFollowTimersAndCounters) {
    // The chest, spin and day timers belong to the current user and run on TrueTime, so both are
    // set up before the menu opens.
    TrueTime::Install(world);
    CurrentUser::SetMain(CurrentUser::New());
    world.Step();
    DataManager& data = DataManager::I();
    data.SetCollectDailyGift(true);
    // Puts the four free gifts at or past their daily limit; one below it would light the
    // online-reward badge and hide what the later steps test.
    for (int i = 0; i <= 3; ++i) SetInt("daily_freegift_" + std::to_string(i), 9);
    OpenMenu();
    MenuView* m = menu();
    auto user = CurrentUser::main();
    // Free chest ready, spin ready.
    EXPECT_TRUE(m->objChestNote->activeSelf());
    EXPECT_TRUE(m->objSpinNote->activeSelf());
    EXPECT_FALSE(m->objOnlineRewardNote->activeSelf());
    // Timers running and no keys: both badges go at the next balance change.
    user->_CommonChestSchedule.OnResetTimer();
    user->_FreeSpinVideoSchedule.OnResetTimer();
    // The amount does not matter. Any balance change makes the menu work out its badges again,
    // which is why each change below is followed by such a call.
    data.AddMarev(1, "test");
    EXPECT_FALSE(m->objChestNote->activeSelf());
    EXPECT_FALSE(m->objSpinNote->activeSelf());
    // A key brings the chest badge back.
    data.AddCommonKey(1, "test");
    EXPECT_TRUE(m->objChestNote->activeSelf());
    // Four minutes online with gifts left.
    TrueTime::main()->time_get_online_reward = 240;
    // At 9 there is still a gift to collect, so the 240 seconds online light the badge; at 10 none
    // is left and the same time no longer does.
    data.saveData.get_online_reward_counter_ = 9;
    data.AddMarev(1, "test");
    EXPECT_TRUE(m->objOnlineRewardNote->activeSelf());
    data.saveData.get_online_reward_counter_ = 10;
    data.AddMarev(1, "test");
    EXPECT_FALSE(m->objOnlineRewardNote->activeSelf());
    // A free gift counter under its limit.
    SetInt("daily_freegift_1", 2);
    data.AddMarev(1, "test");
    EXPECT_TRUE(m->objOnlineRewardNote->activeSelf());
    // The talent badge follows the free slots.
    EXPECT_EQ(m->objTalentNote->activeSelf(), data.CanUpgradeTalent());
}

// A subscription kept after leaving would have balance changes updating a screen that is not
// shown. The same pointer is looked up after the return, so the test also relies on the view
// object being kept between visits.
TEST_F(Menu, SubscriptionsEndAtTheWalkOut) {
    OpenMenu();
    MenuView* m = menu();
    DataManager& data = DataManager::I();
    EXPECT_TRUE(data.OnItemChange.Has(m));
    EXPECT_TRUE(data.OnDailyQuestUpdate.Has(m));
    views().SwitchView(S);
    Settle();
    EXPECT_FALSE(data.OnItemChange.Has(m));
    EXPECT_FALSE(data.OnDailyQuestUpdate.Has(m));
    views().SwitchView(M);
    Settle();
    EXPECT_TRUE(data.OnItemChange.Has(m));
}

TEST_F(Menu, ShowsTheMenuBackground) {
    auto& bg = world.CreateObject("Backgrounds");
    UI2DManager& ui = bg.AddComponent<UI2DManager>();
    // Plain objects without an animation, in the order of the UI2D values these checks use: MENU
    // is 0 and SHOP is 3.
    for (int i = 0; i < 5; ++i) ui.UIList.emplace_back(&world.CreateObject("bg" + std::to_string(i)));
    // Starting from another background makes the menu's own change visible.
    ui.ShowUI(UI2DManager::UI2D::SHOP);
    EXPECT_TRUE(ui.UIList[3]->activeSelf());
    EXPECT_FALSE(ui.PlayVS());  // no animation under it
    OpenMenu();
    EXPECT_EQ(ui.idUI, UI2DManager::UI2D::MENU);
    EXPECT_TRUE(ui.UIList[0]->activeSelf());
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(ui.UIList[i]->activeSelf()) << i;
}

// ---------------------------------------------------------------- back key and buttons

TEST_F(Menu, BackClosesTheMissionPanelFirstThenAsksToQuit) {
    // With the gift collected no calendar comes up, so the back key meets just the panel and the
    // menu.
    DataManager::I().SetCollectDailyGift(true);
    OpenMenu();
    MenuView* m = menu();
    while (!dialogs().dialogStack().empty()) dialogs().Hide();
    ASSERT_TRUE(Click("ViewManager/MenuView/Right/BtnDailyMission"));
    EXPECT_TRUE(m->dailyTaskPanelOpen);
    ASSERT_NE(m->dailyTaskPanel, nullptr);
    ASSERT_NE(m->dailyTaskPanel->panel, nullptr);
    EXPECT_TRUE(m->dailyTaskPanel->IsOpen());
    EXPECT_TRUE(m->dailyTaskPanel->panel->gameObject().activeSelf());
    PressBack();
    EXPECT_FALSE(m->dailyTaskPanelOpen);
    EXPECT_FALSE(m->dailyTaskPanel->IsOpen());
    // The panel counts as closed at the key press, but its object stays active until the slide has
    // finished.
    world.StepFrames(30);  // the slide out
    EXPECT_FALSE(m->dailyTaskPanel->panel->gameObject().activeSelf());
    EXPECT_TRUE(Shown().empty());
    ASSERT_TRUE(Click("ViewManager/MenuView/Right/BtnDailyMission"));
    EXPECT_TRUE(m->dailyTaskPanelOpen);
    // The handler is a toggle: called with the panel open, it closes it, so the next back key goes
    // on to the quit question.
    m->OnDailyMission();
    PressBack();
    EXPECT_EQ(Shown(), std::vector<std::string>{"ExitGameDialog"});
    // Back on the quit question means no: the dialog goes and the game keeps running.
    PressBack();
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(world.QuitRequested());
}

TEST_F(Menu, PlayOpensTheChapterMapInTheStory) {
    DataManager::I().SetCollectDailyGift(true);
    OpenMenu();
    while (!dialogs().dialogStack().empty()) dialogs().Hide();
    // A leftover mode from elsewhere; Play has to set it back to the story's mode.
    GameManager::I().gameMode = GameMode::TOURNAMENT;
    ASSERT_TRUE(Click("ViewManager/MenuView/Center/BtnPlay"));
    // Waits for the transition, but gives up after 120 frames so that a missing view fails the
    // next check instead of hanging the test.
    for (int i = 0; i < 120 && views().CurrentView() != ViewIndex::SelectMapView; ++i) world.Step();
    EXPECT_EQ(views().CurrentView(), ViewIndex::SelectMapView);
    EXPECT_EQ(GameManager::I().gameMode, GameMode::VERSUS);
}

TEST_F(Menu, LockedFeaturesNameTheProgressTheyNeed) {
    DataManager::I().SetCollectDailyGift(true);
    // A total of 4 is below both gates, the talents' 5 and the tournament's 10.
    SetProgress(0, 4);
    OpenMenu();
    while (!dialogs().dialogStack().empty()) dialogs().Hide();
    menu()->OnTalent();
    EXPECT_EQ(Shown(), std::vector<std::string>{"MessageWithOptionDialog"});
    // The first message is closed so that the second check can be met only by a dialog the
    // tournament button opened.
    dialogs().Hide();
    menu()->OnStartTournament();
    EXPECT_EQ(Shown(), std::vector<std::string>{"MessageWithOptionDialog"});
    EXPECT_EQ(views().CurrentView(), M);
}

TEST_F(Menu, TheStarterPackOpensOnlyWhileNotBought) {
    DataManager::I().SetCollectDailyGift(true);
    OpenMenu();
    while (!dialogs().dialogStack().empty()) dialogs().Hide();
    menu()->OnShowStarterPack();
    EXPECT_EQ(Shown(), std::vector<std::string>{"PackCombo"});
    dialogs().Hide();
    // Marks the starter pack's combo as bought; the button's handler reads the flag at the press,
    // so the menu need not be reopened.
    SetInt("combo.pack5", 1);
    menu()->OnShowStarterPack();
    EXPECT_TRUE(Shown().empty());
    menu()->OnFighterPack(3);  // no dialog for that pack
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Menu, TheDeveloperShortcutAnswersOnlyInADeveloperRun) {
    RegisterDialog("PopupTalent", "Talent", false);
    DataManager::I().SetCollectDailyGift(true);
    OpenMenu();
    while (!dialogs().dialogStack().empty()) dialogs().Hide();
    // The button is down for one step and up for the next, so a second call counts as a new press.
    auto press = [this] {
        auto& controls = world.Service<engine::TouchControls>();
        controls.PressButton("Key6");
        world.Step();
        controls.ReleaseButton("Key6");
        world.Step();
    };
    press();
    EXPECT_TRUE(Shown().empty());
    MenuView::EnableDeveloperShortcut(true);
    press();
    // Switched off before the check, because the switch is static and would stay on for the tests
    // that follow.
    MenuView::EnableDeveloperShortcut(false);
    EXPECT_EQ(Shown(), std::vector<std::string>{"popupTalent"});
}

}  // namespace
