/*
 * Plays the part of an advert network with timers and scripted outcomes. Init starts a video load,
 * while an interstitial waits for LoadInterstitial; Advance, hooked to the input phase of each
 * frame, runs the load timers, the advert's clock and the delayed return of focus. A Show call
 * records a request, is refused or uses up the loaded advert, and passes to Open, which takes the
 * last recorded id. Close, Skip or the clock then leads to Finish, which clears the shared
 * showing_ state before it raises the closing events.
 */
#include "engine/platform/AdService.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/StandInFiles.h"

namespace engine {

const char* AdKindName(AdKind kind) {
    return kind == AdKind::RewardedVideo ? "rewarded_video" : "interstitial";
}

const char* AdOutcomeName(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Interactive: return "interactive";
        case AdOutcome::Completed: return "completed";
        case AdOutcome::Skipped: return "skipped";
        case AdOutcome::EndedOnly: return "ended";
        case AdOutcome::FailedToShow: return "failed_to_show";
    }
    // Reached only by a value outside the enum, since the switch returns for each named outcome.
    return "interactive";
}

std::optional<AdOutcome> AdOutcomeFromName(const std::string& name) {
    for (AdOutcome o : {AdOutcome::Interactive, AdOutcome::Completed, AdOutcome::Skipped, AdOutcome::EndedOnly,
                        AdOutcome::FailedToShow})
        if (name == AdOutcomeName(o)) return o;
    // A second accepted spelling; AdOutcomeName itself writes "ended".
    if (name == "ended_only") return AdOutcome::EndedOnly;
    return std::nullopt;
}

// ---------------------------------------------------------------- settings

std::optional<AdSettings> AdSettings::Parse(const std::string& text, const AdSettings& base, std::string& error) {
    // With exceptions off, bad JSON comes back as a discarded value, which the next test turns
    // into an error.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // Works on a copy, so absent keys keep the base's values and a failed parse leaves the base
    // untouched.
    AdSettings s = base;
    auto readBool = [&](const char* key, bool& into) {
        // The key must be tested first: operator[] on a const json object is undefined for a
        // missing key. An absent key counts as success.
        if (!j.contains(key)) return true;
        if (!j[key].is_boolean()) {
            error = std::string("\"") + key + "\" must be true or false";
            return false;
        }
        into = j[key].get<bool>();
        return true;
    };
    auto readSeconds = [&](const char* key, float& into) {
        if (!j.contains(key)) return true;
        // The type test comes first because get<double> throws on a non-number. Both ends are
        // allowed, so 0 and 3600 pass.
        if (!j[key].is_number() || j[key].get<double>() < 0 || j[key].get<double>() > 3600) {
            error = std::string("\"") + key + "\" must be a number of seconds from 0 to 3600";
            return false;
        }
        into = static_cast<float>(j[key].get<double>());
        return true;
    };
    // The chain stops at the first bad key, so error describes that one.
    if (!readBool("videoReady", s.videoReady) || !readBool("interstitialReady", s.interstitialReady) ||
        !readSeconds("delay", s.readyDelaySeconds) || !readSeconds("showSeconds", s.showSeconds))
        return std::nullopt;
    constexpr const char* kOutcomes = "\"interactive\", \"completed\", \"skipped\", \"ended\", \"failed_to_show\"";
    if (!ReadOutcomes(j, AdOutcomeFromName, kOutcomes, s.outcome, s.outcomes, error)) return std::nullopt;
    return s;
}

AdSettings AdSettings::FromDataDir(const std::filesystem::path& dataDir, const AdSettings& base) {
    return SettingsFromDataDir(dataDir, kFileName, base, "[Ads]");
}

// ---------------------------------------------------------------- the service

AdService::AdService(World& world, AdSettings settings) : world_(world), settings_(std::move(settings)) {
    // The hook captures this, so the destructor has to remove it and the World must outlive the
    // service.
    hook_ = world_.AddFrameHook(FramePhase::Input, [this] { Advance(world_.unscaledDeltaTime()); });
}

AdService::~AdService() { world_.RemoveFrameHook(hook_); }

void AdService::Init(const std::string& appKey) {
    if (appKey.empty()) {
        LogError("[Ads] no application key: adverts stay off");
        return;
    }
    appKey_ = appKey;
    initialised_ = true;
    // Only the video loads by itself. A repeated Init does not restart a load that is running or
    // finished.
    StartLoad(video_, settings_.videoReady);
}

bool AdService::ValidateIntegration() const {
    const bool ok = initialised_ && clientSideCallbacks_;
    LogInfo(std::string("[Ads] integration ") + (ok ? "valid" : "incomplete") + " (key \"" + appKey_ + "\", user \"" +
            userId_ + "\")");
    return ok;
}

// Arms the timer that Advance counts down. Even a delay of 0 finishes no earlier than the next
// Advance, so the result never arrives inside the call that asked for it.
void AdService::StartLoad(Loader& loader, bool allowed) {
    if (loader.ready || loader.loading) return;
    loader.loading = true;
    // A load that is not allowed still takes its time, then fails.
    loader.failing = !allowed;
    loader.left = settings_.readyDelaySeconds;
}

