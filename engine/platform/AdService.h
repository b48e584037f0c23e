#pragma once
// The advert mediation service: rewarded videos and interstitials with
// readiness queries and events. This is the local stand-in a player runs on
// the desktop: an "advert" is a full-screen panel (see AdOverlay) that counts
// down a few seconds and then offers a close button; a rewarded video also has
// a skip button. Loading takes a little time (the readiness delay), so a game
// sees both "not ready" and "ready".
//
// How a shown advert ends comes from AdSettings: Interactive waits for the
// player's Close or Skip; any other outcome ends it by itself when its
// countdown runs out. Settings come from the code that installs the service or
// from "ads.json" in the data folder:
//   {"videoReady": true, "interstitialReady": true, "delay": 2.0,
//    "showSeconds": 5.0, "outcome": "completed", "outcomes": ["skipped"]}
// ("outcomes" are used one per advert, in order, before "outcome").
//
// While an advert is up the game has lost the focus and its input is held
// back (the touch controls read nothing; see TouchControls::HoldBack); the
// focus comes back a frame after the closed event, as on a phone, where the
// advert is another screen. Events are raised on the main thread from the World's Input phase.
// Every show request and its outcome is kept for the state dump.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class World;

enum class AdKind { RewardedVideo, Interstitial };

// How an advert ends once shown.
enum class AdOutcome {
    Interactive,   // the player closes (after the countdown) or skips
    Completed,     // a video plays to its end and rewards; an interstitial is closed
    Skipped,       // a video is closed early: no reward, no end
    EndedOnly,     // a video plays to its end but no rewarded event comes
    FailedToShow,  // the show fails
};

[[nodiscard]] const char* AdKindName(AdKind kind);
[[nodiscard]] const char* AdOutcomeName(AdOutcome outcome);
[[nodiscard]] std::optional<AdOutcome> AdOutcomeFromName(const std::string& name);

struct AdSettings {
    bool videoReady = true;         // rewarded videos load
    bool interstitialReady = true;  // interstitials load
    float readyDelaySeconds = 2.0f;  // real time from a load request to ready
    float showSeconds = 5.0f;        // the countdown before an advert can be closed
    AdOutcome outcome = AdOutcome::Interactive;
    std::deque<AdOutcome> outcomes;  // used first, one per advert
    int focusReturnFrames = 1;       // frames from the closed event to the focus coming back

    static constexpr const char* kFileName = "ads.json";
    // Reads an ads.json text over `base`; malformed text or a bad member gives
    // nullopt with a reason (unknown members are ignored).
    [[nodiscard]] static std::optional<AdSettings> Parse(const std::string& text, const AdSettings& base,
                                                         std::string& error);
    // The data folder's ads.json over `base`; a missing file gives `base`, a
    // damaged one `base` with a log line.
    [[nodiscard]] static AdSettings FromDataDir(const std::filesystem::path& dataDir, const AdSettings& base);
};

// The reward a rewarded-video placement gives.
struct AdPlacement {
    std::string name;
    std::string rewardName = "Reward";
    int rewardAmount = 1;
};

// One show request and how it ended ("pending" while it is up).
struct AdRequest {
    int id = 0;
    AdKind kind = AdKind::RewardedVideo;
    std::string placement;
    std::string outcome = "pending";
    std::uint64_t frame = 0;  // the frame it was asked for
};

class AdService {
public:
    // Error codes of the show-failed events.
    static constexpr int kErrorNoAdvert = 509;
    static constexpr int kErrorAlreadyShowing = 520;
    static constexpr int kErrorScripted = 1023;
    static constexpr int kErrorLoad = 1158;

    AdService(World& world, AdSettings settings);
    virtual ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // ---- set-up ----
    void SetClientSideCallbacks(bool enabled) { clientSideCallbacks_ = enabled; }
    [[nodiscard]] std::string AdvertiserId() const { return "00000000-0000-0000-0000-000000000000"; }
    void SetUserId(std::string id) { userId_ = std::move(id); }
    // Starts loading a rewarded video. An empty key leaves the service off.
    virtual void Init(const std::string& appKey);
    // Logs whether the integration is usable; true when it is.
    bool ValidateIntegration() const;
    void OnApplicationPause(bool paused) { paused_ = paused; }

