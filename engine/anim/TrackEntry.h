#pragma once
// One animation playing (or queued) on a track of an AnimationState. The
// state owns it; a pointer handed out stays valid while the entry is current
// or queued, and until the state's next Update after it ends.
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"

namespace engine {

class TrackEntry {
public:
    TrackEntry(std::shared_ptr<const SkeletonData> data, const AnimationData& animation, int track, bool loop);
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    [[nodiscard]] const AnimationData& animation() const { return *animation_; }
    [[nodiscard]] const std::string& animationName() const { return animation_->name; }
    [[nodiscard]] int trackIndex() const { return track_; }
    // Seconds played, in this entry's own time (its time scale applied); grows
    // past the duration while a finished entry holds its last pose.
    [[nodiscard]] float trackTime() const { return static_cast<float>(trackTime_); }
    // Where in the animation it is: within the current loop, or held at the end.
    [[nodiscard]] float animationTime() const;
    [[nodiscard]] float duration() const { return animation_->duration; }
    // The delay asked for when it was queued.
    [[nodiscard]] float delay() const { return delay_; }
    // A non-looping entry that has reached its end, or a looping one past its first loop.
    [[nodiscard]] bool IsComplete() const { return trackTime_ >= animation_->duration; }
    // The entry queued to follow this one, if any.
    [[nodiscard]] TrackEntry* next() const { return next_.get(); }

    bool loop;
    float timeScale = 1;  // multiplies the state's time; 0 freezes this entry

    // This entry's notifications; the state-wide ones fire after these.
    engine::Event<TrackEntry&> Start;     // when it becomes the track's current entry
    engine::Event<TrackEntry&> Complete;  // at each end of a loop, or at the end of a single play
    engine::Event<TrackEntry&> End;       // when it is replaced or followed by the next entry
    engine::Event<TrackEntry&, const EventData&> Event;  // an animation event it crossed

private:
    friend class AnimationState;

    std::shared_ptr<const SkeletonData> data_;  // keeps `animation_` alive
    const AnimationData* animation_;
    int track_;
    double trackTime_ = 0;
    float delay_ = 0;
    double waitBeforeStart_ = 0;  // started on an empty track with a delay
    double trigger_ = 0;          // the previous entry's track time at which this one takes over
    bool completedOnce_ = false;
    std::shared_ptr<TrackEntry> next_;
};

}  // namespace engine