bool AdService::IsInterstitialReady() const { return initialised_ && interstitial_.ready; }

bool AdService::IsRewardedVideoAvailable() const { return initialised_ && video_.ready; }

// Before Init this only stores the setting. Afterwards, switching off drops a loaded video at once
// and tells listeners, while switching on starts a load, so availability comes only after the
// delay.
void AdService::SetVideoReady(bool ready) {
    settings_.videoReady = ready;
    if (!initialised_) return;
    if (!ready && video_.ready) {
        video_.ready = false;
        RewardedVideoAvailabilityChanged.Raise(false);
    }
    if (ready && !video_.loading) StartLoad(video_, true);
}

void AdService::SetInterstitialReady(bool ready) {
    settings_.interstitialReady = ready;
    if (!ready) interstitial_.ready = false;
}

void AdService::LoadInterstitial() {
    if (!initialised_) return;
    StartLoad(interstitial_, settings_.interstitialReady);
}

void AdService::RaiseShowFailed(AdKind kind, int code, const std::string& description) {
    if (kind == AdKind::RewardedVideo) RewardedVideoAdShowFailed.Raise(code, description);
    else InterstitialAdShowFailed.Raise(code, description);
}

// Returns true when the show must stop, with the outcome recorded and the failure event raised. A
// showing advert takes precedence: if nothing is loaded either, the caller still gets
// kErrorAlreadyShowing.
bool AdService::RefuseShow(int requestId, AdKind kind, bool ready) {
    if (ready && !showing_) return false;
    const bool busy = showing_.has_value();
    SetOutcome(requestId, busy ? "failed_to_show" : "not_ready");
    RaiseShowFailed(kind, busy ? kErrorAlreadyShowing : kErrorNoAdvert,
                    busy ? "An advert is already showing" : "No advert loaded");
    return true;
}

void AdService::ShowInterstitial(const std::string& placement) {
    // Recorded before the check, so refused requests also appear in the list.
    const int id = Record(AdKind::Interstitial, placement);
    if (RefuseShow(id, AdKind::Interstitial, IsInterstitialReady())) return;
    interstitial_.ready = false;
    Open(AdKind::Interstitial, placement);
}

void AdService::ShowRewardedVideo(const std::string& placement) {
    const int id = Record(AdKind::RewardedVideo, placement);
    if (RefuseShow(id, AdKind::RewardedVideo, IsRewardedVideoAvailable())) return;
    // One load serves one show; availability is withdrawn before the advert opens.
    video_.ready = false;
    RewardedVideoAvailabilityChanged.Raise(false);
    Open(AdKind::RewardedVideo, placement);
}

void AdService::Open(AdKind kind, const std::string& placement) {
    const int id = requests_.back().id;
    const AdOutcome outcome = NextOutcome();
    if (outcome == AdOutcome::FailedToShow) {
        SetOutcome(id, "failed_to_show");
        // The failed show has used up the loaded video, so a new load starts here; Finish, which
        // normally does this, is not reached.
        if (kind == AdKind::RewardedVideo) StartLoad(video_, settings_.videoReady);
        RaiseShowFailed(kind, kErrorScripted, "Show failed");
        return;
    }
    Showing s;
    s.requestId = id;
    s.kind = kind;
    s.placement.name = placement;
    s.outcome = outcome;
    s.length = settings_.showSeconds;
    // Set before the events below, so a handler that asks for another advert is refused as busy.
    showing_ = s;
    LogInfo(std::string("[Ads] showing ") + AdKindName(kind) + " \"" + placement + "\"");
    HoldInput(true);
    LoseFocus();
    if (kind == AdKind::RewardedVideo) {
        RewardedVideoAdOpened.Raise();
        RewardedVideoAdStarted.Raise();
    } else {
        InterstitialAdOpened.Raise();
        InterstitialAdShowSucceeded.Raise();
    }
}

// Uses up the scripted queue first, then repeats the default. With skipped and completed queued
// and interactive as default, three shows give skipped, completed, interactive. Refused shows
// never reach this, so they consume nothing.
AdOutcome AdService::NextOutcome() {
    if (!settings_.outcomes.empty()) {
        const AdOutcome o = settings_.outcomes.front();
        settings_.outcomes.pop_front();
        return o;
    }
    return settings_.outcome;
}

float AdService::SecondsLeft() const {
    if (!showing_) return 0;
    const float left = showing_->length - showing_->elapsed;
    return left > 0 ? left : 0;
}

// Closing counts as completed, so a rewarded video closed this way pays its reward.
bool AdService::Close() {
    if (!CanClose()) return false;
    Finish(AdOutcome::Completed);
    return true;
}

// Works for a video at any time while it is up; an interstitial cannot be skipped.
bool AdService::Skip() {
    if (!showing_ || showing_->kind != AdKind::RewardedVideo) return false;
    Finish(AdOutcome::Skipped);
    return true;
}

