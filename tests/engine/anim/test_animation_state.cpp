// The animation state's timing rules: events and completions in order across
// long steps, queues with carried time, delays, re-entrant listeners, clearing
// and unknown names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Drives an AnimationState through chosen time steps and compares the notifications it sends with
// literal expected lists. The skeleton parsed here is the data for most cases, and Journal listens
// to the state's four signals and turns them into strings, so one comparison checks both order and
// track time. A typical case sets or queues entries, calls Update, then reads the journal and the
// current entry. The fixture gives each test a fresh state and journal, while the plain TEST cases
// build their own, for a state without data or for special clips and steps.
std::shared_ptr<const SkeletonData> TestSkeleton() {
    // "cycle" lists its events out of time order (0.75, 0.25, 0.5). The lists that expect step,
    // mid, late therefore hold only when events fire by time and not by their place in the data.
    auto json = nlohmann::ordered_json::parse(R"({
        "animations": {
            "cycle": {"duration": 1.0, "loop": true, "kind": "run",
                      "events": [{"name": "late", "time": 0.75}, {"name": "step", "time": 0.25, "int": 7},
                                 {"name": "mid", "time": 0.5, "string": "s"}]},
            "once":  {"duration": 1.0, "kind": "combo1",
                      "events": [{"name": "hit", "time": 0.2}, {"name": "hit2", "time": 0.4}, {"name": "end", "time": 1.0}]},
            "short": {"duration": 0.5, "loop": true, "events": [{"name": "tick", "time": 0.1}]},
            "other": {"duration": 2.0, "kind": "block"}
        }
    })");
    return SkeletonData::FromJson(json, "test/skeleton");
}

// Writes every notification as "what:animation[@time]" in the order it came.
class Journal {
public:
    // The handlers keep this journal's address, so it must not be moved or copied while the state
    // can still notify. Subscribing here also puts the journal ahead of any state listener a test
    // adds later, which some expected orders depend on.
    explicit Journal(AnimationState& state) {
        state.Start.Subscribe([this](TrackEntry& e) { lines.push_back("start:" + e.animationName()); });
        state.End.Subscribe([this](TrackEntry& e) { lines.push_back("end:" + e.animationName()); });
        // Completions and events are written with the entry's track time as it stands inside the
        // callback. That is the moment being crossed, not the end of the step: one Update(2.6f) on
        // a 1 s loop gives @1.00 and @2.00.
        state.Complete.Subscribe([this](TrackEntry& e) {
            lines.push_back("complete:" + e.animationName() + "@" + Time(e.trackTime()));
        });
        state.Event.Subscribe([this](TrackEntry& e, const EventData& ev) {
            lines.push_back("event:" + e.animationName() + ":" + ev.name + "@" + Time(e.trackTime()));
        });
    }
    // Two decimals absorb float rounding, so times can be compared as text.
    static std::string Time(float t) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(t));
        return buf;
    }
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

class AnimationStateTest : public ::testing::Test {
protected:
    // The state has to be declared before the journal, because members are built in declaration
    // order and the journal subscribes to the state in its constructor.
    AnimationState state{TestSkeleton()};
    Journal journal{state};
};

}  // namespace

TEST_F(AnimationStateTest, ALongStepFiresEveryEventAndEachCompletionInOrder) {
    state.SetAnimation(0, "cycle", true);
    // 2.6 s covers two whole passes and 0.6 s of a third. Step (2.25) and mid (2.50) still fire in
    // the third pass, and late, due at 2.75, does not.
    state.Update(2.6f);
    EXPECT_EQ(journal.lines, (Lines{"start:cycle",
                                    "event:cycle:step@0.25", "event:cycle:mid@0.50", "event:cycle:late@0.75",
                                    "complete:cycle@1.00",
                                    "event:cycle:step@1.25", "event:cycle:mid@1.50", "event:cycle:late@1.75",
                                    "complete:cycle@2.00",
                                    "event:cycle:step@2.25", "event:cycle:mid@2.50"}));
    // Track time keeps counting over loops, while animation time is the place inside the current
    // pass: 2.6 - 2 x 1.0 = 0.6.
    EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 2.6f, 1e-5);
    EXPECT_NEAR(state.GetCurrent(0)->animationTime(), 0.6f, 1e-5);
}

