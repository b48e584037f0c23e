// The main menu's daily-missions panel: what its rows show and pay, where an
// unfinished mission's button leads, the milestone chests, the new day, the
// keys, and what a kill right after a collect leaves on the disk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/fx/ScalePulse.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/platform/Host.h"
#include "engine/resources/Resources.h"
#include "engine/serial/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ConfigDailyMission.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/GameManager.h"
#include "game/core/Localize.h"
#include "game/core/TrueTime.h"
#include "game/modes/DailyTaskItem.h"
#include "game/modes/DailyTaskPanel.h"
#include "game/modes/MenuView.h"
#include "game/rewards/OnlineAndFreeDialog.h"
#include "game/shop/PopupConvert.h"
#include "game/ui/PopupIapParams.h"
#include "tests/game/rewards/GameLaunches.h"
#include "tests/game/ui/ScreensFixture.h"

using namespace game;
using engine::PlayerPrefs::GetInt;
using TypeMission = ConfigDailyMissionRecord::TypeMission;

namespace {

// A dialog that keeps the parameters it was shown with.
class ParamsDialog : public BaseDialog {
public:
    // Shared ownership keeps the parameters readable for a test after the dialog is set up; it
    // stays null until Setup runs.
    std::shared_ptr<DialogParams> shownWith;
    void Setup(std::shared_ptr<DialogParams> params) override {
        BaseDialog::Setup(params);
        shownWith = params;
    }
};

// Fixture for the tests on a live menu. SetUp leaves the MenuView open with no dialog over it, and
// the tests mostly call the panel's handlers directly, then compare balances, preferences, labels
// and the dialog stack.
class Missions : public screens_test::Screens {
protected:
    // Borrowed from the menu view and set again by each OpenMenu, so after a switch to another
    // view call OpenMenu before using it.
    DailyTaskPanel* panel = nullptr;

