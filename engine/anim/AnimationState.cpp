/*
 * Keeps, for each track, a linked chain of shared entries: the head is the current one, and the
 * rest wait through `next_`, each with a trigger time measured on the clock of the entry before
 * it. Update snapshots the heads, AdvanceTrack moves each along and hands over to the next entry
 * at its trigger, and RunSpan fires what lies in the stretch just played. Listeners may change
 * tracks or destroy the state in the middle of this, so each Fire method reports whether the
 * caller may go on, and callers must stop at once on false.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Guarantees that `data_` is never null, so lookups, log lines and data() can dereference it
// unchecked.
std::shared_ptr<const SkeletonData> OrEmpty(std::shared_ptr<const SkeletonData> data) {
    if (data) return data;
    auto empty = std::make_shared<SkeletonData>();
    empty->name = "(no skeleton)";
    return empty;
}

// The end of loop number `loopIndex` (0-based). Every loop end is computed by
// this one expression, so a switch planned at a loop's end meets that loop's
// completion exactly.
double LoopEnd(double loopIndex, double duration) { return (loopIndex + 1) * duration; }

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(OrEmpty(std::move(data))) {}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    // Entries refer to animations found in the old data, so they leave the tracks before it is
    // swapped.
    ClearTracks();
    data_ = OrEmpty(std::move(data));
}

const AnimationData* AnimationState::Resolve(int track, std::string_view animation) {
    if (track < 0 || track >= kMaxTracks) {
        LogWarning("[AnimationState] " + data_->name + ": track " + std::to_string(track) + " is out of range 0.." +
                   std::to_string(kMaxTracks - 1));
        return nullptr;
    }
    const AnimationData* anim = data_->FindAnimation(animation);
    if (anim == nullptr && data_->FirstReportOf(animation))
        LogWarning("[AnimationState] " + data_->name + ": no animation \"" + std::string(animation) + "\"");
    return anim;
}

void AnimationState::Retire(std::shared_ptr<TrackEntry> entry) {
    while (entry) {
        // The link is taken out before the entry is stored, so a retired entry no longer leads to
        // its queue and each one is kept alive by its own place in `retired_`.
        std::shared_ptr<TrackEntry> next = std::move(entry->next_);
        retired_.push_back(std::move(entry));
        entry = std::move(next);
    }
}

bool AnimationState::FireStart(TrackEntry& entry) {
    // A local weak copy of the life token can still be asked after a listener has destroyed this
    // object; reading any member at that point could not. The other Fire methods do the same.
    const std::weak_ptr<int> life = life_;
    entry.Start.Raise(entry);
    if (life.expired()) return false;
    Start.Raise(entry);
    return !life.expired();
}

bool AnimationState::FireEnd(TrackEntry& entry) {
    const std::weak_ptr<int> life = life_;
    entry.End.Raise(entry);
    if (life.expired()) return false;
    End.Raise(entry);
    return !life.expired();
}

bool AnimationState::FireEvent(std::size_t track, TrackEntry& entry, const EventData& event, double at) {
    const std::weak_ptr<int> life = life_;
    // Track time is set to the event's own moment, so listeners see when it happened rather than
    // where the step ends.
    entry.trackTime_ = at;
    entry.Event.Raise(entry, event);
    if (life.expired()) return false;
    Event.Raise(entry, event);
    return !life.expired() && IsCurrent(track, &entry);
}

bool AnimationState::FireComplete(std::size_t track, TrackEntry& entry, double at) {
    const std::weak_ptr<int> life = life_;
    entry.trackTime_ = at;
    entry.completedOnce_ = true;
    entry.Complete.Raise(entry);
    if (life.expired()) return false;
    Complete.Raise(entry);
    return !life.expired() && IsCurrent(track, &entry);
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
    const AnimationData* anim = Resolve(track, animation);
    if (anim == nullptr) return nullptr;
    const auto index = static_cast<std::size_t>(track);
    if (tracks_.size() <= index) tracks_.resize(index + 1);
    auto entry = std::make_shared<TrackEntry>(data_, *anim, track, loop);
    std::shared_ptr<TrackEntry> old = std::move(tracks_[index]);
    // The new entry is in place before the old one's End fires, so an End listener that asks for
    // the current entry gets the new one, and whatever it sets itself wins: the check below then
    // skips this entry's Start.
    tracks_[index] = entry;
    if (old) {
        Retire(old);
        if (!FireEnd(*old)) return entry.get();
    }
    if (IsCurrent(index, entry.get())) FireStart(*entry);
    return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view animation, bool loop, float delay) {
    const AnimationData* anim = Resolve(track, animation);
    if (anim == nullptr) return nullptr;
    const auto index = static_cast<std::size_t>(track);
    if (tracks_.size() <= index) tracks_.resize(index + 1);
    auto entry = std::make_shared<TrackEntry>(data_, *anim, track, loop);
    entry->delay_ = delay;
    const double wait = delay > 0 ? delay : 0.0;
    if (!tracks_[index]) {
        entry->waitBeforeStart_ = wait;
        tracks_[index] = entry;
        FireStart(*entry);
        return entry.get();
    }
    TrackEntry* last = tracks_[index].get();
    bool lastStarted = true;
    while (last->next_) {
        last = last->next_.get();
        lastStarted = false;
    }
    // Finds the end on the last entry's clock. A waiting entry counts one full length from zero,
    // even if it loops. A running loop ends with its current round: length 2 at time 5 gives
    // floor(2.5) = 2, so the end is 6, and a delay of 0.5 makes the trigger 6.5. A one-shot
    // already past its length ends now, so the switch comes at the next step that advances it.
    const double d = last->animation_->duration;
    double end = 0;
    if (!lastStarted) {
        end = d > 0 ? d : 0;
    } else if (last->loop) {
        end = d > 0 ? LoopEnd(std::floor(last->trackTime_ / d), d) : last->trackTime_;
    } else {
        end = std::max(d, last->trackTime_);
    }
    entry->trigger_ = end + wait;
    last->next_ = entry;
    return entry.get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    Retire(std::move(tracks_[static_cast<std::size_t>(track)]));
    tracks_[static_cast<std::size_t>(track)] = nullptr;
}

void AnimationState::ClearTracks() {
    for (auto& t : tracks_) Retire(std::move(t));
    tracks_.clear();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].get();
}

const TrackEntry* AnimationState::TopEntry() const {
    for (auto it = tracks_.rbegin(); it != tracks_.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

void AnimationState::Update(float delta) {
    // Entries retired before this call are released here, even when the time scale is 0, so a
    // pointer to a replaced entry must not be kept across an Update.
    retired_.clear();
    const double scaled = static_cast<double>(delta) * std::max(timeScale, 0.0f);
    if (!(scaled > 0)) return;
    // Only the entries current at the start advance: one set by a listener waits for the next Update.
    std::array<const TrackEntry*, kMaxTracks> atStart{};
    const std::size_t count = tracks_.size();
    // Resolve rejects tracks from kMaxTracks up, so the track count fits this array.
    for (std::size_t i = 0; i < count; ++i) atStart[i] = tracks_[i].get();
    const std::weak_ptr<int> life = life_;
    for (std::size_t i = 0; i < count && !life.expired(); ++i)
        if (atStart[i] != nullptr && IsCurrent(i, atStart[i])) AdvanceTrack(i, scaled);
}

void AnimationState::AdvanceTrack(std::size_t track, double delta) {
    // The shared copy keeps the entry alive while its listeners run, even if one of them clears
    // the track.
    std::shared_ptr<TrackEntry> hold = tracks_[track];
    while (hold) {
        TrackEntry& e = *hold;
        double remaining = delta;
        // A delay on an empty track is used up in unscaled entry time: the entry's own timeScale
        // acts only on what remains.
        if (e.waitBeforeStart_ > 0) {
            const double w = std::min(e.waitBeforeStart_, remaining);
            e.waitBeforeStart_ -= w;
            remaining -= w;
        }
        if (!(remaining > 0) || !(e.timeScale > 0)) return;
        const double from = e.trackTime_;
        const double to = from + remaining * static_cast<double>(e.timeScale);
        TrackEntry* next = e.next_.get();
        const bool switching = next != nullptr && to >= next->trigger_;
        // The span never runs backwards: when the trigger is already behind the entry, it switches
        // where it stands and no time is played.
        const double spanEnd = switching ? std::max(next->trigger_, from) : to;
        if (!RunSpan(track, e, from, spanEnd)) return;
        e.trackTime_ = spanEnd;
        if (!switching) return;

        // Track time past the trigger is turned back into step time, since the next entry applies
        // its own timeScale. At speed 2, a 0.5 step from 0.8 reaches 1.8; with a trigger at 1.0,
        // 0.8 is left over, which is 0.4 of the step.
        const double leftover = (to - spanEnd) / static_cast<double>(e.timeScale);
        std::shared_ptr<TrackEntry> following = std::move(e.next_);
        // The successor becomes current before End and Start fire, and either listener may replace
        // it; the pass then ends, leaving the replacement for the next Update.
        tracks_[track] = following;
        retired_.push_back(hold);
        if (!FireEnd(e) || !IsCurrent(track, following.get())) return;
        if (!FireStart(*following) || !IsCurrent(track, following.get())) return;
        hold = std::move(following);
        delta = leftover;
    }
}

bool AnimationState::RunSpan(std::size_t track, TrackEntry& e, double from, double to) {
    if (!(to > from)) return true;
    const AnimationData& anim = *e.animation_;
    const double d = anim.duration;

    // Events inside the length fire when from <= time < to, so one lying on the border of two
    // steps fires once, in the later step. Events at or past the length fire at the end, just
    // before Complete, and `completedOnce_` keeps both from repeating as the time runs on.
    if (!e.loop) {
        for (const EventData& ev : anim.events)
            if (ev.time < d && from <= ev.time && ev.time < to)
                if (!FireEvent(track, e, ev, ev.time)) return false;
        if (!e.completedOnce_ && to >= d) {
            for (const EventData& ev : anim.events)
                if (ev.time >= d)
                    if (!FireEvent(track, e, ev, d)) return false;
            if (!FireComplete(track, e, d)) return false;
        }
        return true;
    }

    if (d <= 0) {  // a looping animation with no length completes once per step
        for (const EventData& ev : anim.events)
            if (!FireEvent(track, e, ev, from)) return false;
        return FireComplete(track, e, to);
    }

    if ((to - from) / d > kMaxLoopsPerUpdate) {
        if (!reportedLoopCap_) {
            reportedLoopCap_ = true;
            LogWarning("[AnimationState] " + data_->name + ": \"" + anim.name + "\" crossed more than " +
                       std::to_string(kMaxLoopsPerUpdate) + " loops in one step; only the last ones fire");
        }
        // Moving the start forward bounds the work of a huge step; the events and completions of
        // the skipped loops are lost.
        from = to - kMaxLoopsPerUpdate * d;
    }
    // Starts in the loop that holds `from`. With length 1, going from 0.9 to 2.1 completes loops
    // at 1 and 2 and then fires the events of the third loop before 2.1. Stopping exactly at 2
    // completes the second loop but leaves an event at time 0 of the third to the next step.
    for (double k = std::floor(from / d); k * d < to; k += 1) {
        const double base = k * d;
        const double loopEnd = LoopEnd(k, d);
        for (const EventData& ev : anim.events) {
            if (ev.time < d) {
                const double at = base + ev.time;
                if (from <= at && at < to && !FireEvent(track, e, ev, at)) return false;
            } else if (from < loopEnd && loopEnd <= to && !FireEvent(track, e, ev, loopEnd)) {
                return false;
            }
        }
        if (from < loopEnd && loopEnd <= to && !FireComplete(track, e, loopEnd)) return false;
    }
    return true;
}

}  // namespace engine