TEST_F(AnimationStateTest, EventsCarryTheirPayload) {
    std::vector<EventData> seen;
    TrackEntry* entry = state.SetAnimation(0, "cycle", true);
    ASSERT_NE(entry, nullptr);
    entry->Event.Subscribe([&](TrackEntry&, const EventData& e) { seen.push_back(e); });
    // 0.6 s passes the events at 0.25 and 0.5 but not the one at 0.75, hence exactly two payloads.
    state.Update(0.6f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name, "step");
    EXPECT_EQ(seen[0].intValue, 7);
    EXPECT_EQ(seen[1].stringValue, "s");
}

TEST_F(AnimationStateTest, SmallStepsFireTheSameAsOneLongStep) {
    state.SetAnimation(0, "cycle", true);
    // 156 steps of 1/60 s add up to the same 2.6 s as the single long step. The times are cut off
    // below, so only names and order are compared.
    for (int i = 0; i < 156; ++i) state.Update(1.0f / 60.0f);
    Lines names;
    for (const auto& l : journal.lines) names.push_back(l.substr(0, l.find('@')));
    EXPECT_EQ(names, (Lines{"start:cycle", "event:cycle:step", "event:cycle:mid", "event:cycle:late", "complete:cycle",
                            "event:cycle:step", "event:cycle:mid", "event:cycle:late", "complete:cycle",
                            "event:cycle:step", "event:cycle:mid"}));
}

TEST_F(AnimationStateTest, ASinglePlayCompletesOnceAndHoldsItsLastPose) {
    state.SetAnimation(0, "once", false);
    state.Update(0.5f);
    // This step runs from 0.5 to 1.2 and crosses the end at 1.0, where the "end" event comes
    // before the completion. The 3 s step after it must add nothing: the finished entry stays
    // current with its animation time held at 1.0.
    state.Update(0.7f);
    state.Update(3.0f);
    EXPECT_EQ(journal.lines, (Lines{"start:once", "event:once:hit@0.20", "event:once:hit2@0.40",
                                    "event:once:end@1.00", "complete:once@1.00"}));
    TrackEntry* current = state.GetCurrent(0);
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->IsComplete());
    EXPECT_FLOAT_EQ(current->animationTime(), 1.0f);
}

TEST_F(AnimationStateTest, AQueuedEntryTakesOverAtTheEndWithTheLeftoverTime) {
    state.SetAnimation(0, "once", false);
    // A delay of 0 means the end of the entry before it. The returned pointer is the entry that
    // later becomes current, so it can be kept and compared.
    TrackEntry* next = state.AddAnimation(0, "short", true, 0);
    ASSERT_NE(next, nullptr);
    state.Update(0.9f);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "once");
    journal.lines.clear();
    state.Update(0.35f);  // 0.25 s past the end of "once"
    // The handover order is fixed: the old entry's last event, its completion, its end, then the
    // new start. The leftover 0.25 s is played in the same step, which is why tick at 0.1 already
    // fires.
    EXPECT_EQ(journal.lines, (Lines{"event:once:end@1.00", "complete:once@1.00", "end:once", "start:short",
                                    "event:short:tick@0.10"}));
    ASSERT_EQ(state.GetCurrent(0), next);
    EXPECT_NEAR(next->trackTime(), 0.25f, 1e-5);
}

TEST_F(AnimationStateTest, QueuedAfterALoopItWaitsForTheEndOfTheCurrentLoop) {
    state.SetAnimation(0, "cycle", true);
    // Queued at 0.3 into a 1 s loop, the next entry is due at 1.0, the end of the pass under way.
    // At 1.1 it has therefore already played 0.1 s.
    state.Update(0.3f);
    state.AddAnimation(0, "other", false, 0);
    state.Update(0.6f);  // 0.9: still the first loop
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "cycle");
    state.Update(0.2f);  // 1.1
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "other");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.1f, 1e-5);
}

TEST_F(AnimationStateTest, AChainOfQueuedEntriesCanAllPassInOneStep) {
    // The loop argument decides, not the data: "short" is marked as looping in the skeleton, yet
    // with false it completes once at 0.50 and hands over.
    state.SetAnimation(0, "short", false);
    state.AddAnimation(0, "once", false, 0);
    state.AddAnimation(0, "other", true, 0);
    state.Update(1.75f);  // 0.5 + 1.0, then 0.25 into "other"
    EXPECT_EQ(journal.lines, (Lines{"start:short", "event:short:tick@0.10", "complete:short@0.50", "end:short",
                                    "start:once", "event:once:hit@0.20", "event:once:hit2@0.40",
                                    "event:once:end@1.00", "complete:once@1.00", "end:once", "start:other"}));
    EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.25f, 1e-5);
}

