/*
 * Sits between the game and the advert service and turns the service's events into one answer per
 * request. A request is a stored callback plus a phase: None becomes Showing when the advert is
 * asked for, Closing when the service reports it closed, and None again once a coroutine has seen
 * the focus return. A failure goes straight from Showing to None. Handlers that settle a request
 * check the phase first, so stray events are ignored. Videos and interstitials have separate
 * phases and callbacks but share the focus flag and the cool-down, which a rewarded video restarts
 * too.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Device.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDailyMission.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/services/AnalyticsManager.h"

namespace game {

const char* AdsManager::PhaseName(Phase phase) {
    switch (phase) {
        case Phase::None: return "none";
        case Phase::Showing: return "showing";
        case Phase::Closing: return "closing";
    }
    // Reached only by a value outside the enum, as the cases above cover every phase.
    return "none";
}

// Looked up on each call instead of being kept, and null when there is no current world or no
// advert service, so callers check the result.
engine::AdService* AdsManager::Service() {
    engine::World* world = engine::World::CurrentOrNull();
    return world == nullptr ? nullptr : world->FindService<engine::AdService>();
}

// ---------------------------------------------------------------- start

void AdsManager::Start() {
    m_ApplicationKey = Android_Key;
    engine::AdService* service = Service();
    // Requests are still answered without a service: a video's callback gets false and an
    // interstitial's action runs at once.
    if (service == nullptr) {
        engine::LogWarning("[AdsManager] no advert service: no adverts this run");
        return;
    }
    service->SetClientSideCallbacks(true);
    (void)service->AdvertiserId();  // asked for, as the service expects; not used
    if (auto* device = world().FindService<engine::Device>()) service->SetUserId(device->DeviceId());
    service->Init(m_ApplicationKey);
    (void)service->ValidateIntegration();
    // The handlers are attached after Init, so an event raised inside Init does not reach them
    // through this first subscription.
    Subscribe();
    engine::LogInfo("AdsManager init");
}

// May be called repeatedly: it does nothing while the service is the one already subscribed to.
// Both show methods call it again, so a service that has been replaced gets its handlers before
// its first advert.
void AdsManager::Subscribe() {
    engine::AdService* service = Service();
    if (service == nullptr || service == subscribedTo_) return;
    subscribedTo_ = service;
    // Lets go of the subscriptions to the previous service before new ones are added.
    subscriptions_.clear();
    auto& s = *service;
    auto add = [this](engine::Subscription sub) { subscriptions_.push_back(std::move(sub)); };
    add(s.InterstitialAdReady.SubscribeScoped([this] { InterstitialAdReadyEvent(); }));
    add(s.InterstitialAdLoadFailed.SubscribeScoped(
        [this](int c, const std::string& d) { InterstitialAdLoadFailedEvent(c, d); }));
    add(s.InterstitialAdShowSucceeded.SubscribeScoped([this] { InterstitialAdShowSucceededEvent(); }));
    add(s.InterstitialAdShowFailed.SubscribeScoped(
        [this](int c, const std::string& d) { InterstitialAdShowFailedEvent(c, d); }));
    add(s.InterstitialAdClicked.SubscribeScoped([this] { InterstitialAdClickedEvent(); }));
    add(s.InterstitialAdOpened.SubscribeScoped([this] { InterstitialAdOpenedEvent(); }));
    add(s.InterstitialAdClosed.SubscribeScoped([this] { InterstitialAdClosedEvent(); }));
    add(s.RewardedVideoAvailabilityChanged.SubscribeScoped(
        [this](bool a) { RewardedVideoAvailabilityChangedEvent(a); }));
    add(s.RewardedVideoAdOpened.SubscribeScoped([this] { RewardedVideoAdOpenedEvent(); }));
    add(s.RewardedVideoAdClosed.SubscribeScoped([this] { RewardedVideoAdClosedEvent(); }));
    add(s.RewardedVideoAdStarted.SubscribeScoped([this] { RewardedVideoAdStartedEvent(); }));
    add(s.RewardedVideoAdEnded.SubscribeScoped([this] { RewardedVideoAdEndedEvent(); }));
    add(s.RewardedVideoAdRewarded.SubscribeScoped(
        [this](const engine::AdPlacement& p) { RewardedVideoAdRewardedEvent(p); }));
    add(s.RewardedVideoAdShowFailed.SubscribeScoped(
        [this](int c, const std::string& d) { RewardedVideoAdShowFailedEvent(c, d); }));
    add(s.RewardedVideoAdClicked.SubscribeScoped(
        [this](const engine::AdPlacement& p) { RewardedVideoAdClickedEvent(p); }));
}

void AdsManager::Update() {
    // The last step may take the value a little below zero, which is why readers test for <= 0 or
    // clamp it.
    if (timeShowInter > 0) timeShowInter -= world().unscaledDeltaTime();
}

void AdsManager::OnApplicationPause(bool paused) {
    if (engine::AdService* service = Service()) service->OnApplicationPause(paused);
}

// ---------------------------------------------------------------- rewarded videos

bool AdsManager::IsVideoReady() const {
    const engine::AdService* service = Service();
    return service != nullptr && service->IsRewardedVideoAvailable();
}

// The callback gets false at once when a video is already up or none is available; otherwise it is
// kept until the close or failure event settles the request.
void AdsManager::ShowRewardBasedVideo(const std::string& location, std::function<void(bool)> callback) {
    if (videoPhase_ != Phase::None) {
        // One video at a time: the one up keeps its caller, this one is refused.
        engine::LogWarning("[AdsManager] a rewarded video is already up; \"" + location + "\" refused");
        if (callback) callback(false);
        return;
    }
    // Cleared after the busy check, so a refused request cannot wipe the reward the current video
    // has already earned.
    isRewarded = false;
    if (!IsVideoReady()) {
        OnVideoClosed = nullptr;
        if (callback) callback(false);
        return;
    }
    // Stored before the show call for the same reason as the phase: a failure reported inside that
    // call must find the callback.
    OnVideoClosed = std::move(callback);
    Subscribe();
    // The music comes back in the close handler or the failure handler.
    AudioManager::I().StopMusic();
    AnalyticsManager& analytics = AnalyticsManager::instance();
    analytics.videoAds(location);
    analytics.LogEvent("show_video");
    videoPhase_ = Phase::Showing;  // before the call: a failure may come back inside it
    // Service() is not null here, since IsVideoReady() has just found it. An empty location falls
    // back to the default placement name.
    Service()->ShowRewardedVideo(location.empty() ? "DefaultRewardedVideo" : location);
}

void AdsManager::RewardedVideoAdRewardedEvent(const engine::AdPlacement& placement) {
    engine::LogInfo("[AdsManager] rewarded: " + placement.rewardName + " x" + std::to_string(placement.rewardAmount));
    // This event and the ended event set the same flag, so either one is enough and getting both
    // still gives one reward.
    if (videoPhase_ == Phase::Showing) isRewarded = true;
}

void AdsManager::RewardedVideoAdEndedEvent() {
    // A video played to its end counts as rewarded.
    if (videoPhase_ == Phase::Showing) isRewarded = true;
}

// Only the first close of a shown video passes the check. A repeated close finds the phase at
// Closing and cannot start a second coroutine, which would count the reward twice.
void AdsManager::RewardedVideoAdClosedEvent() {
    if (videoPhase_ != Phase::Showing) {
        engine::LogInfo("[AdsManager] rewarded video closed with no request waiting: ignored");
        return;
    }
    videoPhase_ = Phase::Closing;
    AudioManager::I().PlayMusic();
    StartCoroutine(IEVideoClosed());
}

engine::Routine AdsManager::IEVideoClosed() {
    // The phase stays at Closing during this wait, so another video request is refused until the
    // result has been delivered.
    co_await engine::WaitUntil{[this] { return hasFocus_; }};
    const bool rewarded = isRewarded;
    if (rewarded) {
        DataManager& data = DataManager::I();
        data.UpdateDailyMission(ConfigDailyMissionRecord::TypeMission::VIDEOADS, 1);
        data.AddAdReward();
        // A rewarded video also restarts the interstitial cool-down, so an interstitial does not
        // follow right behind it.
        OnResetTimer();
    }
    // The phase is reset and the callback moved out before it runs, so the callback may itself ask
    // for another video without being refused or having its new callback overwritten.
    videoPhase_ = Phase::None;
    std::function<void(bool)> callback = std::move(OnVideoClosed);
    OnVideoClosed = nullptr;
    if (callback) callback(rewarded);
}

void AdsManager::RewardedVideoAdShowFailedEvent(int code, const std::string& description) {
    engine::LogError("[AdsManager] rewarded video failed to show: " + std::to_string(code) + " " + description);
    // A failure that arrives while a closed video waits for the focus leaves that video's result
    // untouched.
    if (videoPhase_ != Phase::Showing) return;
    videoPhase_ = Phase::None;
    std::function<void(bool)> callback = std::move(OnVideoClosed);
    OnVideoClosed = nullptr;
    // Failure is reported straight away, without the wait for focus that a closed video goes
    // through.
    if (callback) callback(false);
    AudioManager::I().PlayMusic();
}

void AdsManager::RewardedVideoAvailabilityChangedEvent(bool available) {
    engine::LogInfo(std::string("[AdsManager] rewarded video available: ") + (available ? "yes" : "no"));
}
void AdsManager::RewardedVideoAdOpenedEvent() { engine::LogInfo("[AdsManager] rewarded video opened"); }
void AdsManager::RewardedVideoAdStartedEvent() { engine::LogInfo("[AdsManager] rewarded video started"); }
void AdsManager::RewardedVideoAdClickedEvent(const engine::AdPlacement& placement) {
    engine::LogInfo("[AdsManager] rewarded video clicked: " + placement.rewardName);
}

// ---------------------------------------------------------------- interstitials

bool AdsManager::InterstitialGateOpen() const {
    if (DataManager::Exists() && DataManager::I().totalIapPurchased() > 0) return false;
    // Without the remote threshold or the game state the level and the
    // cool-down do not hold the advert back.
    if (!AnalyticsManager::Exists() || !GameManager::Exists()) return true;
    // The level must be above the threshold, not equal to it: with a threshold of 5, level 5 shows
    // nothing and level 6 may, once the cool-down has run out.
    const int threshold = AnalyticsManager::instance().remote.LevelShowInter();
    return GameManager::GetTotalLevel() > threshold && timeShowInter <= 0;
}

void AdsManager::ShowInterstitial(std::function<void()> action) {
    engine::AdService* service = Service();
    // Each condition must hold, and a failed one drops to the end, where the action runs at once.
    // A second request while an advert is up therefore continues its own caller immediately.
    if (interPhase_ == Phase::None && service != nullptr && InterstitialGateOpen() && service->IsInterstitialReady()) {
        OnCloseInter = std::move(action);
        Subscribe();
        // Set before the show call, so a failure reported inside it finds the request as Showing
        // and runs the action.
        interPhase_ = Phase::Showing;
        service->ShowInterstitial();
        return;
    }
    // The caller's flow never waits for an advert that will not come; a
    // pending one keeps its own action.
    if (action) action();
}

void AdsManager::RequestInterstitial() {
    engine::AdService* service = Service();
    // Asks for a load only when none is ready, so an interstitial already loaded is kept.
    if (service != nullptr && !service->IsInterstitialReady()) service->LoadInterstitial();
}

void AdsManager::OnResetTimer() {
    // The length comes from the remote settings at each restart; kStartCoolDown applies only until
    // the first one.
    timeShowInter = static_cast<float>(AnalyticsManager::instance().remote.TimeShowInter());
}

void AdsManager::InterstitialAdClosedEvent() {
    if (interPhase_ != Phase::Showing) {
        engine::LogInfo("[AdsManager] interstitial closed with no request waiting: ignored");
        return;
    }
    // Leaving Showing here makes a second close event fall into the check above, so the action
    // cannot run twice.
    interPhase_ = Phase::Closing;
    StartCoroutine(IEInterClosed());
}

engine::Routine AdsManager::IEInterClosed() {
    co_await engine::WaitUntil{[this] { return hasFocus_; }};
    // Phase and stored action are cleared before the action runs, so a request made inside it is
    // not mistaken for a pending one.
    interPhase_ = Phase::None;
    std::function<void()> action = std::move(OnCloseInter);
    OnCloseInter = nullptr;
    if (action) action();
    OnResetTimer();
    // Logged after the advert has closed, so a failed show is not counted; "show_video", in
    // contrast, is logged when the video is requested.
    AnalyticsManager::instance().LogEvent("show_inter");
}

void AdsManager::InterstitialAdShowFailedEvent(int code, const std::string& description) {
    engine::LogError("[AdsManager] interstitial failed to show: " + std::to_string(code) + " " + description);
    if (interPhase_ != Phase::Showing) return;
    interPhase_ = Phase::None;
    std::function<void()> action = std::move(OnCloseInter);
    OnCloseInter = nullptr;
    // The cool-down is not restarted, so a failed advert does not delay the next attempt.
    if (action) action();
}

void AdsManager::InterstitialAdReadyEvent() { engine::LogInfo("[AdsManager] interstitial ready"); }
void AdsManager::InterstitialAdLoadFailedEvent(int code, const std::string& description) {
    engine::LogInfo("[AdsManager] interstitial load failed: " + std::to_string(code) + " " + description);
}
void AdsManager::InterstitialAdShowSucceededEvent() { engine::LogInfo("[AdsManager] interstitial shown"); }
void AdsManager::InterstitialAdClickedEvent() { engine::LogInfo("[AdsManager] interstitial clicked"); }
void AdsManager::InterstitialAdOpenedEvent() { engine::LogInfo("[AdsManager] interstitial opened"); }

// ---------------------------------------------------------------- state dump

nlohmann::ordered_json AdsManager::DumpState() {
    nlohmann::ordered_json j;
    const engine::AdService* service = Service();
    // Without the component its fields are left out, while "requests" below is written in any
    // case, as an empty array when there is no service.
    if (Exists()) {
        const AdsManager& ads = I();
        j["videoReady"] = ads.IsVideoReady();
        j["interstitialReady"] = service != nullptr && service->IsInterstitialReady();
        // Clamped, because the countdown can end slightly below zero.
        j["timeShowInter"] = ads.timeShowInter > 0 ? ads.timeShowInter : 0.0f;
        j["video"] = ads.VideoPhase();
        j["interstitial"] = ads.InterstitialPhase();
    }
    auto& requests = j["requests"] = nlohmann::ordered_json::array();
    if (service != nullptr) {
        for (const engine::AdRequest& r : service->Requests())
            requests.push_back({{"id", r.id},
                                {"kind", engine::AdKindName(r.kind)},
                                {"placement", r.placement},
                                {"outcome", r.outcome},
                                {"frame", r.frame}});
    }
    return j;
}

}  // namespace game

namespace game {

void AdsManager::AddDeveloperOptions() {
    auto& options = engine::World::Current().Service<engine::DebugOptions>();
    options.AddInfo("Ads", "State", [] {
        const engine::AdService* service = Service();
        if (service == nullptr || !Exists()) return std::string("no advert service");
        const AdsManager& ads = I();
        return std::string("video ") + (ads.IsVideoReady() ? "ready" : "not ready") + ", interstitial " +
               (service->IsInterstitialReady() ? "loaded" : "not loaded") + ", cool-down " +
               std::to_string(static_cast<int>(ads.timeShowInter > 0 ? ads.timeShowInter : 0)) + " s";
    });
    options.AddAction("Ads", "ShowRewardedVideo", [] {
        I().ShowRewardBasedVideo("Developer", [](bool rewarded) {
            engine::LogInfo(std::string("[AdsManager] developer video: ") + (rewarded ? "rewarded" : "not rewarded"));
        });
    });
    options.AddAction("Ads", "ShowInterstitial", [] {
        AdsManager& ads = I();
        // The load is requested first, but if it is not complete by the show call below, no advert
        // appears and the action runs at once.
        ads.RequestInterstitial();
        if (!ads.InterstitialGateOpen()) engine::LogInfo("[AdsManager] developer interstitial: the gate is closed");
        ads.ShowInterstitial([] { engine::LogInfo("[AdsManager] developer interstitial: continued"); });
    });
    options.AddAction("Ads", "RequestInterstitial", [] { I().RequestInterstitial(); });
    // Ends the wait only: the purchase and level conditions of the gate still apply.
    options.AddAction("Ads", "ResetCoolDown", [] { I().timeShowInter = 0; });
    options.AddAction("Ads", "ToggleVideoLoading", [] {
        if (engine::AdService* service = Service()) service->SetVideoReady(!service->settings().videoReady);
    });
}

}  // namespace game