    // The order matters: the dialogs, the mission table and the texts have to be in place before
    // OpenMenu, because the menu builds its rows from them.
    void SetUp() override {
        Screens::SetUp();
        for (const char* d : {"PopupRemoveAds", "PopupPackMoney", "PackCombo"}) RegisterDialog(d, d, false);
        for (const char* d : {"PopupIAP", "OnlineAndFreeDialog"}) RegisterParamsDialog(d);
        ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigDailyMission>(ConfigDataManager::kDailyMissionPath));
        ASSERT_NE(ConfigDataManager::configDailyMission(), nullptr);
        // The rows' texts as the player reads them.
        if (auto text = world.Service<engine::Resources>().Load<engine::TextAsset>("Localization")) Localisation().Load(text->text);
        DataManager::I().SetCollectDailyGift(true);
        MenuView::offerPresented = true;  // no sale offer over the menu
        // Stays last. A fatal failure inside OpenMenu ends only OpenMenu, but gtest then skips the
        // test body, so no test starts with a null panel.
        OpenMenu();
    }
    void OpenMenu() {
        views().SwitchView(ViewIndex::MenuView);
        Settle();
        // Clears whatever came up along with the menu, so that Shown() later lists just what the
        // test itself caused.
        CloseDialogs();
        ASSERT_NE(menu(), nullptr);
        panel = menu()->dailyTaskPanel;
        ASSERT_NE(panel, nullptr);
    }
    void RegisterParamsDialog(const std::string& prefab) {
        // The factory runs later, when the dialog is first built, so it captures the prefab name
        // by value; a reference would dangle once this call has returned.
        world.Service<engine::Resources>().RegisterTemplate(std::string(DialogManager::kDialogRoot) + "/" + prefab,
                                                            [prefab](engine::World& w) -> engine::GameObject& {
                                                                auto& root = FullScreen(w, prefab);
                                                                root.AddComponent<ParamsDialog>();
                                                                return root;
                                                            });
    }
    // Null whenever the current view is not the MenuView. The go-to test relies on that, so check
    // the result after anything that may change the view.
    MenuView* menu() { return dynamic_cast<MenuView*>(views().currentView()); }
    void CloseDialogs() {
        // Bounded at ten so that a dialog that will not hide, or one that keeps opening another,
        // fails a later check instead of hanging the run.
        for (int i = 0; i < 10 && !dialogs().dialogStack().empty(); ++i) dialogs().Hide();
        world.Step();
    }
    static DataManager& data() { return DataManager::I(); }
    static const std::vector<ConfigDailyMissionRecord>& Table() { return ConfigDataManager::configDailyMission()->records; }
    // Gives the position in the table, which is also the index into the panel's dailyTaskList and
    // the argument OnClaim takes. It differs from the enum's own number, which is the key for the
    // saved task data.
    static int Row(TypeMission kind) {
        for (std::size_t i = 0; i < Table().size(); ++i)
            if (Table()[i].idMission == kind) return static_cast<int>(i);
        // ADD_FAILURE rather than an ASSERT, since an ASSERT cannot be used in a function that
        // returns a value. Row 0 is returned so that callers can go on indexing after the failure
        // is recorded.
        ADD_FAILURE() << "no mission of kind " << static_cast<int>(kind);
        return 0;
    }
    // Looks up by the enum's number, not by the row. Tests call it again for each check, so they
    // read the state as it is after the last action.
    static const DailyTaskData& Task(TypeMission kind) { return data().GetDailyMission(static_cast<int>(kind)); }
    // Reports what is still missing of the mission's target.
    static void Reach(TypeMission kind) {
        // Works from the current count: a target of 5 with 2 done reports 3. A mission already at
        // or past its target reports nothing, which spares callers from knowing what the set-up
        // has counted.
        const int missing = Table()[static_cast<std::size_t>(Row(kind))].target - Task(kind).number_;
        if (missing > 0) data().UpdateDailyMission(kind, missing);
    }
    // Needs a row for that mission in the list; it does no bounds check, so do not use it for
    // missions past a shortened list.
    DailyTaskItem& Item(TypeMission kind) { return *panel->dailyTaskList[static_cast<std::size_t>(Row(kind))]; }
    // Reaches and collects, then closes the grant.
    void Collect(TypeMission kind) {
        Reach(kind);
        panel->OnClaim(Row(kind));
        // The grant dialog has to go before the next step, or the next Shown() would list it too.
        CloseDialogs();
    }
    // Names in stack order. Comparing with a one-element vector therefore checks both that the
    // right dialog is up and that no second one came with it.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (const auto& d : dialogs().dialogStack()) names.push_back(DialogIndexName(d->dialogID));
        return names;
    }
};

// ---------------------------------------------------------------- rows and their rewards

struct Reward {
    const char* name;
    TypeMission kind;
    // Counted from 0 and passed to SetMapCurrent as it is.
    int chapter;
    const char* shown;
    // Changes in the balance, not totals; the currency a mission does not pay is expected to stay
    // put, hence the 0.
    int coins, gems;
};

class MissionReward : public Missions, public ::testing::WithParamInterface<Reward> {};