TEST_F(AnimationStateTest, APositiveDelayStartsThatLongAfterTheEnd) {
    state.SetAnimation(0, "once", false);
    TrackEntry* next = state.AddAnimation(0, "other", false, 0.5f);
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->delay(), 0.5f);
    // 1.2 lies past the end at 1.0 but before the start due at 1.5, so the finished "once" stays
    // current during the gap.
    state.Update(1.2f);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "once");
    state.Update(0.4f);  // 1.6 = end 1.0 + delay 0.5 + 0.1
    ASSERT_EQ(state.GetCurrent(0), next);
    EXPECT_NEAR(next->trackTime(), 0.1f, 1e-5);
}

TEST_F(AnimationStateTest, QueuedOnAnEmptyTrackItStartsAtOnceAndWaitsOutItsDelay) {
    // With nothing to wait for, the entry becomes current and its start fires inside AddAnimation,
    // before any Update. The delay is then taken from its own playing time: the first 0.4 s leaves
    // 0.1 s to wait, and the second gives 0.3 s of play, past the event at 0.25.
    TrackEntry* e = state.AddAnimation(2, "cycle", true, 0.5f);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(state.GetCurrent(2), e);
    EXPECT_EQ(journal.lines, (Lines{"start:cycle"}));
    state.Update(0.4f);
    EXPECT_FLOAT_EQ(e->trackTime(), 0.0f);
    state.Update(0.4f);
    EXPECT_NEAR(e->trackTime(), 0.3f, 1e-5);
    EXPECT_EQ(journal.lines.back(), "event:cycle:step@0.25");
}

TEST_F(AnimationStateTest, SettingAnimationEndsTheOldEntryAndDropsTheQueue) {
    TrackEntry* first = state.SetAnimation(0, "cycle", true);
    std::vector<std::string> own;
    first->End.Subscribe([&](TrackEntry&) { own.push_back("own-end"); });
    TrackEntry* queued = state.AddAnimation(0, "other", false, 0);
    queued->Start.Subscribe([&](TrackEntry&) { own.push_back("queued-start"); });
    state.SetAnimation(0, "once", false);
    // SetAnimation notifies during the call itself, the old entry's end before the new one's
    // start, with no Update needed. The queued entry disappears without a start or an end.
    EXPECT_EQ(journal.lines, (Lines{"start:cycle", "end:cycle", "start:once"}));
    EXPECT_EQ(own, (Lines{"own-end"}));  // entry listeners come before the state's
    // Five seconds run far past the end of "once"; a surviving queue would have taken over by
    // then.
    state.Update(5.0f);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "once");
    EXPECT_EQ(own, (Lines{"own-end"}));
}

TEST_F(AnimationStateTest, SettingAnimationFromAnEventStopsTheOldEntrysLaterEvents) {
    TrackEntry* first = state.SetAnimation(0, "once", false);
    // This listener belongs to the entry, so it runs before the journal's. The nested SetAnimation
    // has already written end:once and start:short when the journal hears of "hit", which is why
    // that event comes last in the list. The replaced entry must still be readable then, as the
    // journal asks it for its name and time.
    first->Event.Subscribe([&](TrackEntry&, const EventData& e) {
        if (e.name == "hit") state.SetAnimation(0, "short", true);
    });
    state.Update(1.5f);
    EXPECT_EQ(journal.lines, (Lines{"start:once", "end:once", "start:short", "event:once:hit@0.20"}));
    // The new entry waits for the next step, then plays from its start.
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->trackTime(), 0.0f);
    journal.lines.clear();
    state.Update(0.2f);
    EXPECT_EQ(journal.lines, (Lines{"event:short:tick@0.10"}));
}

