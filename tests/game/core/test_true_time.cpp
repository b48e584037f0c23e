/*
 * The tests drive a task clock through a simulated world: they install it, step frames, then read
 * the time, the list of registered tasks and a shared journal of starts and runs. Installing
 * performs a first tick, and each later tick first applies queued removals and registrations, then
 * walks the list and runs what is due. Outside a tick, scheduling on a running clock starts the
 * task immediately; before the first tick or during a walk it waits for the next tick. The clock's
 * state is reached through static calls but belongs to the current world, so a test has to build
 * its world before it touches the clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serial/DateTime.h"
#include "engine/serial/TimeSpan.h"
#include "game/core/ScheduledTask.h"
#include "game/core/TrueTime.h"

using engine::DateTime;
using engine::TimeSpan;
using game::ScheduledTask;
using game::TrueTime;

namespace {

// One frame of the clock: the fixed step, as the clock adds it.
const TimeSpan kFrame = TimeSpan::FromSeconds(static_cast<double>(engine::FrameClock::kFixedStep));

// A task that writes what happens to it into a shared journal. By default its
// callback is due at once, so it runs on every tick.
class Probe final : public ScheduledTask {
public:
    // The journal is kept by reference so that several probes write into one ordered list, which
    // therefore has to outlive them. The name is set in the body because it is a member of the
    // base class.
    Probe(std::string id, std::vector<std::string>& journal) : journal_(journal) { uniqueID = std::move(id); }

    // Called after the run has been counted and logged, so on the first call the hook already sees
    // runs == 1.
    std::function<void(Probe&)> onRun;
    bool startsIdle = false;
    int starts = 0;
    int runs = 0;
    std::optional<DateTime> startedAt;

    // The returned call is due at the very time of the start and is not replaced by its callback,
    // which keeps it due on later ticks. The callback holds a plain pointer to the probe, so
    // something has to keep the probe alive while it is registered.
    std::optional<NextCall> OnStart(DateTime now) override {
        ++starts;
        startedAt = now;
        journal_.push_back(uniqueID + ".start");
        if (startsIdle) return std::nullopt;
        return NextCall{now, [this] {
                            ++runs;
                            journal_.push_back(uniqueID + ".run");
                            if (onRun) onRun(*this);
                        }};
    }

private:
    std::vector<std::string>& journal_;
};

// Keeps the order of the clock's list, so tests can check order as well as membership.
std::vector<std::string> RegisteredIds() {
    std::vector<std::string> ids;
    for (const auto& task : TrueTime::RegisteredTasks()) ids.push_back(task->uniqueID);
    return ids;
}

class Clock : public ::testing::Test {
protected:
    engine::World world;
    std::vector<std::string> journal;

    std::shared_ptr<Probe> MakeProbe(std::string id) { return std::make_shared<Probe>(std::move(id), journal); }
    // The first tick adds no frame time, so the first reading equals the configured device start
    // exactly.
    DateTime Start() const { return DateTime(world.config().deviceClockStartTicks, engine::DateTimeKind::Local); }
};

TEST_F(Clock, HasNoTimeBeforeItsFirstTick) {
    EXPECT_FALSE(TrueTime::IsKnown());
    // Caught by hand so that the message can be compared too, letter by letter; changing that text
    // in the clock breaks this test.
    try {
        (void)TrueTime::Now();
        FAIL() << "Now must throw before the first tick";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Current time is unknow. NTP servers are not avaliable.");
    }
    TrueTime::Install(world);
    ASSERT_TRUE(TrueTime::IsKnown());
    EXPECT_EQ(TrueTime::Now(), Start());
    EXPECT_EQ(TrueTime::main(), world.FindObjectOfType<TrueTime>());
}

TEST_F(Clock, AdvancesByRealFrameTimeEvenWhenTheGameIsStopped) {
    TrueTime::Install(world);
    world.StepFrames(10);
    world.SetTimeScale(0);
    world.StepFrames(20);
    DateTime expected = Start();
    // The already converted step is added 30 times (10 normal frames and 20 stopped ones), just as
    // the clock does. Converting 30 steps in one go could round to a different number of ticks.
    for (int i = 0; i < 30; ++i) expected += kFrame;
    EXPECT_EQ(TrueTime::Now(), expected);
}

TEST_F(Clock, TakesTheTimeZoneFromTheDevice) {
    engine::World::Config config;
    config.localOffsetTicks = TimeSpan(7, 0, 0).Ticks();
    // The offset is part of the configuration given at construction, so the fixture's world cannot
    // be used here.
    engine::World local(config);
    TrueTime::Install(local);
    EXPECT_EQ(TrueTime::timeZone(), TimeSpan(7, 0, 0));
}

TEST_F(Clock, ANewWorldIsAFreshProcess) {
    TrueTime::Install(world);
    TrueTime::Schedule(MakeProbe("A"));
    {
        // The inner world becomes the current one as soon as it is built. When the block ends the
        // outer world takes over again, with its clock and task A intact.
        engine::World other;
        EXPECT_FALSE(TrueTime::IsKnown());
        EXPECT_TRUE(TrueTime::RegisteredTasks().empty());
        EXPECT_EQ(TrueTime::main(), nullptr);
    }
    EXPECT_TRUE(TrueTime::IsKnown());
    EXPECT_EQ(RegisteredIds(), std::vector<std::string>{"A"});
}

TEST_F(Clock, PutsOffRegistrationsUntilItHasATime) {
    auto a = MakeProbe("A");
    auto b = MakeProbe("B");
    TrueTime::Schedule(a);
    TrueTime::Schedule(b);
    EXPECT_EQ(a->starts, 0);
    EXPECT_TRUE(TrueTime::RegisteredTasks().empty());

    TrueTime::Install(world);  // the first tick runs at once
    EXPECT_EQ(a->starts, 1);
    EXPECT_EQ(a->startedAt, Start());
    EXPECT_EQ(RegisteredIds(), (std::vector<std::string>{"A", "B"}));
    // Started in registration order, then run by the same first tick.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.start", "B.start", "A.run", "B.run"}));
}

TEST_F(Clock, ReplacesATaskOfTheSameName) {
    TrueTime::Install(world);
    auto first = MakeProbe("X");
    auto other = MakeProbe("Y");
    auto second = MakeProbe("X");
    TrueTime::Schedule(first);
    TrueTime::Schedule(other);
    TrueTime::Schedule(second);
    // The old X is dropped and the new one goes to the end, not into the old place: X, Y becomes
    // Y, X.
    EXPECT_EQ(TrueTime::RegisteredTasks(), (std::vector<std::shared_ptr<ScheduledTask>>{other, second}));
    world.Step();
    EXPECT_EQ(first->runs, 0);
    EXPECT_EQ(second->runs, 1);
}

TEST_F(Clock, KeepsEveryTaskWithoutAName) {
    TrueTime::Install(world);
    TrueTime::Schedule(MakeProbe(""));
    TrueTime::Schedule(MakeProbe(""));
    EXPECT_EQ(TrueTime::RegisteredTasks().size(), 2u);
}

TEST_F(Clock, RemovesAnUnscheduledTaskAtTheStartOfTheNextTick) {
    TrueTime::Install(world);
    auto a = MakeProbe("A");
    TrueTime::Schedule(a);
    TrueTime::Unschedule(*a);
    EXPECT_EQ(RegisteredIds(), std::vector<std::string>{"A"});  // still there until the tick
    world.Step();
    EXPECT_TRUE(TrueTime::RegisteredTasks().empty());
    EXPECT_EQ(a->runs, 0);  // removed before the tasks ran
}

TEST_F(Clock, ALaterRegistrationWinsOverAQueuedRemoval) {
    TrueTime::Install(world);
    auto a = MakeProbe("A");
    TrueTime::Schedule(a);
    TrueTime::Unschedule(*a);
    // Registering again cancels the queued removal; otherwise the next tick would drop the task
    // that was just scheduled.
    TrueTime::Schedule(a);
    world.Step();
    EXPECT_EQ(RegisteredIds(), std::vector<std::string>{"A"});
}

TEST_F(Clock, ATaskWithoutAPendingCallLeavesAtTheNextTick) {
    TrueTime::Install(world);
    auto idle = MakeProbe("Idle");
    // Has to be set before scheduling, since the running clock calls OnStart inside Schedule.
    idle->startsIdle = true;
    TrueTime::Schedule(idle);
    world.Step();
    EXPECT_EQ(RegisteredIds(), std::vector<std::string>{"Idle"});  // asked to leave during this tick
    world.Step();
    EXPECT_TRUE(TrueTime::RegisteredTasks().empty());
}

TEST_F(Clock, ARegistrationFromInsideATaskTakesEffectAtTheNextTick) {
    TrueTime::Install(world);
    auto a = MakeProbe("A");
    auto b = MakeProbe("B");
    // Starts as true so that the check below also fails if the callback never runs.
    bool seenDuringWalk = true;
    a->onRun = [&](Probe& self) {
        // The callback runs on every tick; without this guard the second tick would schedule B
        // again.
        if (self.runs != 1) return;
        TrueTime::Schedule(b);
        seenDuringWalk = TrueTime::FindTask("B") != nullptr || b->starts != 0;
    };
    TrueTime::Schedule(a);
    // Drops the "A.start" entry that scheduling has just written.
    journal.clear();
    world.Step();
    EXPECT_FALSE(seenDuringWalk);
    EXPECT_EQ(journal, std::vector<std::string>{"A.run"});

    journal.clear();
    world.Step();
    // B is started at the head of the tick, before the walk, so it also runs in that same tick,
    // after A.
    EXPECT_EQ(journal, (std::vector<std::string>{"B.start", "A.run", "B.run"}));
    EXPECT_EQ(b->startedAt, TrueTime::Now());
}

TEST_F(Clock, AReplacementFromInsideATaskTakesEffectAtTheNextTick) {
    TrueTime::Install(world);
    auto a = MakeProbe("A");
    auto later = MakeProbe("Z");
    auto replacement = MakeProbe("Z");
    a->onRun = [&](Probe& self) {
        if (self.runs == 1) TrueTime::Schedule(replacement);
    };
    TrueTime::Schedule(a);
    TrueTime::Schedule(later);
    world.Step();
    EXPECT_EQ(later->runs, 1);  // the walk went on over the list as it was
    EXPECT_EQ(replacement->starts, 0);
    world.Step();
    EXPECT_EQ(TrueTime::RegisteredTasks(), (std::vector<std::shared_ptr<ScheduledTask>>{a, replacement}));
    // The replaced task leaves before the second walk begins, so its count stays at 1.
    EXPECT_EQ(later->runs, 1);
}

TEST_F(Clock, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    TrueTime::Install(world);
    auto bad = MakeProbe("Bad");
    auto good = MakeProbe("Good");
    bad->onRun = [](Probe&) { throw std::runtime_error("boom"); };
    TrueTime::Schedule(bad);
    TrueTime::Schedule(good);
    engine::LogCapture log;
    world.Step();
    EXPECT_EQ(good->runs, 1);
    EXPECT_TRUE(log.Contains("boom"));
    world.Step();
    EXPECT_EQ(bad->runs, 2);  // still registered, still due
}

TEST_F(Clock, RunsACallbackOnTheTickThatReachesItsTime) {
    TrueTime::Install(world);
    auto task = MakeProbe("T");
    task->startsIdle = true;
    TrueTime::Schedule(task);
    int runs = 0;
    const DateTime due = TrueTime::Now() + kFrame + kFrame;
    // Set before any step, because an idle task would ask to leave on its first tick.
    task->SetNextCall([&] { ++runs; }, due);
    world.Step();
    EXPECT_EQ(runs, 0);
    world.Step();
    // The first step ends one frame short of the due time and the second lands exactly on it, so
    // this also proves that a call due at precisely the current time is run.
    ASSERT_EQ(TrueTime::Now(), due);
    EXPECT_EQ(runs, 1);
}

struct SecondsCase {
    float seconds;
    double milliseconds;
};

class NextCallInSeconds : public Clock, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(NextCallInSeconds, RoundsToTheNearestMillisecond) {
    TrueTime::Install(world);
    auto task = MakeProbe("T");
    // The task is never scheduled: setting the next call needs only a clock that knows the time.
    task->SetNextCall([] {}, GetParam().seconds);
    ASSERT_TRUE(task->nextCall);
    EXPECT_EQ(task->nextCall->time, TrueTime::Now().AddMilliseconds(GetParam().milliseconds));
}

// The cases cover both sides of half a millisecond (0.4 ms gives 0, 0.6 ms gives 1), a fraction on
// top of whole seconds (2500.6 ms gives 2501) and a negative delay, which yields a time in the
// past.
INSTANTIATE_TEST_SUITE_P(Cases, NextCallInSeconds,
                         ::testing::Values(SecondsCase{1.0f, 1000}, SecondsCase{0.0004f, 0}, SecondsCase{0.0006f, 1},
                                           SecondsCase{2.5006f, 2501}, SecondsCase{-1.5f, -1500},
                                           SecondsCase{180.0f, 180000}));

TEST_F(Clock, CountsOnlineSecondsInGameTimeOnly) {
    // Stored before the clock is installed, because the clock picks up its starting count at that
    // point.
    engine::PlayerPrefs::SetInt(TrueTime::kOnlineSecondsKey, 7);
    TrueTime& clock = TrueTime::Install(world);
    EXPECT_EQ(clock.time_get_online_reward, 7);

    // The one extra frame keeps the summed steps from ending just short of the third second; 7 + 3
    // gives 10.
    world.StepFrames(3 * 60 + 1);
    EXPECT_EQ(clock.time_get_online_reward, 10);

    world.SetTimeScale(0);
    const DateTime before = TrueTime::Now();
    world.StepFrames(10 * 60);
    EXPECT_EQ(clock.time_get_online_reward, 10);
    // Ten seconds of frames pass while the game is stopped; comparing with nine leaves room for
    // rounding.
    EXPECT_GT(TrueTime::Now(), before + TimeSpan(0, 0, 9));

    EXPECT_EQ(engine::PlayerPrefs::GetInt(TrueTime::kOnlineSecondsKey), 7);  // stored only at quit
    world.SendApplicationQuit();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TrueTime::kOnlineSecondsKey), 10);
}

TEST_F(Clock, ResetsOnlineSecondsForANewDay) {
    TrueTime& clock = TrueTime::Install(world);
    world.StepFrames(2 * 60 + 1);
    ASSERT_EQ(clock.time_get_online_reward, 2);
    TrueTime::OnResetTimeGetRewardOnline();
    EXPECT_EQ(clock.time_get_online_reward, 0);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(TrueTime::kOnlineSecondsKey));
    // The default of -1 tells a stored zero from a missing key. The reset writes at once, without
    // waiting for the quit.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TrueTime::kOnlineSecondsKey, -1), 0);
}

TEST_F(Clock, ASecondClockStaysIdle) {
    TrueTime& first = TrueTime::Install(world);
    world.StepFrames(5);
    const DateTime before = TrueTime::Now();
    engine::LogCapture log;
    TrueTime::Install(world);
    EXPECT_TRUE(log.Contains("already running"));
    world.Step();
    // Exactly one frame is added; two ticking clocks would have added two.
    EXPECT_EQ(TrueTime::Now(), before + kFrame);
    EXPECT_EQ(TrueTime::main(), &first);
}

}  // namespace
