#pragma once
// Tracks of animations over one skeleton's data: set, queue and clear, with
// start, complete, end and event notifications. Track 0 is the main one;
// higher tracks play over it (the figure shows the highest busy track).
//
// Notifications fire while Update runs, in time order, each entry's own
// listeners first and then the state-wide ones. A listener may set, queue or
// clear animations: once an entry stops being current, nothing more of it
// fires, and an entry set from a listener first advances at the next Update.
// A listener may even destroy the state's owner: the Update then stops.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Event.h"

namespace engine {

class AnimationState {
public:
    static constexpr int kMaxTracks = 32;
    // A step that would cross more loops than this fires only the last ones.
    static constexpr int kMaxLoopsPerUpdate = 1000;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // New data empties every track (nothing fires).
    void SetData(std::shared_ptr<const SkeletonData> data);
    [[nodiscard]] const SkeletonData& data() const { return *data_; }

    // Replaces the track's current entry (its End fires) and drops its queue;
    // the new entry's Start fires at once. Unknown name: logged once, nothing changes, null.
    TrackEntry* SetAnimation(int track, std::string_view animation, bool loop);
    // Queues after the track's last entry: it takes over at that entry's end
    // (the end of its current loop when looping) plus `delay` when positive,
    // carrying the time left over in that step. On an empty track it starts
    // at once and begins to play after `delay`.
    TrackEntry* AddAnimation(int track, std::string_view animation, bool loop, float delay);
    // Empties a track, or all of them, firing nothing.
    void ClearTrack(int track);
    void ClearTracks();

    [[nodiscard]] TrackEntry* GetCurrent(int track) const;
    // Tracks that exist; some may be empty.
    [[nodiscard]] int TrackCount() const { return static_cast<int>(tracks_.size()); }
    // The current entry of the highest busy track, which the figure shows.
    [[nodiscard]] const TrackEntry* TopEntry() const;

    // Advances every track by `delta` seconds times `timeScale`.
    void Update(float delta);

    float timeScale = 1;  // 0 freezes every track

    engine::Event<TrackEntry&> Start;
    engine::Event<TrackEntry&> Complete;
    engine::Event<TrackEntry&> End;
    engine::Event<TrackEntry&, const EventData&> Event;

private:
    [[nodiscard]] const AnimationData* Resolve(int track, std::string_view animation);
    [[nodiscard]] bool IsCurrent(std::size_t track, const TrackEntry* entry) const {
        return track < tracks_.size() && tracks_[track].get() == entry;
    }
    void Retire(std::shared_ptr<TrackEntry> entry);  // with its queue
    void AdvanceTrack(std::size_t track, double delta);
    // Fires the events and completions met while the entry's track time goes
    // from `from` to `to`; false once the entry is no longer current.
    bool RunSpan(std::size_t track, TrackEntry& entry, double from, double to);
    bool FireEvent(std::size_t track, TrackEntry& entry, const EventData& event, double at);
    bool FireComplete(std::size_t track, TrackEntry& entry, double at);
    // False when a listener destroyed this state.
    bool FireStart(TrackEntry& entry);
    bool FireEnd(TrackEntry& entry);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    // Entries that ended since the last Update, kept so pointers handed out stay valid a while.
    std::vector<std::shared_ptr<TrackEntry>> retired_;
    bool reportedLoopCap_ = false;
    // Expires with the state: a listener may destroy the object that owns it.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace engine