void AdService::Finish(AdOutcome outcome) {
    if (!showing_) return;
    // Copied because the reset destroys the original, while the request id, kind and placement are
    // still needed below.
    const Showing s = *showing_;
    showing_.reset();  // handlers see no advert up
    HoldInput(false);
    // The next advert of the same kind starts loading once this one is off
    // the screen, as a mediation service refills its cache after a show.
    if (s.kind == AdKind::RewardedVideo) StartLoad(video_, settings_.videoReady);
    if (s.kind == AdKind::Interstitial) StartLoad(interstitial_, settings_.interstitialReady);
    if (outcome == AdOutcome::FailedToShow) {
        SetOutcome(s.requestId, "failed_to_show");
        ReturnFocusIn(settings_.focusReturnFrames);
        RaiseShowFailed(s.kind, kErrorScripted, "Show failed");
        return;
    }
    if (s.kind == AdKind::Interstitial) {
        SetOutcome(s.requestId, "closed");
        ReturnFocusIn(settings_.focusReturnFrames);
        InterstitialAdClosed.Raise();
        return;
    }
    SetOutcome(s.requestId, AdOutcomeName(outcome == AdOutcome::Interactive ? AdOutcome::Completed : outcome));
    // Arranged before the events are raised, so that if a handler opens another advert, LoseFocus
    // has the last word and cancels the pending return.
    ReturnFocusIn(settings_.focusReturnFrames);
    // Completed raises ended, rewarded and closed; ended-only leaves out the reward; skipped
    // raises closed alone.
    if (outcome == AdOutcome::Completed || outcome == AdOutcome::EndedOnly) RewardedVideoAdEnded.Raise();
    if (outcome == AdOutcome::Completed) RewardedVideoAdRewarded.Raise(s.placement);
    RewardedVideoAdClosed.Raise();
}

// The advert covers the game, so the game's own keys and buttons must not
// reach the screen beneath it; the advert panel reads them past the hold.
void AdService::HoldInput(bool hold) {
    auto* controls = world_.FindService<TouchControls>();
    if (controls == nullptr) return;
    if (hold) {
        controls->HoldBack(this);
    } else {
        controls->LetGo(this);
    }
}

void AdService::LoseFocus() {
    // -1 means that no return is pending. Without this, a countdown left by the previous advert
    // would give focus back while the new one is up.
    focusFrames_ = -1;
    world_.SendApplicationFocus(false);
}

void AdService::ReturnFocusIn(int frames) {
    // Zero or fewer frames returns focus within this call; otherwise Advance counts the frames
    // down.
    if (frames <= 0) {
        focusFrames_ = -1;
        world_.SendApplicationFocus(true);
        return;
    }
    focusFrames_ = frames;
}

int AdService::Record(AdKind kind, const std::string& placement) {
    AdRequest r;
    // Ids start at 1 and follow the list, so request n sits at index n - 1. SetOutcome relies on
    // this, so entries must not be removed or reordered.
    r.id = static_cast<int>(requests_.size()) + 1;
    r.kind = kind;
    r.placement = placement;
    r.frame = world_.clock().frameCount;
    requests_.push_back(r);
    return r.id;
}

void AdService::SetOutcome(int requestId, const std::string& outcome) {
    if (requestId >= 1 && requestId <= static_cast<int>(requests_.size())) requests_[requestId - 1].outcome = outcome;
    LogInfo("[Ads] request " + std::to_string(requestId) + ": " + outcome);
}

void AdService::Advance(float realSeconds) {
    // Runs before the advert's clock, so a countdown set by Finish further down begins on the next
    // frame: with 2, an advert ending in frame 10 gives focus back in frame 12.
    if (focusFrames_ > 0 && --focusFrames_ == 0) {
        focusFrames_ = -1;
        world_.SendApplicationFocus(true);
    }
    auto advanceLoader = [&](Loader& loader, AdKind kind) {
        if (!loader.loading) return;
        loader.left -= realSeconds;
        if (loader.left > 0) return;
        // Cleared before any event, because StartLoad ignores a loader that is still loading; a
        // failure handler can therefore ask for a new load straight away.
        loader.loading = false;
        if (loader.failing) {
            if (kind == AdKind::Interstitial) InterstitialAdLoadFailed.Raise(kErrorLoad, "No fill");
            else LogInfo("[Ads] no rewarded video to load");
            return;
        }
        loader.ready = true;
        if (kind == AdKind::Interstitial) InterstitialAdReady.Raise();
        else RewardedVideoAvailabilityChanged.Raise(true);
    };
    // Loads go on while an advert is up or paused; paused_ stops only the advert's own clock.
    if (initialised_) {
        advanceLoader(video_, AdKind::RewardedVideo);
        advanceLoader(interstitial_, AdKind::Interstitial);
    }
    if (showing_ && !paused_) {
        showing_->elapsed += realSeconds;
        // An interactive advert waits for Close or Skip however long it has been up. The scripted
        // ones end by themselves: with a length of 5 seconds, in the first frame where elapsed
        // reaches 5.
        if (showing_->outcome != AdOutcome::Interactive && showing_->elapsed >= showing_->length)
            Finish(showing_->outcome);
    }
}

}  // namespace engine
