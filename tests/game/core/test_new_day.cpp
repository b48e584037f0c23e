/*
 * Checks the daily reset of counters, flags and saved figures, driven by the profile's one-day
 * countdown. The NewDay fixture needs its steps in order: the clock, then a new profile, then one
 * world step so that the clock has a time and the countdown starts. Its tests set values, let the
 * period expire and call CheckResetNewDay, which clears or refills them and starts the next
 * period. Without a clock the reset changes nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/CurrentUser.h"
#include "game/core/DataManager.h"
#include "game/core/TrueTime.h"

using namespace game;
using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;

namespace {

struct KeyCase {
    std::string key;
    int before;
    int after;
};

class NewDay : public ::testing::Test {
protected:
    engine::World world;
    DataManager& data = DataManager::I();

    void SetUp() override {
        data.Init(nullptr);
        TrueTime::Install(world);
        CurrentUser::SetMain(CurrentUser::New());
        world.Step();  // the clock takes its time; the one-day period starts
    }
    // Lets the one-day period run out.
    void PassADay() {
        auto user = CurrentUser::main();
        // Moves the end of the period to one second ago instead of stepping the world a day;
        // nothing resets until CheckResetNewDay is called.
        user->_OnedaySchedule.ExpiredTime = TrueTime::Now().AddSeconds(-1);
    }
};

}  // namespace

TEST_F(NewDay, ResetsTheDailyKeysOncePerPeriod) {
    // Used-up flags go to 0 and allowances go to their refill, such as 1 to 3 for counter.money.
    // freegift_2 at 4 and freegift_3 at 19 stay, being exactly at their limits.
    const std::vector<KeyCase> keys = {
        {"mission.complete.id0", 1, 0}, {"mission.complete.id4", 1, 0}, {"mission.all", 1, 0},
        {"counter.removeads", 0, 3},    {"counter.money", 1, 3},        {"counter.chapter.0", 0, 3},
        {"counter.chapter.9", 0, 3},    {"counter.supersale", 2, 50},   {"counter.combopack", 1, 30},
        {"remaining.spin", 4, 0},       {"remaining.x2", 4, 0},         {"remaining.freespin", 1, 0},
        {"freegift_0", 2, 0},           {"freegift_1", 2, 0},           {"daily_freegift_3", 1, 0},
        {"freegift_2", 4, 4},           {"freegift_3", 19, 19},         {"casinoview.free.today", 1, 0},
        {"remainning.life", 5, 0},      {"isCollectDailyGift", 1, 0},   {"onlinereward.itemonline2", 1, 0},
        {"time_get_online_reward", 900, 0},
    };
    for (const auto& k : keys) SetInt(k.key, k.before);
    data.saveData.get_online_reward_counter_ = 3;
    data.saveData.totalAdsWatched_ = 7;
    data.UpdateDailyMission(0, 5);
    const int playedDay = data.saveData.playedDay_;

    data.CheckResetNewDay();  // the period started a moment ago: nothing yet
    for (const auto& k : keys) EXPECT_EQ(GetInt(k.key), k.before) << k.key;

    PassADay();
    data.CheckResetNewDay();
    for (const auto& k : keys) EXPECT_EQ(GetInt(k.key), k.after) << k.key;
    EXPECT_EQ(data.saveData.playedDay_, playedDay + 1);
    // The counter's reset value is -1, not 0.
    EXPECT_EQ(data.get_online_reward_counter(), -1);
    EXPECT_EQ(data.totalAdsWatched(), 0);
    EXPECT_TRUE(data.saveData.dailyTask_.empty());
    EXPECT_TRUE(CurrentUser::main()->_OnedaySchedule.IsCountDown());

    // Set again so that a second reset within the new period would show.
    SetInt("mission.all", 1);
    data.CheckResetNewDay();  // same period: nothing
    EXPECT_EQ(GetInt("mission.all"), 1);
    EXPECT_EQ(data.saveData.playedDay_, playedDay + 1);
}

TEST_F(NewDay, TheHighGiftCountersResetOnlyPastTheirLimits) {
    // One above each limit, the smallest values that are cleared.
    SetInt("freegift_2", 5);
    SetInt("freegift_3", 20);
    PassADay();
    data.CheckResetNewDay();
    EXPECT_EQ(GetInt("freegift_2"), 0);
    EXPECT_EQ(GetInt("freegift_3"), 0);
}

TEST(NewDayWithoutClock, DoesNothingWhileTheClockHasNoTime) {
    engine::World world;
    DataManager& data = DataManager::I();
    data.Init(nullptr);
    SetInt("mission.all", 1);
    data.CheckResetNewDay();
    EXPECT_EQ(GetInt("mission.all"), 1);
    EXPECT_EQ(data.saveData.playedDay_, 0);
}
