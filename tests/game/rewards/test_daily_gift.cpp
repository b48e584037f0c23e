// The daily-gift calendar: today's gift is taken one second after it opens,
// once, through the reward-grant dialog; a close before that takes nothing;
// past the last day nothing is paid and nothing breaks; the back key closes
// a dialog over it first, then the calendar.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/CurrentUser.h"
#include "game/rewards/DailyItemUI.h"
#include "game/rewards/PopupDailyGift.h"
#include "tests/game/rewards/GiftsFixture.h"

using namespace game;
using State = DailyItemUI::State;

namespace {

// Plays the calendar popup forward in simulated seconds and compares three things: what the popup
// shows, what the saved data holds and how often its two callbacks ran. Open shows the popup
// through the view manager and keeps the component pointer that the tests read and call directly,
// so it must run before anything touches calendar. SetDay comes before Open, so that the showing
// starts from the chosen day. The callback counters belong to the fixture and add up over repeated
// openings within one test.
class Calendar : public gifts_test::Gifts {
protected:
    int claims = 0;
    int closes = 0;
    PopupDailyGift* calendar = nullptr;

    // A failed ASSERT leaves only this helper, not the calling test, so calendar may still be
    // null, or point at an earlier popup, when the test goes on.
    void Open() {
        engine::GameObject* popup = views().ShowPopupDailyGift([this] { ++claims; }, [this](bool) { ++closes; });
        ASSERT_NE(popup, nullptr);
        calendar = popup->GetComponent<PopupDailyGift>();
        ASSERT_NE(calendar, nullptr);
        ASSERT_EQ(calendar->dailyItemUIs.size(), PopupDailyGift::DailyItems().size());
    }
    // The day counts from zero: 0 makes the first cell today's and 24 the twenty-fifth.
    void SetDay(int playedDay) {
        data().saveData.playedDay_ = playedDay;
        data().SaveGameData();
    }
    [[nodiscard]] bool Shown() const { return views().DailyGiftShown(); }
    ViewManager& views() const { return ViewManager::I(); }
};

}  // namespace

TEST_F(Calendar, TakesTodaysGiftOneSecondAfterOpeningAndOnlyOnce) {
    Open();
    EXPECT_EQ(calendar->giftId, 0);
    EXPECT_EQ(calendar->dailyItemUIs[0]->state(), State::TODAY);
    EXPECT_EQ(calendar->dailyItemUIs[1]->state(), State::FUTURE);
    // The two waits bracket the one-second mark: nothing is paid at 0.9 s, and the gift is paid by
    // 1.1 s.
    Seconds(0.9f);
    EXPECT_FALSE(data().isCollectDailyGift());
    EXPECT_EQ(data().commonkey(), 0);
    Seconds(0.2f);
    EXPECT_TRUE(data().isCollectDailyGift());
    EXPECT_TRUE(calendar->isCollected);
    EXPECT_EQ(TopName(), "BuyMarevDialog");
    EXPECT_EQ(data().commonkey(), 1);
    EXPECT_EQ(calendar->dailyItemUIs[0]->state(), State::TAKEN);
    // The cell's button and a second claim pay nothing more.
    calendar->OnClaim();
    Click("ViewManager/PopupDailyGift/Content/Days/Day1");
    Seconds(2.0f);
    EXPECT_EQ(data().commonkey(), 1);
    // The timer, the direct OnClaim and the click on the cell were three chances to pay, and a
    // single recorded entry shows that one of them did.
    EXPECT_EQ(EarnedAt(PopupDailyGift::kLocation), (std::vector<std::string>{"common_key 1"}));
    CloseAllDialogs();
    calendar->Back();
    world.Step();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(closes, 1);
    // A calendar that paid is followed by a sale offer.
    const std::string offer = TopName();
    EXPECT_TRUE(offer == "PopupRemoveAds" || offer == "PopupPackMoney" || offer == "PackCombo") << offer;
    // Opened again the same day, every cell up to today shows taken and nothing is paid.
    CloseAllDialogs();
    Open();
    Seconds(1.5f);
    EXPECT_EQ(calendar->dailyItemUIs[0]->state(), State::TAKEN);
    EXPECT_EQ(data().commonkey(), 1);
}

