/*
 * Tests the energy count, its regeneration of one unit every three minutes up to 100, and the
 * notice that announces a full bar. AddLife changes the count at once, while a tick about a second
 * later sets nextLifeTime and later credits the units that have come due. The tests therefore step
 * the world's frames between a change and any check on timing. The count is read through static
 * calls, not from a profile object, so it outlives a replaced profile. The later fixtures repeat
 * this across closed and reopened games and on the top bar's label.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/ScriptedNotificationService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/serial/DateTime.h"
#include "engine/serial/TimeSpan.h"
#include "engine/ui/Text.h"
#include "game/core/CurrentUser.h"
#include "game/core/LifeSystemTask.h"
#include "game/core/Schedules.h"
#include "game/core/TrueTime.h"
#include "game/services/GameNotificationsManager.h"
#include "game/ui/TopUIMenu.h"
#include "tests/game/rewards/GameLaunches.h"
#include "tests/game/ui/ScreensFixture.h"

using engine::DateTime;
using engine::TimeSpan;
using game::CurrentUser;
using game::LifeSystemTask;
using game::TrueTime;

namespace {

// Multiples of this drive the simulated clock: 3 * 60 * kSecond is 10800 frames, or three minutes,
// the length of one unit.
constexpr int kSecond = 60;  // frames
const TimeSpan kUnit(0, 3, 0);

// The id is derived from the notice's body text, so the lookups and the cancel counts below refer
// to the same notice.
const int kNoticeId = game::TextNoticeId(LifeSystemTask::kFullNoticeBody);

// The energy notice as the device holds it now.
std::optional<engine::ScheduledNotice> EnergyNotice() {
    // A missing service and a missing notice both come back as nullopt. A found notice is returned
    // by value, so it stays usable after the device's list changes.
    const auto* device = engine::World::Current().FindService<engine::NotificationService>();
    if (device == nullptr) return std::nullopt;
    for (const auto& n : device->Scheduled())
        if (n.id == kNoticeId) return n;
    return std::nullopt;
}

DateTime FireTime(const engine::ScheduledNotice& notice) { return DateTime(notice.notification.fireTimeTicks); }

// One running game with a new installed profile and its clock.
class Energy : public ::testing::Test {
protected:
    engine::World world;
    std::shared_ptr<CurrentUser> user;
    // Not owned: the world holds the service, and this pointer is good only as long as the world
    // lives.
    engine::ScriptedNotificationService* device = nullptr;

    void SetUp() override {
        // The cast is valid because the service just handed over is a ScriptedNotificationService;
        // the typed pointer gives the tests CallCount.
        device = &static_cast<engine::ScriptedNotificationService&>(world.SetService<engine::NotificationService>(
            std::make_unique<engine::ScriptedNotificationService>(world)));
        // Ready at once, so every notice reaches the device as it is sent.
        game::GameNotificationsManager::I().Initialize(game::GameNotificationsManager::DefaultChannels());
        // The clock comes before the profile, since the tests expect a pending tick, timed from
        // this clock, as soon as SetUp ends.
        TrueTime::Install(world);
        user = CurrentUser::New();
        CurrentUser::SetMain(user);
    }
    LifeSystemTask& life() { return user->lifeSystem; }
    // Spends down to `count` from a full 150 and lets the next tick start the regeneration.
    void RegeneratingAt(int count) {
        // The difference is negative when spending: for 99 it is 99 - 150 = -51. The extra frame
        // below carries the world past the tick that is due after one second.
        life().AddLife(count - LifeSystemTask::LifeCurrent());
        world.StepFrames(kSecond + 1);
        ASSERT_TRUE(life().nextLifeTime);
    }
};

TEST_F(Energy, AFirstLaunchHas150AndDoesNotRegenerate) {
    // With no stored count, the 150 read next is the starting value and not something left in
    // PlayerPrefs.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(LifeSystemTask::kCountKey));
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 150);
    ASSERT_TRUE(life().nextCall);
    EXPECT_EQ(life().nextCall->time, TrueTime::Now() + TimeSpan(0, 0, 1));
    world.StepFrames(10 * kSecond);
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 150);
    // 150 is above the cap of 100, so ten seconds of ticks start no regeneration.
    EXPECT_FALSE(life().nextLifeTime);
    EXPECT_TRUE(life().IsFull());
    EXPECT_EQ(life().GetTimer(), "...");
    EXPECT_EQ(TrueTime::FindTask("Life").get(), &life());  // always holds a pending tick
}

TEST_F(Energy, AChargeFromFullStartsTheRegenerationWithinASecond) {
    life().AddLife(-60);
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 90);
    EXPECT_FALSE(life().nextLifeTime);  // the timing is the tick's business
    world.StepFrames(kSecond + 1);
    ASSERT_TRUE(life().nextLifeTime);
    const DateTime due = *life().nextLifeTime;
    // The tick ran within the 61 frames just stepped and set the due time three minutes ahead, so
    // slightly less than a full unit may remain.
    EXPECT_GT(due - TrueTime::Now(), TimeSpan(0, 2, 58));
    EXPECT_LE(due - TrueTime::Now(), kUnit);
    EXPECT_FALSE(life().IsFull());
    // Full again after nine more units and this one: 30 minutes from now.
    ASSERT_TRUE(EnergyNotice());
    // From 90 to 100 takes ten units: the first falls at the due time and the other nine take 9 *
    // 3 = 27 minutes more.
    EXPECT_EQ(FireTime(*EnergyNotice()), due + TimeSpan(0, 27, 0));
    EXPECT_EQ(EnergyNotice()->notification.text, "Your energy are full!. It's time to play!");
    EXPECT_EQ(EnergyNotice()->notification.title, "Brawl");
    EXPECT_EQ(EnergyNotice()->notification.smallIcon, "notify_icon_small");
    EXPECT_EQ(EnergyNotice()->notification.largeIcon, "notify_large_icon");
    EXPECT_EQ(EnergyNotice()->notification.number, -1);
    EXPECT_EQ(EnergyNotice()->channel, game::GameNotificationsManager::ChannelId);
    ASSERT_FALSE(game::GameNotificationsManager::I().sent().empty());
    EXPECT_TRUE(game::GameNotificationsManager::I().sent().back().reschedule);

    world.StepFrames(3 * 60 * kSecond);
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 91);
    // The next due time is counted from the previous one, not from the moment of the tick, so a
    // late tick doesn't make the regeneration drift.
    EXPECT_EQ(life().nextLifeTime, due + kUnit);
}

TEST_F(Energy, AFightThatCostsEverythingLeavesZeroAndARefillBringsThirty) {
    // The whole starting count can be spent in one call, which ends at exactly zero.
    life().AddLife(-150);
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 0);
    life().AddLife(LifeSystemTask::kRefillAmount);
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 30);
}

TEST_F(Energy, At99TheNoticeFallsOnTheNextUnitAndARefillPastTheCapCancelsIt) {
    RegeneratingAt(99);
    const DateTime due = *life().nextLifeTime;
    ASSERT_TRUE(EnergyNotice());
    // One unit is missing at 99, so the bar is full at the due time itself, with nothing to add.
    EXPECT_EQ(FireTime(*EnergyNotice()), due);

    // Earlier steps may already have cancelled this id, so the count is taken here and the refill
    // has to add exactly one.
    const int cancels = device->CallCount("cancel " + std::to_string(kNoticeId));
    life().AddLife(30);
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 129);
    EXPECT_FALSE(EnergyNotice());  // nothing left to announce
    EXPECT_EQ(device->CallCount("cancel " + std::to_string(kNoticeId)), cancels + 1);
    EXPECT_TRUE(life().IsFull());
    EXPECT_EQ(life().nextLifeTime, due);  // kept until the next tick, when the unit was due
    // This passes the old due time. The tick then clears it and credits nothing, because 129 is
    // already over the cap.
    world.StepFrames(3 * 60 * kSecond + 1);
    EXPECT_FALSE(life().nextLifeTime);
    EXPECT_FALSE(EnergyNotice());
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 129);
}

TEST_F(Energy, RegenerationStopsAtTheCap) {
    RegeneratingAt(98);
    // Units come due after about three and six minutes, so seven minutes cover both steps from 98
    // to 100 and leave time to show that no third is scheduled.
    world.StepFrames(7 * 60 * kSecond);
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 100);
    EXPECT_FALSE(life().nextLifeTime);
    EXPECT_FALSE(EnergyNotice());
    EXPECT_GE(device->CallCount("cancel " + std::to_string(kNoticeId)), 1);
}

TEST_F(Energy, EveryChangeIsSavedAndTellsTheScreens) {
    int changes = 0;
    // The handler holds a reference to a local variable while DataManager is shared, so the test
    // unsubscribes before it returns.
    game::DataManager::I().OnItemChange.Subscribe(this, [&changes] { ++changes; });
    // With the key removed first, finding it afterwards proves that AddLife itself saved the
    // profile.
    engine::PlayerPrefs::DeleteKey(game::UserUtils::kProfileKey);
    life().AddLife(-5);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(game::UserUtils::kProfileKey));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LifeSystemTask::kCountKey), 145);
    game::DataManager::I().OnItemChange.Unsubscribe(this);
}

TEST_F(Energy, AnUnlimitedWindowHoldsTheCountUntilItEnds) {
    RegeneratingAt(40);
    life().unlimitedLivesEnd = TrueTime::Now() + TimeSpan(0, 0, 2);
    // Initialize reads the window and moves the pending tick to its end, in place of the usual
    // one-second tick.
    life().Initialize(TrueTime::Now());  // as a start with the window stored
    ASSERT_TRUE(life().nextCall);
    EXPECT_EQ(life().nextCall->time, *life().unlimitedLivesEnd);
    life().AddLife(-10);  // spending does nothing while the window is open
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 40);
    // While the window is open the timer shows what is left of it, not the time to the next unit.
    EXPECT_EQ(life().GetTimer(), "00:00:02");
    // Four seconds go past the two-second window, so the tick at its end has cleared it and
    // spending works again.
    world.StepFrames(4 * kSecond);
    EXPECT_FALSE(life().unlimitedLivesEnd);
    life().AddLife(-10);
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 30);
}

TEST_F(Energy, AReplacedProfilesTaskStopsCrediting) {
    RegeneratingAt(50);
    LifeSystemTask& old = life();
    // An hour overdue is worth at least twenty units. The count is shared between profiles, so if
    // the old task still credited, the new profile would gain them. The fixture's user pointer
    // keeps the old profile alive for the call.
    old.nextLifeTime = TrueTime::Now() - TimeSpan(1, 0, 0);
    auto fresh = CurrentUser::New();
    CurrentUser::SetMain(fresh);
    old.OnEnergyTick();
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 50);
    EXPECT_EQ(TrueTime::FindTask("Life").get(), &fresh->lifeSystem);
}

TEST_F(Energy, TheFlyToCreditsTheInstalledProfile) {
    LifeSystemTask::AddLifeToInstalled(3);
    // A direct credit is not held to the cap: 150 + 3 gives 153.
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 153);
    EXPECT_EQ(LifeSystemTask::Installed(), &life());
}

TEST(EnergyWithoutProfile, TheFlyToStillCreditsTheCount) {
    engine::World world;
    engine::LogCapture log;
    LifeSystemTask::AddLifeToInstalled(4);
    // The count does not live in the profile, so the starting 150 still grows by 4, and the log
    // notes that no profile is installed.
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 154);
    EXPECT_TRUE(log.Contains("no profile installed"));
}

// One row of the timer table. Times are offsets from the moment the test runs, a negative one lies
// in the past, and nullopt leaves that field unset.
struct TimerCase {
    const char* name;
    int count;
    std::optional<TimeSpan> next;       // from now
    std::optional<TimeSpan> unlimited;  // from now
    const char* expected;
};

class EnergyTimer : public Energy, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(EnergyTimer, ShowsTheTimeToTheNextUnit) {
    const TimerCase& c = GetParam();
    // Sets the count directly. No frame is stepped before the check, so the clock stands still and
    // the text can be compared exactly.
    LifeSystemTask::SetLifeCurrent(c.count);
    life().nextLifeTime.reset();
    if (c.next) life().nextLifeTime = TrueTime::Now() + *c.next;
    if (c.unlimited) life().unlimitedLivesEnd = TrueTime::Now() + *c.unlimited;
    EXPECT_EQ(life().GetTimer(), c.expected);
}

// A due or overdue time shows a whole unit, 00:03:00, rather than zero or a negative value, and so
// does a count over the cap. A time further off than one unit is shown as it is, without being cut
// to three minutes.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnergyTimer,
    ::testing::Values(TimerCase{"NothingDue", 50, std::nullopt, std::nullopt, "..."},
                      TimerCase{"NextUnit", 50, TimeSpan(0, 2, 30), std::nullopt, "00:02:30"},
                      TimerCase{"DueNow", 50, TimeSpan::Zero(), std::nullopt, "00:03:00"},
                      TimerCase{"Overdue", 50, TimeSpan(0, 0, -20), std::nullopt, "00:03:00"},
                      TimerCase{"FullWithATimeLeft", 120, TimeSpan(0, 1, 0), std::nullopt, "00:03:00"},
                      TimerCase{"ClockMovedBack", 50, TimeSpan(5, 2, 0), std::nullopt, "05:02:00"},
                      TimerCase{"UnlimitedWindow", 50, std::nullopt, TimeSpan(1, 0, 0), "01:00:00"},
                      TimerCase{"UnlimitedWindowOver", 50, std::nullopt, TimeSpan(0, 0, -1), "..."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnergyWithoutClock, ShowsNoTime) {
    engine::World world;
    auto user = CurrentUser::New();
    // A due time is set here, yet without an installed clock there is nothing to measure it
    // against, so the timer shows dots.
    user->lifeSystem.nextLifeTime = DateTime(world.config().deviceClockStartTicks);
    EXPECT_EQ(user->lifeSystem.GetTimer(), "...");
}

// ---------------------------------------------------------------- across launches

class EnergyOverLaunches : public launches_test::GameLaunches {};

TEST_F(EnergyOverLaunches, FiveHoursAwayAtZeroFillsToTheCapAndTheNoticeHasFallenMeanwhile) {
    Launch();
    life().AddLife(-LifeSystemTask::LifeCurrent());
    NoticesReady();
    ASSERT_TRUE(life().nextLifeTime);
    ASSERT_TRUE(EnergyNotice());
    // From zero the hundredth unit comes 99 * 3 = 297 minutes after the first. The first is at
    // most three minutes away, so the notice falls within the five hours spent closed.
    EXPECT_EQ(FireTime(*EnergyNotice()), *life().nextLifeTime + TimeSpan(0, 3 * 99, 0));
    Relaunch(TimeSpan(5, 0, 0));
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 100);
    EXPECT_FALSE(life().nextLifeTime);
    EXPECT_TRUE(life().IsFull());
    NoticesReady();
    EXPECT_FALSE(EnergyNotice());
    // The device showed it while the game was closed, when the hundredth unit came.
    const auto delivered = world().FindService<engine::NotificationService>()->Delivered();
    EXPECT_TRUE(std::any_of(delivered.begin(), delivered.end(),
                            [](const engine::DeliveredNotice& n) { return n.id == kNoticeId && n.whileClosed; }));
}

TEST_F(EnergyOverLaunches, AStartAtFullCancelsANoticeTheLastRunLeft) {
    Launch();
    life().AddLife(-60);
    NoticesReady();
    ASSERT_TRUE(EnergyNotice());  // due in half an hour
    // The count changed behind the task's back (a developer option, an old save).
    LifeSystemTask::SetLifeCurrent(120);
    // One minute is far short of the notice's half hour, so it can't have been delivered by
    // itself; if it is gone, the start cancelled it.
    Relaunch(TimeSpan(0, 1, 0));
    NoticesReady();
    EXPECT_FALSE(EnergyNotice());
}

TEST_F(EnergyOverLaunches, TenMinutesAwayAt50WithTwoMinutesLeftGivesThreeUnits) {
    Launch();
    life().AddLife(50 - LifeSystemTask::LifeCurrent());
    world().StepFrames(kSecond + 1);
    const DateTime due = TrueTime::Now() + TimeSpan(0, 2, 0);
    life().nextLifeTime = due;
    // The due time was assigned directly, so it has to be saved by hand for the next launch to
    // load it.
    user().Save();
    Relaunch(TimeSpan(0, 10, 0));
    // Units fall 2, 5 and 8 minutes into the absence, which makes three. The next would come at
    // minute 11, nine minutes after the stored time.
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 53);
    // The part of a unit already waited carries over: the next is due a minute on.
    EXPECT_EQ(life().nextLifeTime, due + TimeSpan(0, 9, 0));
    const TimeSpan left = *life().nextLifeTime - TrueTime::Now();
    EXPECT_GT(left, TimeSpan(0, 0, 59));
    EXPECT_LE(left, TimeSpan(0, 1, 0));
    EXPECT_EQ(StoredAttribute("life"), TicksText(life().nextLifeTime));
    NoticesReady();
    ASSERT_TRUE(EnergyNotice());
    // The next unit brings 54, and the remaining 46 take three minutes each.
    EXPECT_EQ(FireTime(*EnergyNotice()), *life().nextLifeTime + TimeSpan(0, 3 * 46, 0));
}

TEST_F(EnergyOverLaunches, TheFirstLaunchStartsAt150AndKeepsItOverLaunches) {
    Launch();
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 150);
    Relaunch(TimeSpan(2, 0, 0));
    // A count above the cap neither grows nor gets cut down to 100 while the game is closed.
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 150);
    EXPECT_FALSE(life().nextLifeTime);
}

TEST_F(EnergyOverLaunches, AClockMovedBackGrantsNothingAndKeepsTheStoredTime) {
    Launch();
    life().AddLife(50 - LifeSystemTask::LifeCurrent());
    world().StepFrames(kSecond + 1);
    const DateTime due = *life().nextLifeTime;
    Relaunch(TimeSpan(-5, 0, 0));
    world().StepFrames(10 * kSecond);
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 50);
    // Seen from five hours earlier, the stored time lies more than five hours ahead. It is neither
    // credited nor pulled closer, and the timer simply shows the long wait.
    EXPECT_EQ(life().nextLifeTime, due);
    EXPECT_EQ(StoredAttribute("life"), TicksText(due));
    EXPECT_EQ(life().GetTimer().find('-'), std::string::npos);
    EXPECT_EQ(life().GetTimer().substr(0, 3), "05:");
    // Back to the right time: regeneration goes on from the stored time.
    Relaunch(TimeSpan(5, 0, 0) + TimeSpan(0, 4, 0));
    // The two moves leave the clock a little over four minutes past the first run: one unit has
    // come due, and the second is still ahead.
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 51);
}

// ---------------------------------------------------------------- the top bar

class EnergyOnTheTopBar : public screens_test::Screens {};

TEST_F(EnergyOnTheTopBar, ShowsTheRealCountAndFollowsIt) {
    // The clock and the profile are in place before the menu is created, so its label has a real
    // count to show from the start.
    game::TrueTime::Install(world);
    auto user = CurrentUser::New();
    CurrentUser::SetMain(user);
    auto tmpl = world.Service<engine::Resources>().Load<engine::Template>("ui/View/MenuView");
    ASSERT_NE(tmpl, nullptr);
    engine::GameObject& menu = world.Instantiate(*tmpl, &views().gameObject());
    auto* bar = menu.GetComponentInChildren<game::TopUIMenu>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->txtTicket->text, "150/100");
    user->lifeSystem.AddLife(-51);
    // No frame is stepped after the charge, so the label has to follow the change itself and not a
    // later update.
    EXPECT_EQ(bar->txtTicket->text, "99/100");
    // The first step lets the tick start the regeneration, and the three minutes after it bring
    // the single unit from 99 to 100.
    world.StepFrames(kSecond + 1);
    world.StepFrames(3 * 60 * kSecond);
    EXPECT_EQ(bar->txtTicket->text, "100/100");
}

}  // namespace
