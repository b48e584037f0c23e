#pragma once
// The advert service for tests: readiness set directly instead of loading,
// calls counted, and the advert on screen ended at once with any outcome.
// Events can also be raised straight from a test (they are public), to play
// the service misbehaving: a closed event twice, an event nobody asked for.
#include <optional>

#include "engine/platform/AdService.h"

namespace engine {

class ScriptedAdService : public AdService {
public:
    // No loading time, a one-second advert, ended by the test.
    [[nodiscard]] static AdSettings Instant();

    explicit ScriptedAdService(World& world, AdSettings settings = Instant()) : AdService(world, std::move(settings)) {}

    // Set: the readiness reads this, whatever loading says.
    std::optional<bool> videoAvailable;
    std::optional<bool> interstitialLoaded;

    int initCalls = 0;
    int loadInterstitialCalls = 0;
    int showVideoCalls = 0;
    int showInterstitialCalls = 0;

    void Init(const std::string& appKey) override;
    [[nodiscard]] bool IsInterstitialReady() const override;
    void LoadInterstitial() override;
    void ShowInterstitial(const std::string& placement = "DefaultInterstitial") override;
    [[nodiscard]] bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(const std::string& placement = "DefaultRewardedVideo") override;

    // Ends the advert on screen now; false when none is up.
    bool EndWith(AdOutcome outcome);
};

}  // namespace engine
