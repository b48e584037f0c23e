/*
 * Runs the advert manager against a scripted advert service and checks when it shows an advert and
 * when it answers its caller. The fixture puts the services and remote values in place before the
 * manager's first frame, and records the analytics events. A test asks for an advert, then ends it
 * with a chosen outcome and steps the world, because the answer to a closed advert waits until the
 * game has the focus again. Interstitials share a cool-down that an earned video restarts too.
 * Callers get one answer for each request, also when events are repeated or no advert can be
 * shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Device.h"
#include "engine/platform/ScriptedAdService.h"
#include "game/core/ConfigDailyMission.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"

using namespace game;
using engine::AdOutcome;

namespace {

using Mission = ConfigDailyMissionRecord::TypeMission;

class Ads : public ::testing::Test {
protected:
    engine::World world;
    engine::ScriptedAdService* service = nullptr;
    std::vector<std::string> events;  // analytics events, "name" or "name:location"
    // The remote configuration below reads these two fields through the fixture each time it is
    // asked, so a test can change a value between two requests.
    long levelShowInter = 0;
    long timeShowInter = 120;

    void SetUp() override {
        engine::Device::Config device;
        device.deviceId = "0123456789abcdef0123456789abcdef";
        world.SetService(std::make_unique<engine::Device>(device));
        // The world owns the service; this keeps a pointer to its scripted type, which the tests
        // need for its counters and for ending adverts.
        service = &static_cast<engine::ScriptedAdService&>(
            world.SetService<engine::AdService>(std::make_unique<engine::ScriptedAdService>(world)));
        DataManager::I().Init(nullptr);
        (void)GameManager::I();
        AnalyticsManager& analytics = AnalyticsManager::instance();
        analytics.IsInit = true;
        // Answers for the two advert settings only. For other keys it returns no value, as a
        // remote configuration that doesn't know them would.
        analytics.remote.service = [this](const std::string& key) -> std::optional<RemoteConfig::Value> {
            if (key == RemoteKey::LevelShowInter) return levelShowInter;
            if (key == RemoteKey::TimeShowInter) return timeShowInter;
            return std::nullopt;
        };
        analytics.sink = [this](const std::string& name, const AnalyticsManager::Parameters& p) {
            // Only "videoAds" gets its first parameter, the location, attached, as in
            // "videoAds:IAPCoin". Other events are kept by name, so their parameters aren't
            // checked here.
            events.push_back(name == "videoAds" ? name + ":" + p.at(0).second : name);
        };
        (void)AdsManager::I();
        // The services and the remote values have to be in place before this frame, in which the
        // manager starts and hands the service its key and user id.
        world.Step();  // the manager starts: the service is initialised
    }
    AdsManager& ads() { return AdsManager::I(); }
    void SetProgress(int level, int chapter) {
        DataManager::I().SetLevelCurrent(level);
        DataManager::I().SetMapCurrent(chapter);
    }
    // Reads the daily mission's running count; tests compare it before and after, since the count
    // carries over between the cases of a loop.
    int VideoMissions() { return DataManager::I().GetDailyMission(static_cast<int>(Mission::VIDEOADS)).number_; }
};

}  // namespace

TEST_F(Ads, StartInitialisesTheServiceWithTheKeyAndTheDeviceId) {
    EXPECT_EQ(service->initCalls, 1);
    EXPECT_TRUE(service->Initialised());
    EXPECT_EQ(service->AppKey(), ads().Android_Key);
    EXPECT_EQ(ads().m_ApplicationKey, ads().Android_Key);
    EXPECT_EQ(service->UserId(), "0123456789abcdef0123456789abcdef");
}

// ---------------------------------------------------------------- the interstitial gate

TEST_F(Ads, InterstitialGate) {
    struct Case {
        const char* name;
        int purchases;
        // For example, level 5 in chapter 2 is 5 + 15 x 2 = 35.
        int level, chapter;  // story progress = level + 15 x chapter
        long threshold;
        float coolDown;
        bool loaded;
        bool shows;
    };
    // Each refusal fails on a single condition. Progress has to be above the threshold, not equal
    // to it: 5 against 5 is refused, while level 1 in chapter 1 gives 16 against 15 and is shown.
    const Case cases[] = {
        {"all clear", 0, 1, 0, 0, 0, true, true},
        {"a real-money offer taken", 1, 5, 2, 0, 0, true, false},
        {"progress 0 is not above the default threshold", 0, 0, 0, 0, 0, true, false},
        {"progress at the threshold", 0, 5, 0, 5, 0, true, false},
        {"progress above the threshold", 0, 1, 1, 15, 0, true, true},
        {"cool-down still running", 0, 3, 0, 0, 0.5f, true, false},
        {"nothing loaded", 0, 3, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager::I().saveData.totalIapPurchased_ = c.purchases;
        SetProgress(c.level, c.chapter);
        levelShowInter = c.threshold;
        // Set for each case, because an interstitial that was shown restarts the cool-down at 120
        // seconds and would block the cases after it.
        ads().timeShowInter = c.coolDown;
        service->interstitialLoaded = c.loaded;
        // The service's counter runs on through the loop, so only the difference belongs to this
        // case.
        const int shown = service->showInterstitialCalls;
        int ran = 0;
        ads().ShowInterstitial([&] { ++ran; });
        EXPECT_EQ(service->showInterstitialCalls - shown, c.shows ? 1 : 0);
        // Not shown: the caller's flow goes on at once; shown: it waits for the close.
        EXPECT_EQ(ran, c.shows ? 0 : 1);
        if (c.shows) {
            ASSERT_TRUE(service->EndWith(AdOutcome::Completed));
            // The action waits for the focus to return after the close, which takes a few frames;
            // checking straight after EndWith would be too early.
            world.StepFrames(3);
            EXPECT_EQ(ran, 1);
        }
    }
}

TEST_F(Ads, AClosedInterstitialRunsItsActionOnceTheFocusIsBackThenRestartsTheCoolDown) {
    SetProgress(2, 0);
    ads().timeShowInter = 0;
    service->interstitialLoaded = true;
    int ran = 0;
    ads().ShowInterstitial([&] { ++ran; });
    EXPECT_FALSE(ads().HasFocus());  // the advert covers the game
    EXPECT_TRUE(service->EndWith(AdOutcome::Completed));
    // The close alone doesn't run the action: the manager stays in its closing phase until the
    // game has the focus again.
    EXPECT_EQ(ran, 0);
    EXPECT_STREQ(ads().InterstitialPhase(), "closing");
    world.Step();  // the focus comes back in the next frame
    world.Step();
    EXPECT_EQ(ran, 1);
    // The restart value is the remote setting of 120 seconds; the tolerance allows for the frames
    // that have already counted down from it.
    EXPECT_NEAR(ads().timeShowInter, 120.0f, 0.1f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "show_inter"), 1);
    // A second interstitial within the cool-down runs its action at once.
    service->interstitialLoaded = true;
    ads().ShowInterstitial([&] { ++ran; });
    // Refused by the cool-down, the second request runs its action inside the call, without a
    // frame in between, and the service isn't asked again.
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(service->showInterstitialCalls, 1);
}

TEST_F(Ads, TheCoolDownRunsInRealTimeAlsoWhileTheGameIsStopped) {
    ads().timeShowInter = 1.0f;
    // With the time scale at zero, game time stands still. 61 frames of real time still use up the
    // one second, so a paused game doesn't hold the cool-down back.
    world.SetTimeScale(0);
    world.StepFrames(61);
    EXPECT_LE(ads().timeShowInter, 0.0f);
}

TEST_F(Ads, AnInterstitialThatFailsToShowRunsItsActionAtOnceWithoutCoolDownOrEvent) {
    SetProgress(2, 0);
    ads().timeShowInter = 0;
    service->interstitialLoaded = true;
    // Scripts the outcome in advance, so the failure arrives during the request itself and EndWith
    // isn't needed.
    service->settings().outcomes = {AdOutcome::FailedToShow};
    int ran = 0;
    ads().ShowInterstitial([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    world.StepFrames(3);
    // The failure has already answered the caller, so the later frames must not run the action
    // again.
    EXPECT_EQ(ran, 1);
    EXPECT_LE(ads().timeShowInter, 0.0f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "show_inter"), 0);
}

TEST_F(Ads, InterstitialEventsWithNoRequestWaitingChangeNothing) {
    SetProgress(2, 0);
    ads().timeShowInter = 0;
    service->interstitialLoaded = true;
    int ran = 0;
    ads().ShowInterstitial([&] { ++ran; });
    service->EndWith(AdOutcome::Completed);
    // Raised by hand between the close and the answer, together with a late failure. Neither may
    // add a run or cut the wait short with a second answer.
    service->InterstitialAdClosed.Raise();  // the service says it twice
    service->InterstitialAdShowFailed.Raise(1, "late");
    world.StepFrames(5);
    EXPECT_EQ(ran, 1);
    // Now the request has been answered; a further close finds nothing waiting and sends no second
    // event.
    service->InterstitialAdClosed.Raise();  // and once more after it was answered
    world.StepFrames(5);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "show_inter"), 1);
}

TEST_F(Ads, RequestInterstitialLoadsOnlyWhenNoneIsLoaded) {
    ads().RequestInterstitial();
    EXPECT_EQ(service->loadInterstitialCalls, 1);
    world.Step();  // the scripted service loads at once
    EXPECT_TRUE(service->IsInterstitialReady());
    ads().RequestInterstitial();
    // The counter stays at 1 because an advert is ready; asking again would load one over it.
    EXPECT_EQ(service->loadInterstitialCalls, 1);
}

// ---------------------------------------------------------------- rewarded videos

TEST_F(Ads, RewardedOutcomes) {
    struct Case {
        const char* name;
        bool available;
        std::optional<AdOutcome> outcome;  // none: not shown
        bool rewarded;
    };
    const Case cases[] = {
        {"not available", false, std::nullopt, false},
        {"completed", true, AdOutcome::Completed, true},
        {"skipped", true, AdOutcome::Skipped, false},
        {"ended only", true, AdOutcome::EndedOnly, true},
        {"failed to show", true, AdOutcome::FailedToShow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        service->videoAvailable = c.available;
        // Seven seconds serve as a marker: an earned video puts the cool-down up to 120, while in
        // the other cases it only runs on below 7.
        ads().timeShowInter = 7;
        const int missions = VideoMissions();
        const int watched = DataManager::I().totalAdsWatched();
        // A list rather than a flag, so that a second answer would be noticed as well as a wrong
        // one.
        std::vector<bool> results;
        ads().ShowRewardBasedVideo("IAPCoin", [&](bool ok) { results.push_back(ok); });
        if (c.outcome) {
            if (*c.outcome != AdOutcome::FailedToShow) {
                EXPECT_TRUE(results.empty());  // waits for the close
            }
            // Not called in the first case: no video is up there, and the request has already been
            // answered with false.
            service->EndWith(*c.outcome);
        }
        world.StepFrames(3);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.rewarded);
        EXPECT_EQ(VideoMissions() - missions, c.rewarded ? 1 : 0);
        EXPECT_EQ(DataManager::I().totalAdsWatched() - watched, c.rewarded ? 1 : 0);
        // An earned video postpones the next interstitial.
        if (c.rewarded) EXPECT_NEAR(ads().timeShowInter, 120.0f, 0.1f);
        else EXPECT_LT(ads().timeShowInter, 7.0f);
        const std::vector<std::string> shownEvents{"videoAds:IAPCoin", "show_video"};
        // The events go out when the video is asked of the service, whatever its outcome, so a
        // skipped or failed video sends them too; an unavailable one sends none.
        EXPECT_EQ(events, c.available ? shownEvents : std::vector<std::string>{});
        // Back at "none" after each outcome, so the next case's request isn't refused as a second
        // one.
        EXPECT_STREQ(ads().VideoPhase(), "none");
    }
}

TEST_F(Ads, AnEmptyLocationSendsOnlyShowVideo) {
    service->videoAvailable = true;
    ads().ShowRewardBasedVideo("", [](bool) {});
    // Without a location the "videoAds" event, which carries it, is left out; the video itself is
    // still counted as shown.
    EXPECT_EQ(events, std::vector<std::string>{"show_video"});
}

TEST_F(Ads, TheVideoResultWaitsUntilTheGameHasTheFocusAgain) {
    service->videoAvailable = true;
    // The focus comes back 30 frames after the close: after 20 the answer must still be waiting,
    // and after 20 + 15 = 35 it must have come.
    service->settings().focusReturnFrames = 30;
    int calls = 0;
    bool result = false;
    ads().ShowRewardBasedVideo("Casino", [&](bool ok) {
        ++calls;
        result = ok;
    });
    service->EndWith(AdOutcome::Completed);
    world.StepFrames(20);
    EXPECT_EQ(calls, 0);  // still in the background
    EXPECT_STREQ(ads().VideoPhase(), "closing");
    world.StepFrames(15);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
}

TEST_F(Ads, VideoCallbacksAreOneShot) {
    service->videoAvailable = true;
    int calls = 0;
    ads().ShowRewardBasedVideo("Casino", [&](bool) { ++calls; });
    service->EndWith(AdOutcome::Completed);
    // A repeated close and a late failure arrive while the first close waits for the focus; the
    // failure must not turn the earned reward into a refusal.
    service->RewardedVideoAdClosed.Raise();  // closed twice
    service->RewardedVideoAdShowFailed.Raise(1, "late failure");
    world.StepFrames(3);
    // With no request waiting, even a reward event must pay nothing: the answer, the total watched
    // and the mission count each stay at one.
    service->RewardedVideoAdRewarded.Raise(engine::AdPlacement{});
    service->RewardedVideoAdClosed.Raise();  // nothing is waiting any more
    world.StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(DataManager::I().totalAdsWatched(), 1);
    EXPECT_EQ(VideoMissions(), 1);
}

TEST_F(Ads, ASecondVideoRequestWhileOneIsUpIsRefusedAndTheFirstKeepsItsCaller) {
    service->videoAvailable = true;
    std::vector<std::string> calls;
    ads().ShowRewardBasedVideo("Casino", [&](bool ok) { calls.push_back(std::string("first ") + (ok ? "yes" : "no")); });
    // Refused inside the call, so "second no" comes first in the list, although its request came
    // later. The first caller's callback must not be replaced, or its reward would go to the wrong
    // place.
    ads().ShowRewardBasedVideo("DailyGift", [&](bool ok) { calls.push_back(std::string("second ") + (ok ? "yes" : "no")); });
    service->EndWith(AdOutcome::Completed);
    world.StepFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"second no", "first yes"}));
}

TEST_F(Ads, APlayerWhoPaidSeesNoInterstitialButStillGetsVideos) {
    DataManager::I().saveData.totalIapPurchased_ = 1;
    // Progress is 4 + 15 = 19, and the cool-down and the loaded advert are clear as well, so the
    // purchase alone is what blocks the interstitial.
    SetProgress(4, 1);
    ads().timeShowInter = 0;
    service->interstitialLoaded = true;
    service->videoAvailable = true;
    int ran = 0;
    ads().ShowInterstitial([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(service->showInterstitialCalls, 0);
    bool got = false;
    ads().ShowRewardBasedVideo("IAPGem", [&](bool ok) { got = ok; });
    service->EndWith(AdOutcome::Completed);
    world.StepFrames(3);
    EXPECT_TRUE(got);
}

TEST_F(Ads, TheDumpListsEveryRequestWithItsOutcome) {
    service->videoAvailable = true;
    ads().ShowRewardBasedVideo("Casino", [](bool) {});
    service->EndWith(AdOutcome::Skipped);
    world.StepFrames(3);
    service->videoAvailable = false;
    ads().ShowRewardBasedVideo("IAPCoin", [](bool) {});  // refused before the service is asked
    const auto dump = AdsManager::DumpState();
    // Only the Casino request is listed: the manager turned the second one away itself because no
    // video was available, so the service never recorded it.
    ASSERT_EQ(dump["requests"].size(), 1u);
    EXPECT_EQ(dump["requests"][0]["kind"], "rewarded_video");
    EXPECT_EQ(dump["requests"][0]["placement"], "Casino");
    EXPECT_EQ(dump["requests"][0]["outcome"], "skipped");
    EXPECT_EQ(dump["video"], "none");
}