TEST_P(MissionReward, ShowsWhatItPaysAndPaysItOnce) {
    const Reward& r = GetParam();
    // Set before the recheck, because a coin reward depends on the chapter and the label is
    // refreshed by ReCheckDailyTask.
    data().SetMapCurrent(r.chapter);
    DailyTaskItem& item = Item(r.kind);
    panel->ReCheckDailyTask();
    EXPECT_EQ(item.LBL_REWARD->text, r.shown);
    EXPECT_EQ(item.LBL_CLAIM->text, "GO") << "unfinished";
    Reach(r.kind);
    EXPECT_EQ(item.LBL_CLAIM->text, "COLLECT") << "reloaded by the report";
    EXPECT_TRUE(menu()->OBJ_DAILY_TASK_NOTE->activeSelf()) << "the badge";
    EXPECT_EQ(item.gameObject().GetSiblingIndex(), 1) << "under the ALL row";

    // Taken after the mission is reached and just before the claim, so the differences below hold
    // the reward and nothing earlier.
    const int coins = data().marev(), gems = data().diamond();
    panel->OnClaim(Row(r.kind));
    // Gem rewards are expected in this same dialog; the GemsDoNot case runs through this line too.
    EXPECT_EQ(Shown(), std::vector<std::string>{"BuyMarevDialog"});
    EXPECT_EQ(data().marev() - coins, r.coins);
    EXPECT_EQ(data().diamond() - gems, r.gems);
    EXPECT_TRUE(Task(r.kind).isClaimed_);
    // A collect is counted in two places, the preference behind the milestone chests and the
    // progress of the ALL mission. Both have to move by one.
    EXPECT_EQ(GetInt(DailyTaskPanel::kMissionAllKey, 0), 1);
    EXPECT_EQ(Task(TypeMission::ALL).number_, 1);
    EXPECT_EQ(item.LBL_CLAIM->text, "COMPLETED");
    EXPECT_FALSE(item.BTN_CLAIM->IsInteractable());
    EXPECT_EQ(item.gameObject().GetSiblingIndex(), static_cast<int>(panel->dailyTaskList.size()) - 1) << "collected rows go last";

    CloseDialogs();
    // Calls the handler directly, so the refusal has to come from OnClaim itself and not just from
    // the button being disabled. The differences still use the balances from before the first
    // claim.
    panel->OnClaim(Row(r.kind));
    EXPECT_TRUE(Shown().empty()) << "collected already";
    EXPECT_EQ(data().marev() - coins, r.coins);
    EXPECT_EQ(data().diamond() - gems, r.gems);
    EXPECT_EQ(GetInt(DailyTaskPanel::kMissionAllKey, 0), 1);
}

