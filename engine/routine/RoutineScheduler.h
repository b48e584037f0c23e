#pragma once
// Runs the started routines and the delayed calls of one World.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine to its first wait. `owner` may be null for engine routines.
    RoutineHandle Start(Routine routine, const Component* owner);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);
    // Stops every routine and drops every delayed call (the World's end).
    void Clear();

    // Frame phase 4: routines waiting on next frame, seconds or a condition.
    void ResumeTimed();
    // Frame phase 8.
    void ResumeEndOfFrame();

    // Delayed calls by name, in scaled time; a delay of 0 fires on the next frame.
    void Invoke(const Component* owner, std::string name, float delay, std::function<void()> call);
    void CancelInvoke(const Component* owner);
    void CancelInvoke(const Component* owner, std::string_view name);
    [[nodiscard]] bool IsInvoking(const Component* owner, std::string_view name) const;
    // Frame phase 4, after the routines.
    void FireDelayedCalls();

    [[nodiscard]] std::size_t RunningCount() const;
    [[nodiscard]] std::size_t RunningCount(const Component* owner) const;

private:
    struct DelayedCall {
        const Component* owner;
        std::string name;
        double fireAt;
        std::uint64_t frameQueued;
        std::function<void()> call;
        bool cancelled = false;
    };

    using EntryPtr = std::shared_ptr<detail::RoutineEntry>;
    // A routine filed under the wait it was in when it was filed; the filing
    // is stale once the routine has moved on (waitSeq differs) or ended.
    struct Filed {
        EntryPtr entry;
        std::uint64_t waitSeq;
        double until;  // timed waits only
    };

    bool WaitIsOver(const detail::RoutineEntry& e) const;
    void Resume(const EntryPtr& e);
    void Finish(detail::RoutineEntry& e);
    // After a resume: files the routine under the wait it now waits on.
    void File(const EntryPtr& e);
    void Compact();
    // Moves the filings of a timed queue that are due now into `due`.
    static void TakeDue(std::vector<Filed>& heap, double now, std::vector<Filed>& due);

    const FrameClock& clock_;
    std::vector<EntryPtr> entries_;  // start order
    // Only the routines whose wait can end this frame are looked at: timed
    // waits sit in queues ordered by their end, the rest in flat lists.
    std::vector<Filed> scaledWaits_;  // min-heap by until
    std::vector<Filed> realWaits_;    // min-heap by until
    std::vector<Filed> polled_;       // next frame, until, while: asked every frame
    std::vector<Filed> endOfFrame_;
    std::vector<Filed> dueScratch_;   // reused by the phases, so a frame allocates nothing
    std::vector<DelayedCall> delayed_;
    std::uint64_t nextId_ = 1;
    int firing_ = 0;
    bool entriesEnded_ = false;    // some entry ended since the last compaction
    bool callsCancelled_ = false;  // some delayed call was cancelled or fired since then
};

}  // namespace engine