TEST_F(Calendar, ClosingWithinTheSecondTakesNothingUntilTheNextOpening) {
    Open();
    Seconds(0.5f);
    calendar->Back();
    // Waiting past the one-second mark matters here: a claim timer that outlived the popup would
    // fire within these two seconds and fail the checks below.
    Seconds(2.0f);
    EXPECT_FALSE(data().isCollectDailyGift());
    EXPECT_EQ(data().commonkey(), 0);
    EXPECT_EQ(Top(), nullptr) << "no sale offer after a calendar that paid nothing";
    EXPECT_EQ(closes, 1);
    Open();
    Seconds(1.1f);
    EXPECT_TRUE(data().isCollectDailyGift());
    EXPECT_EQ(data().commonkey(), 1);
}

// One paid day: balance reads the currency that day gives, and paid is the expected rise in it,
// not the total.
struct DayCase {
    const char* name;
    int playedDay;
    std::function<int(DataManager&)> balance;
    int paid;
};

// WithParamInterface adds just the parameter, because Calendar already brings the test base class
// and a fixture may inherit that only once.
class CalendarDays : public Calendar, public ::testing::WithParamInterface<DayCase> {};

TEST_P(CalendarDays, EachKindIsPaidThroughTheGrantDialog) {
    const DayCase& c = GetParam();
    SetDay(c.playedDay);
    const int before = c.balance(data());
    Open();
    for (int i = 0; i < 28; ++i) {
        // With playedDay 5, cells 0 to 4 are taken, cell 5 is today's and cells 6 to 27 are still
        // to come.
        const State expected = i < c.playedDay ? State::TAKEN : i == c.playedDay ? State::TODAY : State::FUTURE;
        EXPECT_EQ(calendar->dailyItemUIs[static_cast<std::size_t>(i)]->state(), expected) << "cell " << i;
    }
    Seconds(1.1f);
    EXPECT_EQ(c.balance(data()) - before, c.paid);
    EXPECT_TRUE(data().isCollectDailyGift());
}

// The day in each name is one more than playedDay, so Day25Coins runs with 24. The names become
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CalendarDays,
    ::testing::Values(DayCase{"Day2Coins", 1, [](DataManager& d) { return d.marev(); }, 500},
                      DayCase{"Day3Gems", 2, [](DataManager& d) { return d.diamond(); }, 10},
                      DayCase{"Day6EpicKey", 5, [](DataManager& d) { return d.epickey(); }, 1},
                      DayCase{"Day7FragmentsOfTheFirstHero", 6, [](DataManager& d) { return d.GetFragment(0); },
                              PopupDailyGift::kHeroFragments},
                      DayCase{"Day25Coins", 24, [](DataManager& d) { return d.marev(); }, 5000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Calendar, PastTheLastDayEveryCellIsTakenAndNothingIsPaid) {
    // The cells are numbered 0 to 27, so 28 is the first day past the end and 40 lies well beyond
    // it.
    for (const int day : {28, 40}) {
        // The first round leaves the day marked as collected. Without this reset the second round
        // would start with the mark set, and the check for it below would prove nothing.
        data().SetCollectDailyGift(false);
        SetDay(day);
        Open();
        for (const DailyItemUI* cell : calendar->dailyItemUIs) EXPECT_EQ(cell->state(), State::TAKEN);
        Seconds(1.1f);
        EXPECT_TRUE(data().isCollectDailyGift()) << "day " << day;
        EXPECT_EQ(Top(), nullptr);
        EXPECT_TRUE(earned.empty());
        calendar->Back();
        world.Step();
        CloseAllDialogs();
    }
}

TEST_F(Calendar, TheFirstCalendarOpensTheHeroSaleOnce) {
    SaleHeroSchedule& sale = CurrentUser::main()->_SaleHeroSchedule;
    ASSERT_FALSE(sale.IsCountDown());
    Open();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PopupDailyGift::kFirstHeroSaleKey, 0), 1);
    EXPECT_TRUE(sale.IsCountDown());
    calendar->Back();
    world.Step();
    // Clearing the expiry ends the running countdown, so a countdown seen after the second opening
    // could only come from the sale being started again.
    sale.ExpiredTime.reset();
    Open();
    EXPECT_FALSE(sale.IsCountDown());
}

TEST_F(Calendar, TheBackKeyClosesTheDialogOverItFirstThenTheCalendar) {
    Open();
    Seconds(1.1f);
    ASSERT_EQ(TopName(), "BuyMarevDialog");
    PressBack();
    EXPECT_EQ(Top(), nullptr);
    EXPECT_TRUE(Shown());
    PressBack();
    EXPECT_FALSE(Shown());
    // Two presses but one close: the first press went to the reward dialog and never reached the
    // calendar.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(data().commonkey(), 1);
}