// Coins show as a bare number and gems with an x in front: 900 coins at chapter index 2, 400 at
// index 0, and "x10" for 10 gems. The last argument turns each name into the test's suffix, so
// names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Rows, MissionReward,
                         ::testing::Values(Reward{"CoinsGrowWithTheChapter", TypeMission::STORY_MODE_NORMAL, 2, "900", 900, 0},
                                           Reward{"GemsDoNot", TypeMission::STORY_MODE_HARD, 2, "x10", 0, 10},
                                           Reward{"FirstChapterCoins", TypeMission::CASINO, 0, "400", 400, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Missions, AReachedRowStaysCollectableWithMoreThanItsTarget) {
    // 12 reports against a target of 5: the label stops at 5/5 while the fill amount goes past 1,
    // and the claim must still be accepted with a count that is not equal to the target.
    data().UpdateDailyMission(TypeMission::STORY_MODE_NORMAL, 12);
    DailyTaskItem& item = Item(TypeMission::STORY_MODE_NORMAL);
    EXPECT_EQ(item.LBL_TASK_PROGRESS->text, "5/5");
    EXPECT_GT(item.imgProgress->fillAmount, 1.0f);
    panel->OnClaim(Row(TypeMission::STORY_MODE_NORMAL));
    EXPECT_TRUE(Task(TypeMission::STORY_MODE_NORMAL).isClaimed_);
}

TEST_F(Missions, CollectingTheAllMissionCountsItself) {
    const ConfigDailyMissionRecord& all = Table()[static_cast<std::size_t>(Row(TypeMission::ALL))];
    int collected = 0;
    for (const ConfigDailyMissionRecord& record : Table()) {
        // The ALL row is skipped because it is the one under test. Once enough others are
        // collected the remaining records fall through, so its count stops exactly at its target.
        if (record.idMission == TypeMission::ALL || collected == all.target) continue;
        Collect(record.idMission);
        ++collected;
    }
    EXPECT_EQ(Task(TypeMission::ALL).number_, all.target);
    DailyTaskItem& item = Item(TypeMission::ALL);
    EXPECT_EQ(item.gameObject().GetSiblingIndex(), 0) << "ALL heads the list";
    EXPECT_EQ(item.LBL_CLAIM->text, "COLLECT");
    const int gems = data().diamond();
    panel->OnClaim(Row(TypeMission::ALL));
    EXPECT_EQ(data().diamond() - gems, all.reward);
    // The ALL mission adds to its own count when collected, so both counters end one above the
    // target. The stored count can thus exceed the target without anything being wrong.
    EXPECT_EQ(Task(TypeMission::ALL).number_, all.target + 1);
    EXPECT_EQ(GetInt(DailyTaskPanel::kMissionAllKey, 0), all.target + 1);
    EXPECT_EQ(item.gameObject().GetSiblingIndex(), 0) << "ALL heads the list collected too";
}

// ---------------------------------------------------------------- milestones

TEST_F(Missions, TenCollectedMissionsOpenAllFiveChestsEachPayingOnce) {
    struct Paid {
        int coins, gems, stones;
    };
    // In chest order, as coins, gems, stones. Each chest pays one kind, and the zeros check that
    // it pays nothing of the other two.
    const Paid expected[DailyTaskPanel::kChestCount] = {{1000, 0, 0}, {0, 20, 0}, {3000, 0, 0}, {0, 0, 1}, {0, 100, 0}};
    // Adds up stone types 0 to 6, so the check holds whichever type the fourth chest gives.
    auto stones = [] {
        int n = 0;
        for (int t = 0; t < 7; ++t) n += data().GetStone(t);
        return n;
    };
    int collected = 0;
    for (const ConfigDailyMissionRecord& record : Table()) {
        if (record.idMission == TypeMission::ALL || collected == 10) continue;
        // One chest goes with every two collected missions. With 4 collected this gives chest 2,
        // which is the next one due and must still be shut; the odd counts in between are not
        // probed.
        const int chest = collected / 2;
        if (collected % 2 == 0) {
            // Not reached yet: a tap pays nothing.
            const int coins = data().marev(), gems = data().diamond();
            panel->OnGetRewardProgress(chest);
            EXPECT_TRUE(Shown().empty()) << chest;
            EXPECT_EQ(data().marev(), coins);
            EXPECT_EQ(data().diamond(), gems);
            // The animation marks a chest that is ready, so it must be off before the milestone as
            // well as after the collect further down.
            EXPECT_FALSE(panel->animRewardProgress[static_cast<std::size_t>(chest)]->enabled());
        }
        Collect(record.idMission);
        ++collected;
    }
    // Fatal, because the loop below taps all five chests and would only add misleading failures if
    // some were not reached.
    ASSERT_EQ(DailyTaskPanel::ChestsReached(), 5);
    EXPECT_EQ(panel->txtProgress->text, "10/10");
    for (int chest = 0; chest < DailyTaskPanel::kChestCount; ++chest) {
        SCOPED_TRACE(chest);
        const auto at = static_cast<std::size_t>(chest);
        EXPECT_TRUE(panel->animRewardProgress[at]->enabled()) << "ready";
        EXPECT_EQ(panel->imgIconProgress[at]->look, panel->spriteIconProgressComplete[at]);
        // Read anew for each chest, so every difference covers one chest and not the sum of those
        // before it.
        const int coins = data().marev(), gems = data().diamond(), stone = stones();
        panel->OnGetRewardProgress(chest);
        EXPECT_EQ(Shown(), std::vector<std::string>{"BuyMarevDialog"});
        EXPECT_EQ(data().marev() - coins, expected[chest].coins);
        EXPECT_EQ(data().diamond() - gems, expected[chest].gems);
        EXPECT_EQ(stones() - stone, expected[chest].stones);
        EXPECT_TRUE(DailyTaskPanel::ChestCollected(chest));
        EXPECT_TRUE(panel->objProgressComplete[at]->activeSelf());
        EXPECT_FALSE(panel->animRewardProgress[at]->enabled());
        CloseDialogs();
        // A second tap on the same chest, compared with the balances from before the first: the
        // difference must still be one payment.
        panel->OnGetRewardProgress(chest);
        EXPECT_TRUE(Shown().empty()) << "collected already";
        EXPECT_EQ(data().marev() - coins, expected[chest].coins);
        EXPECT_EQ(data().diamond() - gems, expected[chest].gems);
    }
    EXPECT_EQ(GetInt(DailyTaskPanel::kMissionAllKey, 0), 10) << "chests do not count as missions";
}

TEST_F(Missions, ANewDayStartsEveryMissionAndChestAgain) {
    // The day's schedule hangs on the current user and is compared with TrueTime, so both are
    // installed first, and the menu is then opened again with them in place.
    TrueTime::Install(world);
    CurrentUser::SetMain(CurrentUser::New());
    world.Step();
    OpenMenu();
    Collect(TypeMission::STORY_MODE_NORMAL);
    Collect(TypeMission::CASINO);
    // Two collected missions are just enough for the first chest.
    panel->OnGetRewardProgress(0);
    CloseDialogs();
    ASSERT_TRUE(DailyTaskPanel::ChestCollected(0));

    // Moves the end of the day one second into the past instead of waiting for it. The change
    // shows once the menu is entered again.
    CurrentUser::main()->_OnedaySchedule.ExpiredTime = TrueTime::Now().AddSeconds(-1);
    // The menu is left for another view first, so that the OpenMenu below really enters it again.
    views().SwitchView(ViewIndex::ShopView);
    Settle();
    OpenMenu();
    EXPECT_EQ(GetInt(DailyTaskPanel::kMissionAllKey, 0), 0);
    EXPECT_FALSE(DailyTaskPanel::ChestCollected(0));
    EXPECT_FALSE(panel->objProgressComplete[0]->activeSelf());
    EXPECT_EQ(panel->txtProgress->text, "0/10");
    for (TypeMission kind : {TypeMission::STORY_MODE_NORMAL, TypeMission::CASINO}) {
        EXPECT_FALSE(Task(kind).isClaimed_);
        EXPECT_EQ(Task(kind).number_, 0);
        EXPECT_EQ(Item(kind).LBL_CLAIM->text, "GO");
        EXPECT_TRUE(Item(kind).BTN_CLAIM->IsInteractable());
    }
    EXPECT_EQ(Task(TypeMission::LOGIN).number_, 1) << "this set-up's login";
}

// ---------------------------------------------------------------- go-to

struct GoTo {
    const char* name;
    TypeMission kind;
    // Must not be null, as the test reads its first character to tell whether a dialog is
    // expected.
    const char* dialog;  // "" for none
    ViewIndex view;      // where the player ends up
};

class MissionGoTo : public Missions, public ::testing::WithParamInterface<GoTo> {};

TEST_P(MissionGoTo, ClosesThePanelAndOpensTheMissionsScreen) {
    const GoTo& g = GetParam();
    data().SetMapCurrent(0);
    data().SetLevelCurrent(12);  // the tournament is open
    // Opened through the menu's button and not by panel->Open(), so that the menu's own
    // dailyTaskPanelOpen flag is involved and can be checked after the close.
    ASSERT_TRUE(Click("ViewManager/MenuView/Right/BtnDailyMission"));
    ASSERT_TRUE(panel->IsOpen());
    // The tab is static and outlives a test. Starting from -1 keeps a tab left by an earlier case
    // from satisfying the checks below.
    PopupConvert::idTab() = -1;
    // Starts as the opposite of what the case expects: false for VIDEOADS, which should end true,
    // and true for ONLINE_GIFT, which should end false. An untouched flag therefore fails.
    OnlineAndFreeDialog::isShowFree = g.kind != TypeMission::VIDEOADS;
    panel->OnClaim(Row(g.kind));
    EXPECT_FALSE(panel->IsOpen());
    // The go-to may already have replaced the menu, in which case menu() is null and there is no
    // flag left to check.
    EXPECT_FALSE(menu() != nullptr && menu()->dailyTaskPanelOpen);
    // Behind the curtain: a refused view has put it down again by then.
    world.StepFrames(40);
    // Waits at most 120 steps for the view to arrive. Where the player stays on the menu the loop
    // ends at once, which is why the fixed frames above are needed as well.
    for (int i = 0; i < 120 && views().CurrentView() != g.view; ++i) world.Step();
    Settle();
    EXPECT_EQ(views().CurrentView(), g.view);
    if (*g.dialog != '\0') {
        EXPECT_EQ(Shown(), std::vector<std::string>{g.dialog});
    } else {
        EXPECT_TRUE(Shown().empty());
    }
    // Null for a dialog that is not a ParamsDialog, such as PopupConvert, so only the cases that
    // need it assert on it.
    auto* shown = dynamic_cast<ParamsDialog*>(dialogs().currentDialog());
    switch (g.kind) {
        case TypeMission::CHEST_EPIC: {
            ASSERT_NE(shown, nullptr);
            // The cast gives null if the dialog was opened with another kind of parameters, which
            // the next line turns into a failure before the tab is read.
            auto tab = std::dynamic_pointer_cast<PopupIapParams>(shown->shownWith);
            ASSERT_NE(tab, nullptr);
            EXPECT_EQ(tab->targetPanel, PopupIapParams::TypePopup::CHEST);
            break;
        }
        case TypeMission::VIDEOADS:
        case TypeMission::ONLINE_GIFT:
            // The stand-in dialog here leaves the tab asked for unread.
            EXPECT_EQ(OnlineAndFreeDialog::isShowFree, g.kind == TypeMission::VIDEOADS);
            // Static as well, so it is put back to keep this case from leaking into later tests.
            OnlineAndFreeDialog::isShowFree = false;
            break;
        case TypeMission::CONVERT_CARD: EXPECT_EQ(PopupConvert::idTab(), PopupConvert::kTabFragment); break;
        case TypeMission::SPLIT: EXPECT_EQ(PopupConvert::idTab(), PopupConvert::kTabSplit); break;
        case TypeMission::MERGE: EXPECT_EQ(PopupConvert::idTab(), PopupConvert::kTabMerge); break;
        default: break;
    }
    if (g.view == ViewIndex::MenuView) {
        // The menu knows the panel is closed: its button opens it again.
        CloseDialogs();
        ASSERT_TRUE(Click("ViewManager/MenuView/Right/BtnDailyMission"));
        EXPECT_TRUE(panel->IsOpen());
        EXPECT_TRUE(menu()->dailyTaskPanelOpen);
    }
}

// The three PopupConvert cases end on the same dialog and view and differ only in the tab, so the
// switch on the kind is what tells them apart. A new kind that asks for a tab needs its own branch
// there.
INSTANTIATE_TEST_SUITE_P(
    Rows, MissionGoTo,
    ::testing::Values(GoTo{"StoryToTheChapters", TypeMission::STORY_MODE_NORMAL, "", ViewIndex::SelectMapView},
                      GoTo{"HeroesToTheHeroScreen", TypeMission::UPGRADE_HERO, "", ViewIndex::ShopView},
                      GoTo{"WheelToTheWheel", TypeMission::CASINO, "", ViewIndex::CasinoView},
                      GoTo{"ChestsToTheShopsChestTab", TypeMission::CHEST_EPIC, "PopupIAP", ViewIndex::MenuView},
                      GoTo{"OnlineGifts", TypeMission::ONLINE_GIFT, "OnlineAndFreeDialog", ViewIndex::MenuView},
                      GoTo{"VideosToTheFreeTab", TypeMission::VIDEOADS, "OnlineAndFreeDialog", ViewIndex::MenuView},
                      GoTo{"ConvertOnTheFragmentTab", TypeMission::CONVERT_CARD, "PopupConvert", ViewIndex::MenuView},
                      GoTo{"SplitTab", TypeMission::SPLIT, "PopupConvert", ViewIndex::MenuView},
                      GoTo{"MergeTab", TypeMission::MERGE, "PopupConvert", ViewIndex::MenuView}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Missions, TheTournamentGoToBelowTenStoryLevelsShowsTheLock) {
    data().SetMapCurrent(0);
    // Nine levels is just under the limit; the go-to test uses 12 for the open side. The panel
    // closes even though the player stays on the menu with a message.
    data().SetLevelCurrent(9);
    panel->Open();
    panel->OnClaim(Row(TypeMission::TOURNAMENT));
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(Shown(), std::vector<std::string>{"MessageWithOptionDialog"});
    EXPECT_EQ(views().CurrentView(), ViewIndex::MenuView);
}

// ---------------------------------------------------------------- rows and table of other lengths

TEST_F(Missions, ThePanelWalksTheShorterOfItsRowsAndTheTable) {
    for (int rows : {10, 16}) {
        SCOPED_TRACE(rows);
        EXPECT_EQ(DailyTaskPanel::RowCount(rows), rows);
    }
    // Together with the 16 above this bounds the table: it has at least 16 missions and at most
    // 20. Twenty rows are cut to the table's length, so no row looks past its end.
    EXPECT_EQ(DailyTaskPanel::RowCount(20), static_cast<int>(Table().size()));
    // Fewer rows than missions: the missions past the rows show nowhere and a
    // tap on a row that is not there does nothing.
    panel->dailyTaskList.resize(10);
    // Cleared so that the recheck sets the rows up again with the shortened list.
    panel->isSetup = false;
    // The mission is reached on purpose: the claim below must be turned down because row 14 is
    // past the ten rows, not because the mission is unfinished.
    Reach(TypeMission::MERGE);  // row 14
    (void)panel->ReCheckDailyTask();
    const int coins = data().marev();
    panel->OnClaim(Row(TypeMission::MERGE));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(data().marev(), coins);
    EXPECT_FALSE(Task(TypeMission::MERGE).isClaimed_);
}

// ---------------------------------------------------------------- keys

TEST_F(Missions, TheKeysWalkThePanelAndEnterCollectsTheReachedRow) {
    auto& kit = world.Service<engine::TouchControls>();
    // Done before the panel opens, since the walk is expected to begin on a reached row, and
    // submitting there collects instead of following the go-to.
    Reach(TypeMission::LOGIN);
    menu()->OnDailyMission();
    world.StepFrames(30);  // slid in
    world.Step();
    ASSERT_NE(panel->panel, nullptr);
    const int coins = data().marev();
    // A key press takes a step while held and a step after the release, so the input is seen going
    // down and coming up again.
    kit.PressButton("SUBMIT");
    world.Step();
    kit.ReleaseButton("SUBMIT");
    world.Step();
    EXPECT_TRUE(Task(TypeMission::LOGIN).isClaimed_) << "the walk starts on the reached row";
    EXPECT_GT(data().marev(), coins);
    CloseDialogs();
    // The right key moves on; the back key closes the panel.
    kit.SetAxis(engine::TouchControls::kHorizontal, 1, engine::InputSource::Keyboard);
    world.Step();
    kit.SetAxis(engine::TouchControls::kHorizontal, 0, engine::InputSource::Keyboard);
    world.Step();
    PressBack();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(menu()->dailyTaskPanelOpen);
}

TEST_F(Missions, TheKeysReachTheMissionsButtonOnTheMenuAndComeBackToItAfterThePanel) {
    auto& kit = world.Service<engine::TouchControls>();
    // One push right and back to the centre, with a step for each, so that repeated calls count as
    // separate moves.
    auto push = [&](float x) {
        kit.SetAxis(engine::TouchControls::kHorizontal, x, engine::InputSource::Keyboard);
        world.Step();
        kit.SetAxis(engine::TouchControls::kHorizontal, 0, engine::InputSource::Keyboard);
        world.Step();
    };
    auto* missions = world.Find("ViewManager/MenuView/Right/BtnDailyMission");
    ASSERT_NE(missions, nullptr);
    auto* button = missions->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    world.Step();
    auto* play = world.Find("ViewManager/MenuView/Center/BtnPlay");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->GetComponent<engine::Button>()->IsHighlighted()) << "the walk starts on Play";
    // Moves on until the button is reached rather than counting fixed moves, so other buttons may
    // be added to the menu. The limit of 40 ends the search if the button is not on the walk, and
    // the ASSERT then reports it.
    for (int i = 0; i < 40 && !button->IsHighlighted(); ++i) push(1);
    ASSERT_TRUE(button->IsHighlighted());
    kit.PressButton("SUBMIT");
    world.Step();
    kit.ReleaseButton("SUBMIT");
    world.Step();
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(menu()->dailyTaskPanelOpen);
    EXPECT_FALSE(button->IsHighlighted()) << "the panel has the keys";
    PressBack();
    EXPECT_FALSE(panel->IsOpen());
    // Gives the panel time to slide out before the menu's highlight is checked; it is expected on
    // Play, where the walk began.
    world.StepFrames(30);
    EXPECT_TRUE(play->GetComponent<engine::Button>()->IsHighlighted()) << "back on the menu's walk";
}

// ---------------------------------------------------------------- a kill after a collect

class MissionsOnDisk : public launches_test::GameLaunches {
protected:
    // Builds the menu straight from its template, without the view manager. The table is loaded
    // while the game runs, so it steps up to 300 times for it first. Returns null if the template
    // or the panel is not found.
    DailyTaskPanel* OpenPanel() {
        for (int i = 0; i < 300 && ConfigDataManager::configDailyMission() == nullptr; ++i) world().Step();
        auto tmpl = world().Service<engine::Resources>().Load<engine::Template>("ui/View/MenuView");
        if (!tmpl) return nullptr;
        engine::GameObject& menu = world().Instantiate(*tmpl);
        world().Step();
        // True includes inactive objects, as the panel may be hidden while it is closed.
        auto* panel = menu.GetComponentInChildren<DailyTaskPanel>(true);
        if (panel != nullptr) (void)panel->CheckDailyTask();
        return panel;
    }
    // What the file says after a collect. The -1 values stand for a save that could not be read,
    // so they cannot pass for a real balance or count.
    struct Disk {
        int coins = -1;
        bool claimed = false;
        int all = -1;
    };
    Disk Read() const {
        // Opens a store of its own on the file, so it sees what has been written out and not what
        // the running game holds in memory.
        auto store = engine::PreferenceStore::OpenFile(launches.dataDir() / engine::kPreferencesFileName);
        Disk disk;
        // With false as the last argument a broken save gives a discarded value instead of an
        // exception, and the defaults are returned.
        const auto save = nlohmann::json::parse(store->GetString(DataManager::kSaveKey), nullptr, false);
        if (save.is_discarded()) return disk;
        disk.coins = save.value("marev", -1);
        // Tasks are stored under the enum's number written as text, so renumbering TypeMission
        // would make existing saves point at other missions.
        const std::string kind = std::to_string(static_cast<int>(TypeMission::LOGIN));
        if (save.contains("dt") && save["dt"].contains(kind)) disk.claimed = save["dt"][kind].value("ic", false);
        // This count is a preference of its own beside the save, so a collect has to reach the
        // file in both entries to be whole.
        disk.all = store->GetInt(DailyTaskPanel::kMissionAllKey, 0);
        return disk;
    }
};

TEST_F(MissionsOnDisk, AKillWhileTheGrantShowsKeepsTheCollectWholeAndTheNextLaunchPaysNothingTwice) {
    Launch();
    DailyTaskPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    int row = -1;
    for (int i = 0; i < static_cast<int>(panel->dailyTaskList.size()); ++i)
        if (panel->Record(i) != nullptr && panel->Record(i)->idMission == TypeMission::LOGIN) row = i;
    ASSERT_GE(row, 0);
    DataManager::I().UpdateDailyMission(TypeMission::LOGIN, 1);
    const int coins = DataManager::I().marev();
    // Worked out before the claim by the panel's own rule, so the test holds for whatever the
    // table pays for a login.
    const int pays = DailyTaskPanel::RewardValue(*panel->Record(row));
    panel->OnClaim(row);
    ASSERT_NE(DialogManager::I().currentDialog(), nullptr);
    ASSERT_EQ(DialogManager::I().currentDialog()->dialogID, DialogIndex::BuyMarevDialog);
    // No step runs between the claim and this read, so the collect must be on the disk by the time
    // OnClaim returns, not at a later save or when the dialog closes.
    const Disk disk = Read();
    EXPECT_EQ(disk.coins, coins + pays);
    EXPECT_TRUE(disk.claimed);
    EXPECT_EQ(disk.all, 1);

    // Killed here: the next launch has it collected, once.
    Relaunch(engine::TimeSpan(0, 0, 5));
    EXPECT_EQ(DataManager::I().marev(), coins + pays);
    EXPECT_TRUE(DataManager::I().GetDailyMission(static_cast<int>(TypeMission::LOGIN)).isClaimed_);
    EXPECT_EQ(GetInt(DailyTaskPanel::kMissionAllKey, 0), 1);
    DailyTaskPanel* again = OpenPanel();
    ASSERT_NE(again, nullptr);
    // The claimed flag now comes from the loaded save, and a claim on the same row must leave the
    // balance at one payment.
    again->OnClaim(row);
    EXPECT_EQ(DataManager::I().marev(), coins + pays);
}

}  // namespace