TEST_F(AnimationStateTest, SettingAnimationFromACompletionStopsTheOldLoop) {
    int completions = 0;
    // Subscribed after the journal, so complete:short is written before the end and start that
    // this switch causes. The count lets only the first completion switch; 1.6 s would otherwise
    // reach completions at 0.5, 1.0 and 1.5.
    state.Complete.Subscribe([&](TrackEntry& e) {
        if (e.animationName() == "short" && ++completions == 1) state.SetAnimation(0, "other", false);
    });
    state.SetAnimation(0, "short", true);
    state.Update(1.6f);  // would be three loops
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(journal.lines, (Lines{"start:short", "event:short:tick@0.10", "complete:short@0.50", "end:short",
                                    "start:other"}));
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "other");
}

TEST_F(AnimationStateTest, QueueingFromACompletionStartsTheNextEntryAtTheNextStep) {
    state.SetAnimation(0, "once", false);
    state.Complete.Subscribe([&](TrackEntry& e) {
        if (e.animationName() == "once") state.AddAnimation(0, "short", true, 0);
    });
    // The entry is queued while this step is already finishing "once", so the remaining 0.2 s does
    // not start it. Any following step does, however short.
    state.Update(1.2f);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "once");
    state.Update(0.05f);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "short");
}

TEST_F(AnimationStateTest, ClearingFiresNothing) {
    state.SetAnimation(0, "cycle", true);
    state.SetAnimation(1, "short", true);
    state.AddAnimation(0, "other", false, 0);
    journal.lines.clear();
    // Clearing removes both the playing entry and its queue without an end notification, and
    // leaves other tracks alone. Code that relies on End to tidy up gets no call here.
    state.ClearTrack(0);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_NE(state.GetCurrent(1), nullptr);
    state.ClearTracks();
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    state.Update(3.0f);
    EXPECT_TRUE(journal.lines.empty());
    state.ClearTrack(9);  // a track that never existed
}

TEST_F(AnimationStateTest, AnUnknownNameIsLoggedOnceAndChangesNothing) {
    LogCapture capture;
    TrackEntry* current = state.SetAnimation(0, "cycle", true);
    journal.lines.clear();
    // A refused name must not disturb the track: "cycle" stays current and nothing is queued
    // behind it.
    EXPECT_EQ(state.SetAnimation(0, "nope", false), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "nope", false, 0), nullptr);
    EXPECT_EQ(state.SetAnimation(1, "nope", false), nullptr);
    EXPECT_EQ(state.GetCurrent(0), current);
    EXPECT_EQ(current->next(), nullptr);
    EXPECT_TRUE(journal.lines.empty());
    // Three refusals of the same name, over two methods and two tracks, give one log line. A
    // different name gets its own, so the wider search further down counts 1 + 1 = 2.
    EXPECT_EQ(capture.Count("no animation \"nope\""), 1);
    EXPECT_TRUE(capture.Contains("test/skeleton"));
    EXPECT_EQ(state.SetAnimation(0, "nope2", false), nullptr);
    EXPECT_EQ(capture.Count("no animation"), 2);
}

TEST_F(AnimationStateTest, TracksOutOfRangeAreRefused) {
    LogCapture capture;
    // -1 and kMaxTracks are the nearest values outside the valid range 0 to kMaxTracks - 1.
    // TrackCount staying 0 shows that a refused index creates no track.
    EXPECT_EQ(state.SetAnimation(-1, "cycle", true), nullptr);
    EXPECT_EQ(state.AddAnimation(AnimationState::kMaxTracks, "cycle", true, 0), nullptr);
    EXPECT_EQ(state.TrackCount(), 0);
    EXPECT_TRUE(capture.Contains("out of range"));
}

TEST_F(AnimationStateTest, TimeScaleZeroFreezes) {
    struct Case {
        const char* what;
        float stateScale;
        float entryScale;
    };
    // Either scale at zero is enough to stop time, since the two are multiplied. Both rounds share
    // one state, so each sets the state's scale again and replaces the entry and queue left by the
    // round before.
    for (const Case& c : {Case{"state", 0, 1}, Case{"entry", 1, 0}}) {
        SCOPED_TRACE(c.what);
        state.timeScale = c.stateScale;
        TrackEntry* e = state.SetAnimation(0, "once", false);
        e->timeScale = c.entryScale;
        state.AddAnimation(0, "short", true, 0);
        // Cleared after the set-up, whose start and end lines would otherwise fail the empty
        // check.
        journal.lines.clear();
        state.Update(5.0f);
        EXPECT_TRUE(journal.lines.empty());
        EXPECT_EQ(state.GetCurrent(0), e);
        EXPECT_FLOAT_EQ(e->trackTime(), 0.0f);
    }
}

