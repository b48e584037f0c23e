// The daily and online gifts on the real executable, over three days of the
// device's clock: each day's first visit of the menu opens the calendar,
// which takes that day's gift; the menu's gifts button opens the gifts
// dialog, whose tabs and back key work by clicks and keys. The dump's
// "gifts" section and the balances show what each day stored.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"

namespace {

using nlohmann::json;
using testsupport::steps::Append;
using testsupport::steps::Back;
using testsupport::steps::Click;
using testsupport::steps::Screenshot;
using testsupport::steps::Wait;
using testsupport::steps::WaitFor;

constexpr const char* kMenu = "ViewManager/MenuView/";
constexpr const char* kGifts = "DialogManager/OnlineAndFreeDialog/Content/";

class GiftsRun : public ::testing::Test {
protected:
    testsupport::AppRun app{"e2e-gifts"};

    json Run(const std::string& name, const json& steps, const std::string& deviceTime,
             const std::string& flags = "") {
        testsupport::RunOptions options;
        options.name = name;
        options.script = testsupport::Script(steps);
        options.flags = "--frames 6000 " + flags;
        options.deviceTime = deviceTime;
        const testsupport::AppResult run = app.Run(options);
        EXPECT_TRUE(run.ok()) << name << ": " << run.Why();
        return run.dump;
    }
    // To the menu, where the day's calendar opens and takes its gift.
    static json TheDaysGift(const std::string& shot) {
        json s = testsupport::steps::TapToPlay();
        Append(s, {WaitFor(std::string(kMenu) + "Center/BtnPlay", 600),
                   WaitFor("ViewManager/PopupDailyGift/Content/BtnClose", 60), Wait(90), Screenshot(shot)});
        Append(s, testsupport::steps::TakeDailyGift());
        return s;
    }
};

}  // namespace

TEST_F(GiftsRun, ThreeDaysOfCalendarGiftsAndTheGiftsDialog) {
    json first = testsupport::steps::TapToPlay();
    Append(first, {testsupport::steps::WaitForScene("Tutorial", 300), Wait(10)});
    ASSERT_FALSE(Run("first", first, "2026-01-03T17:00:00").is_discarded());

    // Day 1: a chest key; then the gifts dialog, its free tab, and the back key.
    json day1 = TheDaysGift("gifts_calendar_16x9.png");
    Append(day1, {Click(std::string(kMenu) + "Right/BtnGifts"), WaitFor(std::string(kGifts) + "BtnClose", 60), Wait(20),
                  Screenshot("gifts_online_16x9.png"), Click(std::string(kGifts) + "Tabs/TabFree"), Wait(20),
                  Screenshot("gifts_free_16x9.png"), Back(), Wait(30)});
    const json one = Run("day1", day1, "2026-01-03T17:30:00");
    ASSERT_FALSE(one.is_discarded());
    const json& g1 = one["gifts"];
    ASSERT_TRUE(g1.is_object()) << one.dump(1);
    EXPECT_EQ(g1["calendar"]["playedDay"], 0);
    EXPECT_EQ(g1["calendar"]["collectedToday"], true);
    EXPECT_EQ(g1["calendar"]["calendarShown"], false);
    EXPECT_EQ(one["game"]["balances"]["common_key"], 1);
    EXPECT_EQ(g1["dialog"]["shown"], false) << "closed by the back key";
    EXPECT_EQ(g1["dialog"]["tab"], "free");
    EXPECT_EQ(g1["badges"]["free"], true) << "no free video taken yet";

    // Day 2: 500 coins, on a 4:3 screen.
    const json two = Run("day2", TheDaysGift("gifts_calendar_4x3.png"), "2026-01-04T18:00:00", "--screen 1440x1080");
    ASSERT_FALSE(two.is_discarded());
    EXPECT_EQ(two["gifts"]["calendar"]["playedDay"], 1);
    EXPECT_EQ(two["gifts"]["calendar"]["collectedToday"], true);
    EXPECT_EQ(two["game"]["balances"]["coin"], 500);
    EXPECT_EQ(two["gifts"]["online"]["counter"], -1) << "the new day cleared the online gifts";

    // Day 3: 10 gems, at 21:9.
    const json three = Run("day3", TheDaysGift("gifts_calendar_21x9.png"), "2026-01-05T18:00:00", "--screen 2520x1080");
    ASSERT_FALSE(three.is_discarded());
    EXPECT_EQ(three["gifts"]["calendar"]["playedDay"], 2);
    EXPECT_EQ(three["game"]["balances"]["gem"], 10);
    EXPECT_EQ(three["game"]["balances"]["coin"], 500);
    EXPECT_EQ(three["game"]["balances"]["common_key"], 1);
}
