/*
 * Steps a simulated world frame by frame and checks what the advert service reports: the events it
 * raises, its request list, the advert on screen and the application focus. Many tests share one
 * fixture that turns the events into an ordered list of text, so a whole sequence can be compared
 * at once. Loading and showing run on the world's time at about 60 frames a second, so a delay of
 * 1.0 is expected to take about 60 steps. The later tests put the overlay panel on top and answer
 * it by clicks and keys, and one drives the scripted service, whose adverts wait for the test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/AdOverlay.h"
#include "engine/platform/AdService.h"
#include "engine/platform/ScriptedAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/FocusProbe.h"
#include "support/TempDir.h"

using engine::AdKind;
using engine::AdOutcome;
using engine::AdService;
using engine::AdSettings;

namespace {

using testsupport::FocusProbe;

// The member order matters for the teardown. Members die in reverse order, so the subscriptions go
// first, then the event list they write to, and the world that owns the service and the probe goes
// last. The handlers capture this, so a fixture has to stay where it was built.
struct Fixture {
    engine::World world;
    AdService* service = nullptr;
    FocusProbe* focus = nullptr;
    std::vector<std::string> events;
    std::vector<engine::Subscription> subs;

    explicit Fixture(AdSettings settings) {
        service = &world.SetService(std::make_unique<AdService>(world, std::move(settings)));
        focus = &world.CreateObject("Probe").AddComponent<FocusProbe>();
        // The event is taken by reference and used just during the call, while the stored handler
        // keeps the name pointer. That pointer has to stay valid as long as the subscription,
        // which the string literals below do.
        auto add = [&](const char* name, engine::Event<>& e) {
            subs.push_back(e.SubscribeScoped([this, name] { events.push_back(name); }));
        };
        add("inter_ready", service->InterstitialAdReady);
        add("inter_opened", service->InterstitialAdOpened);
        add("inter_closed", service->InterstitialAdClosed);
        add("video_opened", service->RewardedVideoAdOpened);
        add("video_started", service->RewardedVideoAdStarted);
        add("video_ended", service->RewardedVideoAdEnded);
        add("video_closed", service->RewardedVideoAdClosed);
        // Events with arguments can't go through the helper above, so they are subscribed by hand
        // and the part worth checking is put into the text, as in "rewarded:Casino" or
        // "video_failed:509".
        subs.push_back(service->RewardedVideoAdRewarded.SubscribeScoped(
            [this](const engine::AdPlacement& p) { events.push_back("rewarded:" + p.name); }));
        subs.push_back(service->RewardedVideoAdShowFailed.SubscribeScoped(
            [this](int code, const std::string&) { events.push_back("video_failed:" + std::to_string(code)); }));
        subs.push_back(service->InterstitialAdLoadFailed.SubscribeScoped(
            [this](int, const std::string&) { events.push_back("inter_load_failed"); }));
        subs.push_back(service->RewardedVideoAvailabilityChanged.SubscribeScoped(
            [this](bool a) { events.push_back(a ? "video_available" : "video_unavailable"); }));
        service->SetClientSideCallbacks(true);
        // Comes after the subscriptions so that nothing raised from the start of loading is
        // missed. The key only has to be non-empty.
        service->Init("key");
    }
    // The condition is tested before each step, so a condition that already holds gives 0 frames.
    // Running into the limit is not reported as an error: the result is then equal to the limit,
    // and the caller must check the count or the state itself.
    int StepUntil(const std::function<bool()>& done, int limit = 1000) {
        int frames = 0;
        while (!done() && frames < limit) {
            world.Step();
            ++frames;
        }
        return frames;
    }
};

// The times are in seconds of world time. A delay of 0 makes an advert ready on the first step,
// which the tests use when loading is not what they are about.
AdSettings Settings(AdOutcome outcome, float delay = 1.0f, float show = 2.0f) {
    AdSettings s;
    s.outcome = outcome;
    s.readyDelaySeconds = delay;
    s.showSeconds = show;
    return s;
}

}  // namespace

// Keys absent from the text keep the value of the base, as interstitialReady does here, and an
// unknown key such as "other" is passed over without an error. The outcome names differ from the
// enumerators: "ended" reads as EndedOnly.
TEST(AdSettings, ReadsTheDataFileOverTheBase) {
    AdSettings base;
    std::string error;
    auto s = AdSettings::Parse(
        R"({"videoReady": false, "delay": 0.5, "showSeconds": 3, "outcome": "skipped",
            "outcomes": ["failed_to_show", "ended"], "other": 1})",
        base, error);
    ASSERT_TRUE(s) << error;
    EXPECT_FALSE(s->videoReady);
    EXPECT_TRUE(s->interstitialReady);
    EXPECT_FLOAT_EQ(s->readyDelaySeconds, 0.5f);
    EXPECT_FLOAT_EQ(s->showSeconds, 3.0f);
    EXPECT_EQ(s->outcome, AdOutcome::Skipped);
    EXPECT_EQ(s->outcomes, (std::deque<AdOutcome>{AdOutcome::FailedToShow, AdOutcome::EndedOnly}));
}

// The inputs are, in turn, a document that is not an object, broken JSON, a number for a flag, a
// negative time, text for a time, an unknown outcome name and a plain string where a list is
// wanted. Each must give no settings and also a message.
TEST(AdSettings, RefusesBadValuesWithAReason) {
    for (const char* text : {"[1]", "{", R"({"videoReady": 1})", R"({"delay": -2})", R"({"delay": "x"})",
                             R"({"outcome": "maybe"})", R"({"outcomes": "completed"})"}) {
        std::string error;
        EXPECT_FALSE(AdSettings::Parse(text, AdSettings{}, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// The base differs from what the last file asks for, so the test can tell a kept base from a file
// that was read.
TEST(AdSettings, ADamagedFileKeepsTheBase) {
    testsupport::TempDir dir;
    AdSettings base;
    base.outcome = AdOutcome::Completed;
    EXPECT_EQ(AdSettings::FromDataDir(dir.path(), base).outcome, AdOutcome::Completed);  // no file
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the next line reads the file. The later write opens the same path and replaces this content.
    std::ofstream(dir.path() / AdSettings::kFileName) << R"({"outcome": )";
    EXPECT_EQ(AdSettings::FromDataDir(dir.path(), base).outcome, AdOutcome::Completed);
    std::ofstream(dir.path() / AdSettings::kFileName) << R"({"outcome": "skipped", "videoReady": false})";
    const AdSettings read = AdSettings::FromDataDir(dir.path(), base);
    EXPECT_EQ(read.outcome, AdOutcome::Skipped);
    EXPECT_FALSE(read.videoReady);
}

TEST(AdService, AVideoBecomesAvailableAfterTheLoadingTime) {
    Fixture f(Settings(AdOutcome::Completed, 1.0f));
    EXPECT_FALSE(f.service->IsRewardedVideoAvailable());
    // One second of loading at 60 frames a second gives 60 steps. The tolerance of one frame
    // allows for rounding in the summed frame times.
    const int frames = f.StepUntil([&] { return f.service->IsRewardedVideoAvailable(); });
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_EQ(f.events, std::vector<std::string>{"video_available"});
}

TEST(AdService, NothingLoadsBeforeInitOrWithoutAKey) {
    engine::World world;
    // With a loading time of 0 the five steps below would be ample for an advert to appear, so its
    // absence shows that loading never began.
    AdService& s = world.SetService(std::make_unique<AdService>(world, Settings(AdOutcome::Completed, 0)));
    world.StepFrames(5);
    EXPECT_FALSE(s.IsRewardedVideoAvailable());
    // An empty key is refused: the service stays uninitialised, and the interstitial request
    // further down has no effect either.
    s.Init("");
    world.StepFrames(5);
    EXPECT_FALSE(s.Initialised());
    EXPECT_FALSE(s.IsRewardedVideoAvailable());
    s.LoadInterstitial();
    world.StepFrames(5);
    EXPECT_FALSE(s.IsInterstitialReady());
}

TEST(AdService, VideoOutcomesRaiseTheirEventsInOrder) {
    // Holds the events expected after the advert has started, or in place of the start if it fails
    // to show, and the outcome text expected in the request list.
    struct Case {
        AdOutcome outcome;
        std::vector<std::string> events;
        const char* recorded;
    };
    const Case cases[] = {
        {AdOutcome::Completed, {"video_ended", "rewarded:Casino", "video_closed"}, "completed"},
        {AdOutcome::Skipped, {"video_closed"}, "skipped"},
        {AdOutcome::EndedOnly, {"video_ended", "video_closed"}, "ended"},
        {AdOutcome::FailedToShow, {"video_failed:1023"}, "failed_to_show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::AdOutcomeName(c.outcome));
        Fixture f(Settings(c.outcome, 0.0f, 2.0f));
        // The loading time is 0, so this single step makes the video ready. Its "video_available"
        // is then cleared from the list, which leaves only the events of the show.
        f.world.Step();
        ASSERT_TRUE(f.service->IsRewardedVideoAvailable());
        f.events.clear();
        f.service->ShowRewardedVideo("Casino");
        // The loaded video is used up as soon as it is asked for, even when it then fails to show,
        // so this event leads every sequence.
        std::vector<std::string> expected{"video_unavailable"};
        // A failed show never becomes the current advert and has no countdown. The others open,
        // start and stay up for 2 seconds, which is 120 frames.
        if (c.outcome != AdOutcome::FailedToShow) {
            expected.insert(expected.end(), {"video_opened", "video_started"});
            EXPECT_TRUE(f.service->Current().has_value());
            const int frames = f.StepUntil([&] { return !f.service->Current().has_value(); });
            EXPECT_NEAR(frames, 120, 1);  // the countdown
        }
        // For Completed the full list is video_unavailable, video_opened, video_started,
        // video_ended, rewarded:Casino, video_closed, video_available. The reward comes between
        // the end and the close, and Skipped has neither an end nor a reward.
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        f.world.Step();
        expected.push_back("video_available");  // the next one has loaded meanwhile
        EXPECT_EQ(f.events, expected);
        ASSERT_EQ(f.service->Requests().size(), 1u);
        EXPECT_EQ(f.service->Requests()[0].outcome, c.recorded);
        EXPECT_EQ(f.service->Requests()[0].placement, "Casino");
    }
}

TEST(AdService, ShowingWithNothingLoadedFailsAndIsRecorded) {
    // No step is made and loading would take 5 seconds, so there is surely nothing to show. The
    // failure is reported within the call itself.
    Fixture f(Settings(AdOutcome::Completed, 5.0f));
    f.service->ShowRewardedVideo("IAPCoin");
    EXPECT_EQ(f.events, std::vector<std::string>{"video_failed:509"});
    EXPECT_EQ(f.service->Requests().at(0).outcome, "not_ready");
    // A refused show must not take the focus away, or the game would pause for an advert that
    // never came.
    EXPECT_TRUE(f.focus->changes.empty());
}

TEST(AdService, TheFocusLeavesWhileAnAdvertIsUpAndComesBackAFrameAfterTheClose) {
    // An Interactive advert does not end by itself: it stays up until Close or Skip is accepted.
    Fixture f(Settings(AdOutcome::Interactive, 0.0f, 1.0f));
    f.world.Step();
    f.service->ShowRewardedVideo("Casino");
    EXPECT_EQ(f.focus->changes, std::vector<bool>{false});
    EXPECT_FALSE(f.service->Close());  // not before the countdown
    // The countdown of 1 second is 60 frames, and the 61st is a margin against rounding. The next
    // lines show that Close takes effect at once but the focus returns only with the following
    // step.
    f.world.StepFrames(61);
    EXPECT_TRUE(f.service->Close());
    EXPECT_EQ(f.focus->changes, std::vector<bool>{false});
    f.world.Step();
    EXPECT_EQ(f.focus->changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(f.service->Requests().at(0).outcome, "completed");
}

TEST(AdService, SkipEndsAVideoEarlyButNotAnInterstitial) {
    Fixture f(Settings(AdOutcome::Interactive, 0.0f, 5.0f));
    f.service->LoadInterstitial();
    // This step makes both kinds ready, because a video loads by itself after Init. The video
    // shown further down is the one loaded here.
    f.world.Step();
    f.service->ShowInterstitial();
    EXPECT_FALSE(f.service->Skip());
    // Five seconds are 300 frames, plus one for rounding. Skip was refused before, so the
    // interstitial has to sit out its whole countdown.
    f.world.StepFrames(301);
    EXPECT_TRUE(f.service->Close());
    EXPECT_EQ(f.service->Requests().at(0).outcome, "closed");
    // No step lies between this show and the skip, so a video can be skipped from its very first
    // moment.
    f.service->ShowRewardedVideo("X2_COIN");
    EXPECT_TRUE(f.service->Skip());
    EXPECT_EQ(f.service->Requests().at(1).outcome, "skipped");
}

TEST(AdService, ThePausedApplicationStopsTheCountdown) {
    Fixture f(Settings(AdOutcome::Completed, 0.0f, 1.0f));
    f.world.Step();
    f.service->ShowRewardedVideo("Casino");
    f.service->OnApplicationPause(true);
    // Twice the length of the advert. The world itself goes on stepping, so it is the service that
    // holds the countdown while paused.
    f.world.StepFrames(120);
    EXPECT_TRUE(f.service->Current().has_value());
    f.service->OnApplicationPause(false);
    // The full second is still to run after the pause, hence 61 frames and not fewer.
    f.world.StepFrames(61);
    EXPECT_FALSE(f.service->Current().has_value());
}

TEST(AdService, InterstitialsLoadOnRequestOrFailToLoad) {
    Fixture ok(Settings(AdOutcome::Completed, 0.5f));
    // Unlike a video, the first interstitial has to be asked for. Half a second is about 30
    // frames, well within the limit of 100 below.
    ok.service->LoadInterstitial();
    EXPECT_FALSE(ok.service->IsInterstitialReady());
    ok.StepUntil([&] { return ok.service->IsInterstitialReady(); }, 100);
    EXPECT_TRUE(ok.service->IsInterstitialReady());
    AdSettings none = Settings(AdOutcome::Completed, 0.5f);
    none.interstitialReady = false;
    Fixture bad(none);
    bad.service->LoadInterstitial();
    bad.world.StepFrames(40);
    EXPECT_FALSE(bad.service->IsInterstitialReady());
    // The list is searched and not compared as a whole, since the video of this fixture loads in
    // the same time and adds its own event.
    EXPECT_NE(std::find(bad.events.begin(), bad.events.end(), "inter_load_failed"), bad.events.end());
}

TEST(AdService, ScriptedOutcomesAreUsedOnePerAdvertInOrder) {
    AdSettings s = Settings(AdOutcome::Completed, 0.0f, 0.5f);
    // Two scripted outcomes for three adverts: the third finds the list used up and falls back to
    // the general outcome, Completed.
    s.outcomes = {AdOutcome::Skipped, AdOutcome::FailedToShow};
    Fixture f(s);
    for (int i = 0; i < 3; ++i) {
        // Gives the next video its frame to load. Without it the show could fail as not ready.
        f.world.Step();
        f.service->ShowRewardedVideo("Casino");
        // For the advert that fails to show there is no current one, so this returns at once with
        // 0 frames.
        f.StepUntil([&] { return !f.service->Current().has_value(); });
    }
    ASSERT_EQ(f.service->Requests().size(), 3u);
    EXPECT_EQ(f.service->Requests()[0].outcome, "skipped");
    EXPECT_EQ(f.service->Requests()[1].outcome, "failed_to_show");
    EXPECT_EQ(f.service->Requests()[2].outcome, "completed");
}

TEST(AdOverlay, ThePanelFollowsTheAdvertAndItsButtonsAnswerIt) {
    Fixture f(Settings(AdOutcome::Interactive, 0.0f, 1.0f));
    auto& ui = f.world.Service<engine::UiSystem>();
    // The world must already hold the service, which the fixture has set. The panel then has to
    // follow adverts that start later, and a second install gives back the same object.
    engine::AdOverlay* overlay = engine::AdOverlay::Install(f.world);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(engine::AdOverlay::Install(f.world), overlay);  // once
    f.world.Step();
    EXPECT_FALSE(overlay->PanelShown());
    // Through the pointer's event path, as a tester's click.
    auto click = [&](const char* path) {
        EXPECT_TRUE(ui.ClickPath(path)) << path;
        f.world.Step();
    };
    f.service->ShowRewardedVideo("Casino");
    f.world.Step();
    EXPECT_TRUE(overlay->PanelShown());
    // The lookup is relative to the overlay's object, while the click paths start from its name,
    // AdvertCanvas. Both pointers are used again for the second advert, so the panel must hide its
    // buttons and not destroy them.
    engine::GameObject* close = overlay->gameObject().Find("Panel/BtnClose");
    engine::GameObject* skip = overlay->gameObject().Find("Panel/BtnSkip");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(close->activeSelf());  // the countdown first
    EXPECT_TRUE(skip->activeSelf());
    click("AdvertCanvas/Panel/BtnSkip");
    EXPECT_EQ(f.service->Requests().at(0).outcome, "skipped");
    f.world.Step();
    EXPECT_FALSE(overlay->PanelShown());

    f.world.Step();
    f.service->ShowRewardedVideo("Casino");
    // The 60 frames of the countdown and two more, so that the panel has had an update after its
    // end and has swapped Skip for Close.
    f.world.StepFrames(62);
    EXPECT_TRUE(close->activeSelf());
    EXPECT_FALSE(skip->activeSelf());
    click("AdvertCanvas/Panel/BtnClose");
    EXPECT_EQ(f.service->Requests().at(1).outcome, "completed");
}

TEST(ScriptedAdService, ReadinessIsSetDirectlyAndAdvertsEndOnRequest) {
    engine::World world;
    // The service is registered under its base type, so code that looks up AdService finds the
    // scripted one. The call returns the base reference, and the cast gets back to the members
    // only the scripted type has.
    auto& s = static_cast<engine::ScriptedAdService&>(
        world.SetService<AdService>(std::make_unique<engine::ScriptedAdService>(world)));
    s.Init("key");
    s.videoAvailable = false;
    world.Step();
    EXPECT_FALSE(s.IsRewardedVideoAvailable());
    s.interstitialLoaded = true;
    s.ShowInterstitial();
    EXPECT_TRUE(s.Current().has_value());
    EXPECT_FALSE(s.IsInterstitialReady());  // used up
    world.StepFrames(120);
    EXPECT_TRUE(s.Current().has_value());  // waits for the test
    EXPECT_TRUE(s.EndWith(AdOutcome::Completed));
    // The advert ended with the call before, so there is nothing left to end and the result is
    // false.
    EXPECT_FALSE(s.EndWith(AdOutcome::Completed));
    EXPECT_EQ(s.showInterstitialCalls, 1);
}

TEST(AdOverlay, TheKeyboardClosesOnceItMayAndTheBackKeySkips) {
    Fixture f(Settings(AdOutcome::Interactive, 0.0f, 1.0f));
    auto& kit = f.world.Service<engine::TouchControls>();
    ASSERT_NE(engine::AdOverlay::Install(f.world), nullptr);
    // A tap takes two frames. The press needs a step of its own before the release, or the panel
    // would have no frame in which to see the key go down.
    auto tap = [&](std::string_view button) {
        kit.PressButton(button);
        f.world.Step();
        kit.ReleaseButton(button);
        f.world.Step();
    };
    f.world.Step();
    f.service->ShowRewardedVideo("Casino");
    f.world.Step();
    tap("SUBMIT");  // too early: the countdown runs
    EXPECT_TRUE(f.service->Current().has_value());
    // With the frame after the show and the two of the first tap this makes 63, past the 60 of the
    // countdown.
    f.world.StepFrames(60);
    tap("SUBMIT");
    EXPECT_EQ(f.service->Requests().at(0).outcome, "completed");
    f.world.StepFrames(2);
    f.service->ShowRewardedVideo("Casino");
    f.world.Step();
    // Only one frame into the second video, so the back key acts as a skip where SUBMIT was still
    // refused.
    tap(engine::TouchControls::kBackButton);
    EXPECT_EQ(f.service->Requests().at(1).outcome, "skipped");
}

// Stands for the game under an advert: what it reads of the keys each frame.
class KeyProbe : public engine::Component {
public:
    // One entry for each key and frame, in the order read: a press appears once, a held BLOCK
    // again in every frame. The number of entries therefore tells how many frames the game saw.
    std::vector<std::string> seen;

protected:
    void Update() override {
        const auto& kit = world().Service<engine::TouchControls>();
        for (const char* button : {"SUBMIT", "SCREEN_TAB", "DeviceBack"})
            if (kit.GetButtonDown(button)) seen.emplace_back(button);
        if (kit.GetButton("BLOCK")) seen.emplace_back("BLOCK held");
    }
};

// While an advert is up only its panel answers: the game's keys and clicks do
// not reach the screen beneath, not even in the frame of the key that closes
// the advert; a key held all along reads held again once the advert is gone.
TEST(AdOverlay, TheGameBeneathGetsNoKeyOrClickWhileAnAdvertIsUp) {
    Fixture f(Settings(AdOutcome::Interactive, 0.0f, 1.0f));
    auto& kit = f.world.Service<engine::TouchControls>();
    auto& ui = f.world.Service<engine::UiSystem>();
    ASSERT_NE(engine::AdOverlay::Install(f.world), nullptr);
    // The game's own screen, below the advert, with a button on it; the probe
    // is made after the panel, so it reads the keys after the panel has.
    engine::GameObject& screen = f.world.CreateObject("GameCanvas");
    screen.AddComponent<engine::RectTransform>();
    screen.AddComponent<engine::Canvas>();
    engine::GameObject& button = f.world.CreateObject("BtnOk", &screen);
    button.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0, -150}, {300, 120});
    button.AddComponent<engine::Image>();
    int clicks = 0;
    button.AddComponent<engine::Button>().onClick.AddListener([&clicks] { ++clicks; });
    auto& probe = f.world.CreateObject("Game").AddComponent<KeyProbe>();
    auto tap = [&](std::string_view name) {
        kit.PressButton(name);
        f.world.Step();
        kit.ReleaseButton(name);
        f.world.Step();
    };
    f.world.Step();
    // Proves first that the key and the click do reach the game. Without this the empty list under
    // the advert would prove nothing.
    tap("SUBMIT");
    EXPECT_TRUE(ui.ClickPath("GameCanvas/BtnOk"));
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"SUBMIT"}));
    EXPECT_EQ(clicks, 1);

    probe.seen.clear();
    f.service->LoadInterstitial();
    f.world.Step();
    // BLOCK goes down before the advert but with no step in between, so the probe has not yet seen
    // it. It stays down to the end of the test.
    kit.PressButton("BLOCK", engine::InputSource::Keyboard);
    f.service->ShowInterstitial("Pause");
    f.world.Step();
    // Three taps are six frames, seven with the step above, so the countdown of 60 is still
    // running and none of these keys may end the interstitial.
    for (const char* key : {"SUBMIT", "SCREEN_TAB", "DeviceBack"}) tap(key);
    EXPECT_FALSE(ui.ClickPath("GameCanvas/BtnOk")) << "the panel takes the click";
    EXPECT_TRUE(f.service->Current().has_value()) << "too early to close";
    f.world.StepFrames(60);
    kit.PressButton("SUBMIT");
    f.world.Step();  // the panel closes the advert on this press
    EXPECT_FALSE(f.service->Current().has_value());
    EXPECT_EQ(f.service->Requests().back().outcome, "closed");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(probe.seen.empty()) << probe.seen.front();
    EXPECT_EQ(clicks, 1);

    // SUBMIT was down while the advert closed. Its release must leave no trace, and the one step
    // gives exactly one "BLOCK held".
    kit.ReleaseButton("SUBMIT");
    f.world.Step();
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"BLOCK held"}));
    probe.seen.clear();
    tap("SUBMIT");
    EXPECT_TRUE(ui.ClickPath("GameCanvas/BtnOk"));
    EXPECT_EQ(clicks, 2);
    // The press frame gives "SUBMIT" and "BLOCK held", the release frame one more "BLOCK held".
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"SUBMIT", "BLOCK held", "BLOCK held"}));
}

// After an interstitial closes the next one loads, as a video does, so a
// second interstitial a little later finds one.
TEST(AdService, AnInterstitialOffTheScreenLoadsTheNext) {
    Fixture f(Settings(AdOutcome::Completed, 1.0f, 1.0f));
    f.service->LoadInterstitial();
    f.StepUntil([&] { return f.service->IsInterstitialReady(); });
    f.service->ShowInterstitial();
    EXPECT_FALSE(f.service->IsInterstitialReady());
    f.StepUntil([&] { return f.service->Requests().at(0).outcome == "closed"; });
    // Counted from the close. Had the next one begun to load when the first was shown, it would be
    // ready by now, as showing and loading both take 1 second, and the count would be about 0.
    const int frames = f.StepUntil([&] { return f.service->IsInterstitialReady(); });
    EXPECT_NEAR(frames, 60, 2) << "the loading time again";
}