    // ---- interstitials ----
    [[nodiscard]] virtual bool IsInterstitialReady() const;
    virtual void LoadInterstitial();
    virtual void ShowInterstitial(const std::string& placement = "DefaultInterstitial");
    // ---- rewarded videos ----
    [[nodiscard]] virtual bool IsRewardedVideoAvailable() const;
    virtual void ShowRewardedVideo(const std::string& placement = "DefaultRewardedVideo");

    // ---- the advert on screen ----
    struct Showing {
        int requestId = 0;
        AdKind kind = AdKind::RewardedVideo;
        AdPlacement placement;
        AdOutcome outcome = AdOutcome::Interactive;
        float elapsed = 0;  // real seconds shown
        float length = 0;   // the countdown
    };
    [[nodiscard]] const std::optional<Showing>& Current() const { return showing_; }
    // Seconds until the advert can be closed (0 when it can, or none is up).
    [[nodiscard]] float SecondsLeft() const;
    [[nodiscard]] bool CanClose() const { return showing_ && SecondsLeft() <= 0; }
    // The player's answers: close once the countdown is over (a video then has
    // played to its end and rewards); skip a rewarded video at any time (no
    // reward). False when the answer does not apply.
    bool Close();
    bool Skip();

    // ---- bookkeeping ----
    [[nodiscard]] const std::vector<AdRequest>& Requests() const { return requests_; }
    [[nodiscard]] bool Initialised() const { return initialised_; }
    [[nodiscard]] const std::string& UserId() const { return userId_; }
    [[nodiscard]] const std::string& AppKey() const { return appKey_; }
    [[nodiscard]] const AdSettings& settings() const { return settings_; }
    [[nodiscard]] AdSettings& settings() { return settings_; }
    // Whether adverts of a kind load from now on (the developer options and
    // tests switch them); a video that becomes loadable starts loading.
    void SetVideoReady(bool ready);
    void SetInterstitialReady(bool ready);

    // Advances loading and the advert on screen by real time (the World's
    // Input phase calls it with the unscaled step).
    void Advance(float realSeconds);

    // ---- events ----
    Event<> InterstitialAdReady;
    Event<int, const std::string&> InterstitialAdLoadFailed;
    Event<> InterstitialAdShowSucceeded;
    Event<int, const std::string&> InterstitialAdShowFailed;
    Event<> InterstitialAdClicked;
    Event<> InterstitialAdOpened;
    Event<> InterstitialAdClosed;
    Event<bool> RewardedVideoAvailabilityChanged;
    Event<> RewardedVideoAdOpened;
    Event<> RewardedVideoAdClosed;
    Event<> RewardedVideoAdStarted;
    Event<> RewardedVideoAdEnded;
    Event<const AdPlacement&> RewardedVideoAdRewarded;
    Event<int, const std::string&> RewardedVideoAdShowFailed;
    Event<const AdPlacement&> RewardedVideoAdClicked;

protected:
    [[nodiscard]] World& world() const { return world_; }
    // Records a request; its index in Requests().
    int Record(AdKind kind, const std::string& placement);
    void SetOutcome(int requestId, const std::string& outcome);
    // Ends the advert on screen the way `outcome` says (not Interactive).
    void Finish(AdOutcome outcome);
    // The focus leaves the game now and comes back `frames` frames later.
    void LoseFocus();
    void ReturnFocusIn(int frames);
    // Holds the game's input back while an advert is up.
    void HoldInput(bool hold);

private:
    struct Loader {
        bool loading = false;
        bool failing = false;  // the load ends without an advert
        bool ready = false;
        float left = 0;
    };
    void StartLoad(Loader& loader, bool allowed);
    // Refuses a show request (not loaded, or another advert up); false when it may go ahead.
    bool RefuseShow(int requestId, AdKind kind, bool ready);
    void RaiseShowFailed(AdKind kind, int code, const std::string& description);
    void Open(AdKind kind, const std::string& placement);
    [[nodiscard]] AdOutcome NextOutcome();

    World& world_;
    AdSettings settings_;
    SubscriptionToken hook_ = 0;
    bool clientSideCallbacks_ = false;
    bool initialised_ = false;
    bool paused_ = false;
    std::string userId_;
    std::string appKey_;
    Loader video_;
    Loader interstitial_;
    std::optional<Showing> showing_;
    int focusFrames_ = -1;  // frames until the focus comes back; -1: not waiting
    std::vector<AdRequest> requests_;
};

}  // namespace engine
