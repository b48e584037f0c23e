/*
 * Turns an entry's ever growing track time into a place within its animation.
 */
#include "engine/anim/TrackEntry.h"

#include <cmath>

namespace engine {

TrackEntry::TrackEntry(std::shared_ptr<const SkeletonData> data, const AnimationData& animation, int track, bool loop_)
    : loop(loop_), data_(std::move(data)), animation_(&animation), track_(track) {}

float TrackEntry::animationTime() const {
    const double d = animation_->duration;
    if (d <= 0) return 0;
    if (!loop) return static_cast<float>(trackTime_ < d ? trackTime_ : d);
    // 2.5 seconds into a 1 second loop gives 0.5; exactly 2 gives 0.
    return static_cast<float>(std::fmod(trackTime_, d));
}

}  // namespace engine
