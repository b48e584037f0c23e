// Quit, wait, start again on the real executable: the timers' state in the
// dump of a second launch on the same data folder, five hours later.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"

namespace {

class TimersRelaunch : public ::testing::Test {
protected:
    testsupport::AppRun app{"e2e-timers"};

    nlohmann::json Run(const std::string& deviceTime) {
        testsupport::RunOptions options;
        options.name = "at-" + deviceTime.substr(0, 13);
        options.deviceTime = deviceTime;
        options.flags = "--frames 120";
        const testsupport::AppResult run = app.Run(options);
        EXPECT_TRUE(run.ok()) << "the run at " << deviceTime << " failed: " << run.Why();
        return run.dump;
    }
};

}  // namespace

TEST_F(TimersRelaunch, FiveHoursLaterThePassedPeriodsAreKeptAndTheRunningOnesGoOn) {
    const nlohmann::json first = Run("2026-01-03T17:00:00");
    ASSERT_FALSE(first.is_discarded());
    const auto& timers = first["timers"];
    EXPECT_EQ(timers["energy"], 150);
    EXPECT_EQ(timers["energyFull"], true);
    EXPECT_EQ(timers["schedules"]["OnlineRewardSchedule"]["end"], "2026-01-03T17:00:30");
    EXPECT_EQ(timers["schedules"]["EpicChestSchedule"]["end"], "2026-01-06T17:00:00");
    EXPECT_EQ(timers["schedules"]["FreeCoinSchedule"]["counting"], true);
    EXPECT_TRUE(timers["schedules"]["CommonChestSchedule"]["end"].is_null());

    const nlohmann::json second = Run("2026-01-03T22:00:00");
    ASSERT_FALSE(second.is_discarded());
    const auto& later = second["timers"];
    EXPECT_EQ(later["energy"], 150);
    // The thirty-second online timer ran out long ago: kept, not started again.
    EXPECT_EQ(later["schedules"]["OnlineRewardSchedule"]["end"], "2026-01-03T17:00:30");
    EXPECT_EQ(later["schedules"]["OnlineRewardSchedule"]["counting"], false);
    EXPECT_EQ(later["schedules"]["EpicChestSchedule"]["end"], "2026-01-06T17:00:00");
    EXPECT_EQ(later["schedules"]["EpicChestSchedule"]["counting"], true);
    EXPECT_EQ(later["schedules"]["OnedaySchedule"]["counting"], true);
}
