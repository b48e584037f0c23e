// The schedules as the player meets them: across launches of the whole game
// on one data folder, with the device clock moving on (or back) in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/rewards/GameLaunches.h"

using engine::DateTime;
using engine::TimeSpan;
using game::CurrentUser;
using game::TimedSchedule;
using game::TrueTime;
using Rule = TimedSchedule::StartRule;

namespace {

struct LaunchCase {
    const char* name;
    std::function<TimedSchedule&(CurrentUser&)> pick;
    Rule rule;
};

std::vector<LaunchCase> Cases() {
    return {
        {"FreeCoin", [](CurrentUser& u) -> TimedSchedule& { return u._freeCoinSchedule; }, Rule::StartsPeriod},
        {"FreeCoinVideo", [](CurrentUser& u) -> TimedSchedule& { return u._freeCoinVideoSchedule; },
         Rule::SavesWhenIdle},
        {"FreeGem", [](CurrentUser& u) -> TimedSchedule& { return u._freeGemSchedule; }, Rule::StartsPeriod},
        {"FreeGemVideo", [](CurrentUser& u) -> TimedSchedule& { return u._freeGemVideoSchedule; },
         Rule::SavesWhenIdle},
        {"FreeSpinVideo", [](CurrentUser& u) -> TimedSchedule& { return u._FreeSpinVideoSchedule; },
         Rule::SavesWhenIdle},
        {"CommonChest", [](CurrentUser& u) -> TimedSchedule& { return u._CommonChestSchedule; },
         Rule::SavesWhenIdle},
        {"EpicChest", [](CurrentUser& u) -> TimedSchedule& { return u._EpicChestSchedule; }, Rule::StartsPeriod},
        {"Oneday", [](CurrentUser& u) -> TimedSchedule& { return u._OnedaySchedule; }, Rule::StartsPeriod},
        {"OnlineReward", [](CurrentUser& u) -> TimedSchedule& { return u.onlineRewardSchedule; }, Rule::StartsPeriod},
        {"SaleHero", [](CurrentUser& u) -> TimedSchedule& { return u._SaleHeroSchedule; }, Rule::QuietWhenIdle},
        {"X2SuperSale", [](CurrentUser& u) -> TimedSchedule& { return u._X2SuperSaleSchedule; },
         Rule::SavesWhenIdle},
    };
}

class ScheduleOverLaunches : public launches_test::GameLaunches, public ::testing::WithParamInterface<LaunchCase> {
protected:
    TimedSchedule& schedule() { return GetParam().pick(user()); }
    std::optional<std::string> Stored() { return StoredAttribute(schedule().elementName()); }
};

TEST_P(ScheduleOverLaunches, APassedPeriodIsClearedAndStartsAgainAtALaterLaunchOrRestart) {
    const bool selfStarting = GetParam().rule == Rule::StartsPeriod;
    // First launch: the self-starting schedules begin their first period at
    // the clock's first time; the others stay idle.
    Launch();
    const DateTime firstTime(launches.deviceTicks());
    if (selfStarting) {
        EXPECT_EQ(schedule().ExpiredTime, firstTime + schedule().delay);
        EXPECT_TRUE(schedule().IsCounDown());
        const DateTime end = *schedule().ExpiredTime;
        schedule().OnResetTimer();  // a restart while counting does nothing
        EXPECT_EQ(schedule().ExpiredTime, end);
    } else {
        EXPECT_FALSE(schedule().ExpiredTime);
        EXPECT_FALSE(schedule().IsCounDown());
        schedule().OnResetTimer();  // the feature takes its reward and starts the wait
        EXPECT_TRUE(schedule().IsCounDown());
    }
    const DateTime end = *schedule().ExpiredTime;
    EXPECT_EQ(Stored(), TicksText(end));

    // Back exactly when the period ends: the stored period falls due at the
    // launch's first tick and is cleared.
    const TimeSpan untilEnd = end - DateTime(world().DeviceNowTicks());
    engine::World& second = launches.Relaunch(untilEnd);
    ASSERT_EQ(TrueTime::Now(), end);
    second.StepFrames(3);
    EXPECT_FALSE(schedule().IsCounDown());
    EXPECT_FALSE(schedule().ExpiredTime);
    EXPECT_EQ(Stored(), std::nullopt);  // stored at once, with no other save in this launch

    // A later launch, a day on: a self-starting schedule counts down again
    // from that launch; the others wait, idle, for their feature.
    Relaunch(TimeSpan(1, 0, 0, 0));
    if (selfStarting) {
        ASSERT_TRUE(schedule().IsCounDown());
        const TimeSpan left = *schedule().ExpiredTime - TrueTime::Now();
        EXPECT_LE(left, schedule().delay);
        EXPECT_GT(left, schedule().delay - TimeSpan(0, 0, 1));  // begun at this launch
    } else {
        EXPECT_FALSE(schedule().ExpiredTime);
        EXPECT_FALSE(schedule().IsCounDown());
        schedule().OnResetTimer();
        EXPECT_TRUE(schedule().IsCounDown());
        EXPECT_EQ(schedule().ExpiredTime, TrueTime::Now() + schedule().delay);
    }
    EXPECT_EQ(Stored(), TicksText(schedule().ExpiredTime));
}

TEST_P(ScheduleOverLaunches, KeepsItsPeriodWhenTheDeviceClockMovesBack) {
    Launch();
    schedule().OnResetTimer();
    const DateTime end = *schedule().ExpiredTime;
    Relaunch(TimeSpan(-5, 0, 0));
    EXPECT_EQ(schedule().ExpiredTime, end);
    EXPECT_EQ(Stored(), TicksText(end));
    EXPECT_TRUE(schedule().IsCounDown());
    // The wait left is longer than the period now, never negative.
    EXPECT_GT(end - TrueTime::Now(), schedule().delay);
    for (auto layout : {TimedSchedule::Countdown::WholeHoursClock, TimedSchedule::Countdown::DaysHoursMinutes,
                        TimedSchedule::Countdown::HoursClock, TimedSchedule::Countdown::HoursLetters,
                        TimedSchedule::Countdown::HoursMinutes}) {
        EXPECT_EQ(schedule().CountdownText(layout).find('-'), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(All, ScheduleOverLaunches, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

class ProfileOverLaunches : public launches_test::GameLaunches {};

TEST_F(ProfileOverLaunches, AStoredProfileRegistersEachTaskOnceAndItsSecondStartRepeatsTheFirst) {
    Launch();
    life().AddLife(-60);  // regenerating: a next unit is due
    world().StepFrames(70);
    ASSERT_TRUE(life().nextLifeTime);
    user().Save();
    const std::string stored = engine::PlayerPrefs::GetString(game::UserUtils::kProfileKey);

    Relaunch(TimeSpan(0, 1, 0));
    // Read from storage (registering every task) and installed (registering
    // them all again): one task per name, the installed profile's.
    std::vector<std::string> ids;
    for (const auto& task : TrueTime::RegisteredTasks()) ids.push_back(task->uniqueID);
    std::vector<std::string> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    ASSERT_NE(TrueTime::FindTask("Life"), nullptr);
    EXPECT_EQ(TrueTime::FindTask("Life").get(), &life());
    // Both starts left the same stored timing: nothing moved but the clock.
    pugi::xml_document before;
    ASSERT_TRUE(before.load_string(stored.c_str()));
    EXPECT_EQ(TicksText(life().nextLifeTime), std::string(before.child("user").child("life").attribute("time").value()));
    EXPECT_EQ(TicksText(user()._EpicChestSchedule.ExpiredTime),
              std::string(before.child("user").child("epicChestScheduleElement").attribute("time").value()));
}

TEST_F(ProfileOverLaunches, AnInMemoryStoreIsCarriedFromOneLaunchToTheNext) {
    testsupport::Launches memory{launches_test::GameLaunch(true)};
    memory.Start().StepFrames(3);
    const std::optional<DateTime> epic = game::CurrentUser::main()->_EpicChestSchedule.ExpiredTime;
    ASSERT_TRUE(epic);
    memory.Relaunch(TimeSpan(1, 0, 0)).StepFrames(3);
    EXPECT_EQ(game::CurrentUser::main()->_EpicChestSchedule.ExpiredTime, epic);
    EXPECT_EQ(memory.count(), 2);
}

}  // namespace
