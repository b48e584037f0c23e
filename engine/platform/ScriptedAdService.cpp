/*
 * Counts start, load and show calls, then passes them to AdService so its own steps still run.
 * Readiness comes from the test's optional when one is set, and from AdService otherwise.
 */
#include "engine/platform/ScriptedAdService.h"

namespace engine {

AdSettings ScriptedAdService::Instant() {
    AdSettings s;
    s.readyDelaySeconds = 0;
    s.showSeconds = 1;
    s.outcome = AdOutcome::Interactive;
    return s;
}

void ScriptedAdService::Init(const std::string& appKey) {
    ++initCalls;
    AdService::Init(appKey);
}

// False counts as set and forces "not ready"; an empty optional leaves the answer to the base.
bool ScriptedAdService::IsInterstitialReady() const {
    return interstitialLoaded ? *interstitialLoaded : AdService::IsInterstitialReady();
}

void ScriptedAdService::LoadInterstitial() {
    ++loadInterstitialCalls;
    AdService::LoadInterstitial();
}

void ScriptedAdService::ShowInterstitial(const std::string& placement) {
    ++showInterstitialCalls;
    // The base call comes first because Current() then tells whether an advert is up.
    AdService::ShowInterstitial(placement);
    // A shown advert uses up the one loaded.
    if (interstitialLoaded && Current()) interstitialLoaded = false;
}

bool ScriptedAdService::IsRewardedVideoAvailable() const {
    return videoAvailable ? *videoAvailable : AdService::IsRewardedVideoAvailable();
}

void ScriptedAdService::ShowRewardedVideo(const std::string& placement) {
    ++showVideoCalls;
    AdService::ShowRewardedVideo(placement);
}

bool ScriptedAdService::EndWith(AdOutcome outcome) {
    if (!Current()) return false;
    Finish(outcome);
    return true;
}

}  // namespace engine
