// The gifts dialog: the online row opens one gift at a time after four
// minutes of play, the video row follows it, the free cells pay at their
// cost and stop at their daily cap, each collect pays once with its save,
// and the dialog keeps its tab while a reward dialog over it closes.
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/core/GameObject.h"
#include "game/core/ConfigDailyMission.h"
#include "game/core/TrueTime.h"
#include "game/rewards/AchievementDialog.h"
#include "game/rewards/FreeGiftItem.h"
#include "game/rewards/GiftDesign.h"
#include "game/rewards/ItemOnlineReward.h"
#include "game/rewards/NoelGiftDialog.h"
#include "game/rewards/OnlineAndFreeDialog.h"
#include "tests/game/rewards/GiftsFixture.h"

using namespace game;
using engine::AdOutcome;
using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;
using State = ItemOnlineReward::ItemState;

namespace {

// Works the gifts dialog through its cells' handlers and compares cell states, balances, counters
// and the daily mission. Open shows the dialog and checks that both rows match the gift tables in
// length; the accessors then reach the cells through its two child panels. Played time is set
// directly instead of waited for, so a frame or a refresh must follow before a cell's state or
// text is read. A paid gift brings up the grant dialog, which CloseGrant removes before the test
// continues.
class OnlineGifts : public gifts_test::Gifts {
protected:
    OnlineAndFreeDialog* dialog = nullptr;

    // The tab flag is static and outlives the fixture, so a test that set it could otherwise make
    // the next one open on the free tab.
    void TearDown() override { OnlineAndFreeDialog::isShowFree = false; }
    void Open() {
        // The cast gives null when another kind of dialog comes back, and the assertion below
        // stops the helper there.
        dialog = dynamic_cast<OnlineAndFreeDialog*>(dialogs().Show(DialogIndex::OnlineAndFreeDialog));
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->noelGiftDialog, nullptr);
        ASSERT_NE(dialog->achievementDialog, nullptr);
        ASSERT_EQ(Online().size(), gifts::kOnlineRow.size());
        ASSERT_EQ(Video().size(), gifts::kVideoRow.size());
        world.Step();
    }
    std::vector<ItemOnlineReward*>& Online() { return dialog->noelGiftDialog->itemOnlineRewards; }
    std::vector<ItemOnlineReward*>& Video() { return dialog->noelGiftDialog->itemOnlineRewardsVideo; }
    std::vector<FreeGiftItem*>& Free() { return dialog->achievementDialog->freeGifts; }
    // Sets the total and does not add to it: 240 means four minutes played, whatever was set
    // before.
    static void PlayOnline(int seconds) { TrueTime::main()->time_get_online_reward = seconds; }
    int OnlineMissions() {
        return data().GetDailyMission(static_cast<int>(ConfigDailyMissionRecord::TypeMission::ONLINE_GIFT)).number_;
    }
    // The name is checked first because Hide is not told which dialog to close; without the grant
    // dialog on top it could take the gifts dialog instead.
    void CloseGrant() {
        ASSERT_EQ(TopName(), "BuyMarevDialog");
        dialogs().Hide();
        world.Step();
    }
};

}  // namespace

TEST_F(OnlineGifts, GiftTwoWaitsForGiftOneWhichOpensAfterFourMinutes) {
    Open();
    EXPECT_EQ(Online()[0]->itemState, State::TIMER_COUNTDOWN);
    EXPECT_EQ(Online()[1]->itemState, State::WAIT_COUNTDOWN);
    PlayOnline(239);
    world.Step();
    // At 239 of 240 seconds one second is left.
    EXPECT_EQ(Online()[0]->txtTimer->text, "00:01");
    Online()[0]->OnCollect(0);
    EXPECT_EQ(data().marev(), 0) << "not yet four minutes";
    PlayOnline(240);
    world.Step();
    EXPECT_EQ(Online()[0]->itemState, State::WAIT_COLLECT);
    Online()[1]->OnCollect(1);
    EXPECT_EQ(data().diamond(), 0) << "gift 2 before gift 1";
    // The counter holds the index of the last gift collected, so -1 means none yet, and it becomes
    // 0 once gift 1 is taken.
    EXPECT_EQ(data().get_online_reward_counter(), -1);

    ASSERT_TRUE(Click("DialogManager/OnlineAndFreeDialog/Content/Online/Content/Online/Item0"));
    EXPECT_EQ(data().marev(), 500);
    EXPECT_EQ(data().get_online_reward_counter(), 0);
    EXPECT_EQ(TrueTime::main()->time_get_online_reward, 0) << "the next four minutes start now";
    EXPECT_EQ(OnlineMissions(), 1);
    CloseGrant();
    EXPECT_EQ(Online()[0]->itemState, State::COLLECTED);
    EXPECT_EQ(Online()[1]->itemState, State::TIMER_COUNTDOWN);
    Online()[0]->OnCollect(0);
    EXPECT_EQ(data().marev(), 500) << "collected once";
    EXPECT_EQ(OnlineMissions(), 1);
}

