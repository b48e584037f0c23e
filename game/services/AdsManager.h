#pragma once
// The game's component around the advert service: rewarded videos for a
// bonus, and interstitials between screens when the gate allows one (no
// real-money offer ever taken, far enough in the story, cool-down over).
// Results reach callers only after the advert has closed and the game has the
// focus again. Every request is answered exactly once: an event from the
// service that no pending request is waiting for changes nothing.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/core/SingletonMono.h"

namespace engine {
class AdService;
struct AdPlacement;
}  // namespace engine

namespace game {

class AdsManager : public SingletonMono<AdsManager> {
public:
    // Before the first interstitial may show, so none greets a new session at once.
    static constexpr float kStartCoolDown = 60.0f;

    static AdsManager& Instance() { return I(); }

    // The application key given to the service, and the key in use.
    std::string Android_Key = "brawl-local-ads";
    std::string m_ApplicationKey;
    // The pending rewarded video's callback and whether it has earned its reward.
    std::function<void(bool)> OnVideoClosed;
    bool isRewarded = false;
    // The pending interstitial's action.
    std::function<void()> OnCloseInter;
    // The interstitial cool-down still to run, in real seconds.
    float timeShowInter = kStartCoolDown;

    // Shows a rewarded video: callback(true) once it has earned its reward,
    // callback(false) when none is available, it failed or it was closed early.
    void ShowRewardBasedVideo(const std::string& location, std::function<void(bool)> callback);
    [[nodiscard]] bool IsVideoReady() const;
    // Shows an interstitial when the gate allows and one is loaded; `action`
    // runs after it has closed, or at once when none is shown.
    void ShowInterstitial(std::function<void()> action);
    // Whether the gate lets an interstitial show now (one must be loaded too).
    [[nodiscard]] bool InterstitialGateOpen() const;
    void RequestInterstitial();
    void OnResetTimer();

    // ---- the service's events ----
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(int code, const std::string& description);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(int code, const std::string& description);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const engine::AdPlacement& placement);
    void RewardedVideoAdShowFailedEvent(int code, const std::string& description);
    void RewardedVideoAdClickedEvent(const engine::AdPlacement& placement);

    // Where each kind stands: "none", "showing" (the advert is up) or
    // "closing" (closed, the result waits for the focus).
    [[nodiscard]] const char* VideoPhase() const { return PhaseName(videoPhase_); }
    [[nodiscard]] const char* InterstitialPhase() const { return PhaseName(interPhase_); }
    [[nodiscard]] bool HasFocus() const { return hasFocus_; }
    // The state dump's "ads" section.
    [[nodiscard]] static nlohmann::ordered_json DumpState();
    // The developer options that show adverts and switch their loading.
    static void AddDeveloperOptions();

protected:
    // Initialises the service and subscribes the handlers.
    void Start() override;
    // The cool-down runs in real time, also while the game is stopped.
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override { hasFocus_ = hasFocus; }
    void OnApplicationPause(bool paused) override;

private:
    enum class Phase { None, Showing, Closing };
    static const char* PhaseName(Phase phase);
    [[nodiscard]] static engine::AdService* Service();
    void Subscribe();
    engine::Routine IEVideoClosed();
    engine::Routine IEInterClosed();

    Phase videoPhase_ = Phase::None;
    Phase interPhase_ = Phase::None;
    bool hasFocus_ = true;
    engine::AdService* subscribedTo_ = nullptr;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
