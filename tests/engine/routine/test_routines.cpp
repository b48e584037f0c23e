/*
 * Drives coroutines and delayed calls on a component by stepping a world frame by frame. The
 * routines append words to one shared log as they run and resume, so the order and number of words
 * show when each piece ran. Starting a routine runs its body at once up to its first wait; after
 * that, progress needs world.Step or StepFrames. The returned handle reports whether the routine
 * is still alive, and the world's running count shows that stopped ones are gone. Timing checks
 * rely on 60 frames to the second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// It adds nothing of its own: the tests need just what Component offers, which is starting and
// stopping routines, named delayed calls and enabling.
struct Host : Component {};

class Routines : public ::testing::Test {
protected:
    // The world must stay declared before the two references below, because members are
    // initialised in declaration order and both initialisers create things inside it.
    World world;
    GameObject& object = world.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> log;

    // Two waits split the body into three parts: "a" is logged during the start, "b" in the first
    // step and "c" in the second.
    Routine Steps() {
        log.push_back("a");
        co_await NextFrame{};
        log.push_back("b");
        co_await NextFrame{};
        log.push_back("c");
    }
    Routine WaitScaled(float s) {
        co_await WaitForSeconds{s};
        log.push_back("scaled");
    }
    Routine WaitReal(float s) {
        co_await WaitForSecondsRealtime{s};
        log.push_back("real");
    }
    Routine Inner() {
        log.push_back("inner-start");
        co_await NextFrame{};
        log.push_back("inner-end");
    }
    // Awaiting a routine directly runs it as a child; the parent continues once the child's body
    // has ended.
    Routine Outer() {
        log.push_back("outer-start");
        co_await Inner();
        log.push_back("outer-end");
    }
    Routine Instant() {
        log.push_back("instant");
        co_return;
    }
    Routine OuterOfInstant() {
        co_await Instant();
        log.push_back("after-instant");
    }
};

}  // namespace

TEST_F(Routines, StartRunsSynchronouslyToTheFirstWait) {
    auto h = host.StartCoroutine(Steps());
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(h.IsRunning());
    world.Step();
    EXPECT_EQ(log.back(), "b");
    world.Step();
    EXPECT_EQ(log.back(), "c");
    // The handle stops reporting a running routine in the same step that runs its last statement,
    // with no extra frame for cleanup.
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    host.StartCoroutine(WaitScaled(0.5f));
    host.StartCoroutine(WaitReal(0.5f));
    world.SetTimeScale(0);
    // Forty frames are more than the 30 that half a second takes, so the real-time wait ends here
    // while the scaled clock has not moved at all.
    world.StepFrames(40);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    world.SetTimeScale(1);
    // The scaled wait still has its whole 0.5 s to go, as the frozen frames counted for nothing;
    // 29 frames fall just short of it.
    world.StepFrames(29);
    EXPECT_EQ(log.size(), 1u);
    // This makes 31 scaled frames, one more than needed, which leaves room for rounding in the
    // summed frame times.
    world.StepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(Routines, ZeroSecondWaitEndsOnTheNextFrame) {
    host.StartCoroutine(WaitScaled(0));
    // A wait of zero seconds still suspends, so the start returns before the word after the wait
    // is logged.
    EXPECT_TRUE(log.empty());
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"scaled"}));
}

TEST_F(Routines, NestedRoutinesRunInsideTheirParent) {
    host.StartCoroutine(Outer());
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner-start"}));
    world.Step();
    // The child's end and the parent's continuation happen in one step; handing control back costs
    // no frame.
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
    log.clear();
    // A child that ends without waiting lets its parent carry on at once, so both words are logged
    // before StartCoroutine returns.
    host.StartCoroutine(OuterOfInstant());
    EXPECT_EQ(log, (std::vector<std::string>{"instant", "after-instant"}));
}

TEST_F(Routines, WaitUntilAndWhilePollEachFrame) {
    bool flag = false;
    // A coroutine lambda keeps its captures in the closure object, not in the coroutine's own
    // frame. The closure therefore has a name and outlives the routine; a temporary one would
    // leave the captures dangling after the first wait.
    auto until = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        log.push_back("until");
    };
    auto whileRoutine = [&]() -> Routine {
        co_await WaitWhile{[&] { return !flag; }};
        log.push_back("while");
    };
    host.StartCoroutine(until());
    host.StartCoroutine(whileRoutine());
    world.StepFrames(5);
    EXPECT_TRUE(log.empty());
    flag = true;
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"until", "while"}));
}

TEST_F(Routines, AwaitingAHandleWaitsForThatRoutine) {
    auto first = host.StartCoroutine(WaitScaled(0.1f));
    // The handle is a by-value parameter, so the coroutine frame holds its own copy across the
    // wait.
    auto follower = [&](RoutineHandle h) -> Routine {
        co_await h;
        log.push_back("follower");
    };
    host.StartCoroutine(follower(first));
    // The 0.1 s wait takes about 6 frames, so 10 are enough for it to end and for the follower to
    // be resumed after it.
    world.StepFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"scaled", "follower"}));
}

TEST_F(Routines, DeactivationStopsRoutinesButDisablingDoesNot) {
    host.StartCoroutine(Steps());
    // Disabling the component leaves its routines running, which the "b" of the next step proves;
    // deactivating the whole object ends them.
    host.SetEnabled(false);
    world.Step();
    EXPECT_EQ(log.back(), "b");
    object.SetActive(false);
    world.StepFrames(3);
    EXPECT_EQ(log.back(), "b");
    EXPECT_EQ(world.routines().RunningCount(), 0u);
    // and none can start while inactive
    LogCapture capture;
    // Starting on an inactive object gives a handle that is not running and logs a message, so
    // callers can keep using the handle without a special case.
    auto h = host.StartCoroutine(Steps());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(capture.Contains("inactive"));
}

TEST_F(Routines, DestroyStopsRoutinesAndDelayedCalls) {
    host.StartCoroutine(Steps());
    int fired = 0;
    // The call would be due after about 6 frames. Stepping 20 goes well past that, so a count of
    // zero means it was dropped, not merely late.
    host.Invoke("Later", 0.1f, [&] { ++fired; });
    world.Destroy(object);
    world.StepFrames(20);
    // The routine still runs in the frame of the destroy call, which ends that frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(Routines, StopAndStopAllFromInsideARoutine) {
    auto selfStop = [&]() -> Routine {
        log.push_back("1");
        host.StopAllCoroutines();  // takes effect at this routine's next wait
        log.push_back("2");
        co_await NextFrame{};
        log.push_back("never");
    };
    auto h = host.StartCoroutine(selfStop());
    world.StepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(h.IsRunning());

    auto other = host.StartCoroutine(Steps());
    // Stopped before any step, the routine has logged just the "a" from its synchronous start.
    host.StopCoroutine(other);
    world.StepFrames(3);
    EXPECT_EQ(log.back(), "a");
}

TEST_F(Routines, DelayedCallsByNameFireOnceAndCanBeCancelled) {
    int a = 0, b = 0, zero = 0;
    host.Invoke("A", 0.5f, [&] { ++a; });
    host.Invoke("B", 0.5f, [&] { ++b; });
    host.Invoke("Zero", 0, [&] { ++zero; });
    EXPECT_TRUE(host.IsInvoking("A"));
    EXPECT_EQ(zero, 0);
    world.Step();
    EXPECT_EQ(zero, 1);  // a delay of 0 fires on the next frame
    // Cancelling by name removes the pending "B" and leaves "A", which was set with the same
    // delay, to fire.
    host.CancelInvoke("B");
    world.StepFrames(40);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(host.IsInvoking("A"));
    host.Invoke("A", 0.1f, [&] { ++a; });
    host.Invoke("B", 0.1f, [&] { ++b; });
    // Without a name, the pending calls of this component are dropped together. The sum stays at
    // 1, from the first "A" that fired earlier.
    host.CancelInvoke();
    world.StepFrames(20);
    EXPECT_EQ(a + b, 1);
}

TEST_F(Routines, ExceptionStopsOnlyThatRoutine) {
    LogCapture capture;
    auto thrower = [&]() -> Routine {
        co_await NextFrame{};
        // The exception leaves the body during a step. It ends this routine and is logged, while
        // Steps, started later and due in the same frames, still reaches "c".
        throw std::runtime_error("boom");
    };
    auto h = host.StartCoroutine(thrower());
    host.StartCoroutine(Steps());
    world.StepFrames(3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_EQ(log.back(), "c");
}

// Routines whose waits end in the same frame resume in the order they were
// started, whatever kind of wait each was in, and one that ends another
// keeps it from resuming.
TEST_F(Routines, DueRoutinesResumeInStartOrderWhateverTheirWait) {
    bool flag = false;
    // Declared empty because the stopper captures it by reference; it gets its value further down,
    // before any frame runs.
    RoutineHandle victim;
    // The name is taken by value so that it lives in the coroutine frame and is still there after
    // the wait.
    auto tagged = [&](std::string name, int kind) -> Routine {
        switch (kind) {
            case 0: co_await WaitForSeconds{0.5f}; break;
            case 1: co_await WaitForSecondsRealtime{0.5f}; break;
            case 2: co_await WaitUntil{[&] { return flag; }}; break;
            default: co_await WaitForSeconds{0.2f}; break;
        }
        log.push_back(name);
    };
    auto stopper = [&]() -> Routine {
        co_await WaitForSeconds{0.5f};
        log.push_back("stopper");
        // The stopper was started before its victim and both are due in frame 30, so the stop
        // arrives before the victim's turn and "victim" is not logged.
        host.StopCoroutine(victim);
    };
    host.StartCoroutine(tagged("until", 2));
    host.StartCoroutine(tagged("scaled", 0));
    host.StartCoroutine(stopper());
    victim = host.StartCoroutine(tagged("victim", 0));
    host.StartCoroutine(tagged("real", 1));
    host.StartCoroutine(tagged("early", 3));  // started last, its wait ends first
    world.StepFrames(29);  // 0.5 s is 30 frames
    EXPECT_EQ(log, (std::vector<std::string>{"early"}));
    flag = true;  // the condition comes true in the frame the timed waits end
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"early", "until", "scaled", "stopper", "real"}));
    EXPECT_FALSE(victim.IsRunning());
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(Routines, ManyStoppedLongWaitsLeaveNothingBehind) {
    auto longWait = [&]() -> Routine { co_await WaitForSeconds{1000.0f}; };
    // Fifty rounds of a hundred waits abandon 5000 timers, each due some 60,000 frames later. The
    // step in between lets them settle as waiting before they are stopped.
    for (int round = 0; round < 50; ++round) {
        std::vector<RoutineHandle> handles;
        for (int i = 0; i < 100; ++i) handles.push_back(host.StartCoroutine(longWait()));
        world.Step();
        for (auto& h : handles) host.StopCoroutine(h);
    }
    EXPECT_EQ(world.routines().RunningCount(), 0u);
    // A short wait started after all that must still end on time.
    auto keeper = host.StartCoroutine(WaitScaled(0.1f));
    world.StepFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"scaled"}));
    EXPECT_FALSE(keeper.IsRunning());
}

// Steps of a routine, each a nested routine waiting on conditions, chained
// one into the next, as a scripted sequence does. The conditions written in
// place capture more than a std::function keeps inline (so one held in the
// co_await expression would live on the heap and, copied bit for bit by the
// compiler, be freed twice); the named ones hold a string and are waited on
// by name. Under the address sanitizer any double free shows at once.
TEST_F(Routines, NestedRoutinesWaitingOnConditionsChainIntoTheNextWait) {
    int presses = 0;
    auto step = [&](int index, int needed) -> Routine {
        // Taken when the step starts, so the conditions count the presses made since then and not
        // those used up by earlier steps.
        const int began = presses;
        const std::string name = "step" + std::to_string(index);
        switch (index % 3) {
            case 0:
                co_await WaitUntil{[&presses, this, needed, began, index] {
                    return presses - began >= needed && log.size() == static_cast<std::size_t>(index);
                }};
                break;
            case 1:
                co_await WaitWhile{[&presses, this, needed, began, index] {
                    return presses - began < needed || log.size() != static_cast<std::size_t>(index);
                }};
                break;
            default: {
                auto first = [&presses, needed, began, name] { return presses - began >= needed && !name.empty(); };
                co_await WaitUntil{first};
                // This one needs strictly more presses than the first. With needed at 1, the first
                // wait ends after one press and this condition holds after two.
                const std::function<bool()> second = [&presses, needed, began, name] {
                    return presses - began > needed && !name.empty();
                };
                // Capturing by reference works because the named condition lives in the coroutine
                // frame, which lasts through the wait.
                co_await WaitWhile{[&second] { return !second(); }};
                co_await WaitUntil{second};
                break;
            }
        }
        log.push_back(name);
        if (index % 2 == 0) co_await WaitForSeconds{0.05f};
    };
    auto all = [&]() -> Routine {
        for (int i = 0; i < 6; ++i) co_await step(i, 1 + i % 2);
        const auto last = [&presses, text = std::string("the last wait, after every nested one")] {
            return presses > 100 && !text.empty();
        };
        co_await WaitUntil{last};
        log.push_back("done");
    };
    auto h = host.StartCoroutine(all());
    // The frame limit keeps a stuck chain from looping forever. One press in three frames gives at
    // most 40, well below the 100 that the last wait asks for, so that wait cannot end inside this
    // loop.
    for (int frame = 0; frame < 120 && log.size() < 6; ++frame) {
        if (frame % 3 == 0) ++presses;
        world.Step();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"step0", "step1", "step2", "step3", "step4", "step5"}));
    EXPECT_TRUE(h.IsRunning());
    presses = 200;
    world.StepFrames(2);
    EXPECT_EQ(log.back(), "done");
    EXPECT_FALSE(h.IsRunning());
}