// The cell counts from zero, and coins and gems are whole balances after the collect, as both
// start at zero.
struct ChapterCase {
    const char* name;
    int cell;
    int coins, gems;
};

class OnlineValues : public OnlineGifts, public ::testing::WithParamInterface<ChapterCase> {};

TEST_P(OnlineValues, InChapterThreeCoinsGainFifteenHundredAndGemsSixty) {
    const ChapterCase& c = GetParam();
    data().SetMapCurrent(3);
    // Marks every gift before this cell as taken, so that it is next in line: for cell 6 the
    // counter becomes 5.
    data().saveData.get_online_reward_counter_ = c.cell - 1;
    // Set before Open, so the cell is ready to collect from the first frame.
    PlayOnline(240);
    Open();
    ASSERT_EQ(Online()[static_cast<std::size_t>(c.cell)]->itemState, State::WAIT_COLLECT);
    Online()[static_cast<std::size_t>(c.cell)]->OnCollect(c.cell);
    EXPECT_EQ(data().marev(), c.coins);
    EXPECT_EQ(data().diamond(), c.gems);
}

// The chapter's extra comes on top of the gift itself: 1000 and 1500 make 2500 coins, 10 and 60
// make 70 gems.
INSTANTIATE_TEST_SUITE_P(Cells, OnlineValues,
                         ::testing::Values(ChapterCase{"Coins1000", 6, 2500, 0}, ChapterCase{"Gems10", 5, 0, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnlineGifts, AVideoGiftFollowsItsOnlineGiftAndPaysOnceForARewardedVideo) {
    Open();
    Video()[0]->OnCollectVideo(0);
    EXPECT_FALSE(ads->EndWith(AdOutcome::Completed)) << "no video before online gift 1";
    data().saveData.get_online_reward_counter_ = 0;
    // The counter was written past the dialog, so the cells have to be told to work out their
    // states again.
    dialog->noelGiftDialog->ItemRefresh();
    EXPECT_EQ(Video()[0]->itemState, State::WAIT_COLLECT);
    EXPECT_EQ(Video()[1]->itemState, State::WAIT_COUNTDOWN);
    // A video closed early changes nothing.
    Video()[0]->OnCollectVideo(0);
    EndVideo(AdOutcome::Skipped);
    EXPECT_EQ(data().marev(), 0);
    EXPECT_EQ(GetInt("onlinereward.itemonline0", 0), 0);
    Video()[0]->OnCollectVideo(0);
    EndVideo(AdOutcome::Completed);
    EXPECT_EQ(data().marev(), 500);
    EXPECT_EQ(GetInt("onlinereward.itemonline0", 0), 1);
    EXPECT_EQ(data().get_online_reward_counter_video(), 0);
    // A video gift counts towards the same daily mission as an online gift, and the skipped video
    // added nothing to it.
    EXPECT_EQ(OnlineMissions(), 1);
    EXPECT_EQ(EarnedAt(ItemOnlineReward::kLocation), (std::vector<std::string>{"coin 500"}));
    CloseGrant();
    EXPECT_EQ(Video()[0]->itemState, State::COLLECTED);
    Video()[0]->OnCollectVideo(0);
    EXPECT_FALSE(ads->EndWith(AdOutcome::Completed)) << "collected: no second video";
}

TEST_F(OnlineGifts, AFreeCellPaysAtItsCostAndClosesAtItsCap) {
    OnlineAndFreeDialog::isShowFree = true;
    Open();
    ASSERT_TRUE(dialog->FreeShown());
    // The epic key cell keeps its count across days and pays at its fifth video.
    FreeGiftItem* keys = Free()[2];
    for (int video = 1; video <= 5; ++video) {
        keys->OnShowReward();
        EndVideo(AdOutcome::Completed);
        // The first four videos only raise the cell's progress; the fifth pays the key and alone
        // opens a grant dialog, so CloseGrant would fail on the others.
        EXPECT_EQ(data().epickey(), video == 5 ? 1 : 0) << "video " << video;
        if (video == 5) CloseGrant();
    }
    EXPECT_EQ(keys->costProgress->text, "5/5");
    EXPECT_FALSE(keys->IsOpen()) << "its cost reached, it closes";
    keys->OnShowReward();
    EXPECT_FALSE(ads->EndWith(AdOutcome::Completed));
    // The coin cell pays every video up to its cap of five a day.
    FreeGiftItem* coins = Free()[0];
    // Here each video pays 1000 coins and opens the grant dialog, which is closed every time; five
    // of them make the 5000 below.
    for (int video = 1; video <= 5; ++video) {
        coins->OnShowReward();
        EndVideo(AdOutcome::Completed);
        CloseGrant();
    }
    EXPECT_EQ(data().marev(), 5000);
    EXPECT_EQ(coins->txtRemaining->text, "REMAINING 5/5");
    coins->OnShowReward();
    EXPECT_FALSE(ads->EndWith(AdOutcome::Completed)) << "the day's cap";
    // One entry for the epic key and five for the coins; the videos that only moved the key's
    // progress left no entry.
    EXPECT_EQ(EarnedAt(FreeGiftItem::kLocation).size(), 6u);
}

TEST_F(OnlineGifts, TheTabIsChosenOnTheFirstWalkInOfAShowingOnly) {
    OnlineAndFreeDialog::isShowFree = true;
    Open();
    EXPECT_TRUE(dialog->FreeShown());
    // Opening uses up the request for the free tab, which is why the next showing starts on the
    // online gifts again.
    EXPECT_FALSE(OnlineAndFreeDialog::isShowFree);
    Free()[0]->OnShowReward();
    EndVideo(AdOutcome::Completed);
    CloseGrant();
    EXPECT_TRUE(dialog->FreeShown()) << "the reward dialog closed over the free tab";
    dialog->OnBack();
    world.Step();
    Open();
    EXPECT_FALSE(dialog->FreeShown()) << "the next showing opens on the online gifts";
    dialog->ShowFree();
    EXPECT_TRUE(dialog->FreeShown());
    dialog->ShowOnline();
    EXPECT_FALSE(dialog->FreeShown());
}

TEST_F(OnlineGifts, TheFreeBadgeShowsWhileAnyCellCanStillBeClaimed) {
    // Every cell starts at its daily cap, and the line after the loop reopens the last one, so the
    // badge depends on that cell alone.
    for (int i = 0; i < 4; ++i) SetInt(gifts::FreeGiftDailyKey(i), gifts::kFreeCells[static_cast<std::size_t>(i)].max_value_daily);
    SetInt(gifts::FreeGiftDailyKey(3), 0);
    Open();
    EXPECT_TRUE(dialog->objNotiFree->activeSelf()) << "the stone cell is open";
    // This is the progress towards the cell's cost, kept under another key than the daily count,
    // and reaching the cost closes the cell even with its daily count at zero.
    SetInt(gifts::FreeGiftKey(3), 20);
    // Nothing in the dialog saw the stored value change, so the badges are refreshed by hand.
    dialog->RefreshBadges();
    EXPECT_FALSE(dialog->objNotiFree->activeSelf()) << "its cost reached and every other cap used";
    // Four minutes of play make the first online gift ready, which is what lights the other tab's
    // badge.
    PlayOnline(240);
    dialog->RefreshBadges();
    EXPECT_TRUE(dialog->objNotiOnline->activeSelf());
}