TEST_F(AnimationStateTest, TimeScalesMultiply) {
    state.timeScale = 2;
    TrackEntry* e = state.SetAnimation(0, "cycle", true);
    e->timeScale = 0.5f;
    // 0.3 x 2 x 0.5 = 0.3. The next step adds 0.1 x 2 x 1.5 = 0.3 for a total of 0.6, so a new
    // scale applies to later steps only and does not rescale time already played.
    state.Update(0.3f);
    EXPECT_NEAR(e->trackTime(), 0.3f, 1e-5);
    e->timeScale = 1.5f;
    state.Update(0.1f);
    EXPECT_NEAR(e->trackTime(), 0.6f, 1e-5);
}

TEST_F(AnimationStateTest, TheHighestBusyTrackIsTheOneShown) {
    state.SetAnimation(0, "cycle", true);
    EXPECT_EQ(state.TopEntry()->animationName(), "cycle");
    // Tracks 1 and 2 hold nothing and are passed over. Once track 3 is cleared, the search falls
    // back to track 0.
    state.SetAnimation(3, "other", false);
    EXPECT_EQ(state.TopEntry()->animationName(), "other");
    state.ClearTrack(3);
    EXPECT_EQ(state.TopEntry()->animationName(), "cycle");
}

TEST(AnimationStateNoData, EveryCallDoesNothing) {
    LogCapture capture;
    // Built without a skeleton: setting and queueing return null, and Update has nothing to
    // advance.
    AnimationState state;
    EXPECT_EQ(state.SetAnimation(0, "idle", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "idle", true, 0), nullptr);
    state.Update(1);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.TopEntry(), nullptr);
}

TEST(AnimationStateEdges, EventsAtTheStartAndTheEndOfALoopFireEveryLoopHoweverTheStepsFall) {
    auto data = SkeletonData::FromJson(nlohmann::ordered_json::parse(R"({"animations": {
        "edge": {"duration": 1.0, "loop": true, "events": [{"name": "first", "time": 0}, {"name": "last", "time": 1.0}]}
    }})"), "edge");
    const Lines expected{"start:edge", "event:edge:first@0.00", "event:edge:last@1.00", "complete:edge@1.00",
                         "event:edge:first@1.00", "event:edge:last@2.00", "complete:edge@2.00"};
    // Each split adds up to 2.0 s, and these values are exact in binary, so steps land precisely
    // on the boundary. That is where an event could be lost or fired twice.
    for (const std::vector<float>& steps : {std::vector<float>{2.0f}, std::vector<float>{1.0f, 1.0f},
                                            std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}}) {
        SCOPED_TRACE(steps.size());
        AnimationState state(data);
        Journal journal(state);
        state.SetAnimation(0, "edge", true);
        for (float s : steps) state.Update(s);
        EXPECT_EQ(journal.lines, expected);
    }
}

TEST(AnimationStateEdges, ANegativeDelayMeansAtTheEnd) {
    AnimationState state(TestSkeleton());
    state.SetAnimation(0, "once", false);
    // The negative delay does not pull the start forward to 0.7: "once" is still current at 0.95,
    // and at 1.05 "other" has played 0.05 s.
    state.AddAnimation(0, "other", false, -0.3f);
    state.Update(0.95f);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "once");
    state.Update(0.1f);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "other");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.05f, 1e-5);
}

TEST(AnimationStateEdges, AHugeStepOnATinyLoopIsCappedAndLogged) {
    auto data = SkeletonData::FromJson(
        nlohmann::ordered_json::parse(R"({"animations": {"tiny": {"duration": 0.001, "loop": true}}})"), "tiny");
    AnimationState state(data);
    int completions = 0;
    state.Complete.Subscribe([&](TrackEntry&) { ++completions; });
    state.SetAnimation(0, "tiny", true);
    LogCapture capture;
    // 100 s over a 0.001 s loop would be about 100,000 passes in one call. Notifications stop at
    // the cap with one log line, but the track time still moves the full 100 s.
    state.Update(100.0f);
    EXPECT_EQ(completions, AnimationState::kMaxLoopsPerUpdate);
    EXPECT_EQ(capture.Count("crossed more than"), 1);
    EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 100.0f, 1e-3);
}
