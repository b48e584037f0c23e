/*
 * Plays one named clip at a time, firing its events by function name, handing the pose time to the
 * clip's sample callback and raising Completed at the end of a run or of each loop. Play and Stop
 * both raise the `play_` counter, and AdvanceAnimation compares it with the value it began with
 * after calling out, so a handler that starts or stops something ends the pass for the old run.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void ClipPlayer::AddClip(Clip clip) {
    clip.length = std::max(0.0f, clip.length);
    // Sorting comes before clamping so that events past the length, which all land on it, keep
    // their order among themselves.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    for (ClipEvent& e : clip.events) e.time = std::clamp(e.time, 0.0f, clip.length);
    std::string name = clip.name;
    // Replacing a clip swaps the shared pointer, so an advance in progress finishes on the clip it
    // holds.
    clips_[std::move(name)] = std::make_shared<const Clip>(std::move(clip));
}

void ClipPlayer::OnEnable() {
    world().Service<AnimationSystem>().Add(*this, CreationIndex());
    if (playAutomatically && !defaultClip.empty()) Play(defaultClip);
}

void ClipPlayer::OnDisable() {
    if (auto* system = world().FindService<AnimationSystem>()) system->Remove(*this);
}

bool ClipPlayer::Play(std::string_view name) {
    // An unknown name leaves the current run untouched.
    if (!HasClip(name)) {
        if (reported_.insert("clip:" + std::string(name)).second)
            LogWarning("[ClipPlayer] " + gameObject().Path() + ": no clip \"" + std::string(name) + "\"");
        return false;
    }
    ++play_;
    current_ = std::string(name);
    time_ = 0;
    playing_ = true;
    return true;
}

void ClipPlayer::Stop() {
    ++play_;
    playing_ = false;
    time_ = 0;
}

void ClipPlayer::SetEventHandler(std::string function, std::function<void()> handler) {
    handlers_[std::move(function)] = std::move(handler);
}

bool ClipPlayer::Fire(const ClipEvent& event, std::uint64_t play) {
    auto it = handlers_.find(event.function);
    if (it == handlers_.end() || !it->second) {
        if (reported_.insert("event:" + event.function).second)
            LogWarning("[ClipPlayer] " + gameObject().Path() + ": no handler for event \"" + event.function +
                       "\" of clip \"" + current_ + "\"");
        // A missing handler does not stop the clip: the remaining events still fire.
        return true;
    }
    auto handler = it->second;  // the handler may replace itself
    const std::weak_ptr<const void> life = LifeToken();  // or destroy this object
    handler();
    // The life token is tested first, because `play_` cannot be read once the handler has
    // destroyed this object.
    return !life.expired() && play_ == play;
}

void ClipPlayer::AdvanceAnimation(float deltaTime, float unscaledDeltaTime) {
    if (!playing_) return;
    auto found = clips_.find(current_);
    if (found == clips_.end()) {
        playing_ = false;
        return;
    }
    const std::shared_ptr<const Clip> held = found->second;  // a handler may replace the clip
    const Clip& clip = *held;
    const std::uint64_t play = play_;
    const std::string name = current_;
    const double from = time_;
    const double to = from + static_cast<double>(useUnscaledTime ? unscaledDeltaTime : deltaTime) *
                                 static_cast<double>(std::max(0.0f, clip.speed));
    if (!(to > from)) return;
    const double length = clip.length;

    // A looping clip without length also takes this path, as it has no loops to count: it fires
    // its events, samples at ratio 1 and finishes.
    if (!clip.loop || length <= 0) {
        const bool ends = to >= length;
        for (const ClipEvent& e : clip.events) {
            // An event at the very end fires only when the clip ends; earlier ones use from <=
            // time < to. For length 2, a step from 1.5 to 2.25 fires events at 1.5 and at 2, and
            // the time stops at 2.
            const bool crossed = e.time < length ? (from <= e.time && e.time < to) : ends;
            if (!crossed) continue;
            time_ = e.time;
            if (!Fire(e, play)) return;
        }
        time_ = ends ? length : to;
        if (clip.sample) clip.sample(static_cast<float>(time_), length > 0 ? static_cast<float>(time_ / length) : 1.0f);
        if (play_ != play || !ends) return;
        // Cleared before Completed is raised, so a listener that calls Play leaves the new run
        // playing; nothing is touched afterwards.
        playing_ = false;
        Completed.Raise(name);
        return;
    }

    double start = from;
    // After a huge step only the last loops are walked, while the time still ends at `to`.
    if ((to - from) / length > kMaxLoopsPerAdvance) start = to - kMaxLoopsPerAdvance * length;
    for (double k = std::floor(start / length); k * length < to; k += 1) {
        const double base = k * length;
        const double loopEnd = (k + 1) * length;
        for (const ClipEvent& e : clip.events) {
            const double at = e.time < length ? base + e.time : loopEnd;
            // End events take start < at <= to, matching the completion test below, so they fire
            // in the same step as their loop's Completed and just ahead of it.
            const bool crossed = e.time < length ? (start <= at && at < to) : (start < at && at <= to);
            if (!crossed) continue;
            time_ = at;
            if (!Fire(e, play)) return;
        }
        if (start < loopEnd && loopEnd <= to) {
            time_ = loopEnd;
            const std::weak_ptr<const void> life = LifeToken();
            Completed.Raise(name);
            if (life.expired() || play_ != play) return;
        }
    }
    time_ = to;
    if (clip.sample) {
        // `time_` itself is never wrapped, only the sampled time: with length 2, time 5 samples at
        // 1, ratio 0.5, and a step ending exactly on a loop's end samples at 0.
        const double within = std::fmod(to, length);
        clip.sample(static_cast<float>(within), static_cast<float>(within / length));
    }
}

}  // namespace engine
