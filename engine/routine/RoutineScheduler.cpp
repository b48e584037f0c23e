/*
 * Drives coroutines frame by frame and fires delayed calls against a shared clock. A routine that
 * suspends writes its wait into its entry; once the resume returns, the entry is filed by kind of
 * wait, and a later phase takes the filing out and resumes the routine if it still matches. Ending
 * is done in two steps: the coroutine frame is destroyed as soon as it is not executing, and the
 * bookkeeping is swept out by Compact. While firing_ is above zero, cancelled delayed calls are
 * marked but not erased.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

// Rethrows the current exception, since that is how its type and message can be reached here.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("[Routine] stopped by an exception: ") + e.what());
    } catch (...) {
        LogError("[Routine] stopped by an unknown exception");
    }
    // With stopped set, the final awaiter does not hand control back to an awaiting parent, so an
    // exception in a nested routine ends the whole chain.
    if (entry != nullptr) entry->stopped = true;
}

// Records the wait but does not file it: the routine still counts as running, and Resume files it
// once control is back there.
void Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    entry->leaf = h;
    entry->wait = kind;
    entry->condition = std::move(condition);
    const FrameClock& clock = *entry->clock;
    // Lets WaitIsOver hold back a wait of 0 seconds until a later frame: begun in frame 10, it can
    // end in frame 11 at the earliest.
    entry->frameQueued = clock.frameCount;
    ++entry->waitSeq;
    if (kind == detail::WaitKind::ScaledTime) entry->until = clock.time + duration;
    if (kind == detail::WaitKind::RealTime) entry->until = clock.unscaledTime + duration;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

namespace {
// Earliest end first; among equal ends the older routine (std heaps keep the
// greatest on top, hence the reversed test).
bool LaterEnd(const auto& a, const auto& b) {
    // The reversed test puts the earliest end on top: of 3.0 and 5.0, the heap's front is 3.0.
    if (a.until != b.until) return a.until > b.until;
    return a.entry->id > b.entry->id;
}
bool StartedBefore(const auto& a, const auto& b) { return a.entry->id < b.entry->id; }
}  // namespace

// Works on a moved-out list, because destroying a frame runs the destructors of its locals, and
// those may call back into the scheduler.
void RoutineScheduler::Clear() {
    auto entries = std::move(entries_);
    entries_.clear();
    scaledWaits_.clear();
    realWaits_.clear();
    polled_.clear();
    endOfFrame_.clear();
    for (auto& e : entries) {
        e->stopped = true;
        // A frame that is executing must not be destroyed; for a running routine the stopped mark
        // makes Resume finish it when control returns.
        if (!e->running) Finish(*e);
    }
    delayed_.clear();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Component* owner) {
    if (!routine.Valid()) return {};
    auto entry = std::make_shared<detail::RoutineEntry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->clock = &clock_;
    // From here the entry owns the coroutine frame through root, and Finish destroys it.
    Routine::Handle h = routine.Release();
    h.promise().entry = entry.get();
    entry->root = h;
    entry->leaf = h;
    entries_.push_back(entry);
    RoutineHandle handle{std::weak_ptr<detail::RoutineEntry>(entry)};
    // The routine may already have ended when this returns; the handle then reads as not running.
    Resume(entry);
    if (firing_ == 0) Compact();
    return handle;
}

// Runs one step, from the innermost coroutine to the next wait. A nested routine that ends
// continues its parent within the same resume call.
void RoutineScheduler::Resume(const EntryPtr& e) {
    e->running = true;
    e->wait = detail::WaitKind::None;
    e->leaf.resume();
    e->running = false;
    // Also catches a routine that was stopped during its own step, which Stop had to leave alive.
    if (e->done || e->stopped) {
        Finish(*e);
    } else {
        File(e);
    }
}

void RoutineScheduler::File(const EntryPtr& e) {
    switch (e->wait) {
        case detail::WaitKind::ScaledTime:
            scaledWaits_.push_back({e, e->waitSeq, e->until});
            std::push_heap(scaledWaits_.begin(), scaledWaits_.end(), LaterEnd<Filed, Filed>);
            break;
        case detail::WaitKind::RealTime:
            realWaits_.push_back({e, e->waitSeq, e->until});
            std::push_heap(realWaits_.begin(), realWaits_.end(), LaterEnd<Filed, Filed>);
            break;
        case detail::WaitKind::NextFrame:
        case detail::WaitKind::Until:
        case detail::WaitKind::While:
            polled_.push_back({e, e->waitSeq, 0});
            break;
        case detail::WaitKind::EndOfFrame:
            endOfFrame_.push_back({e, e->waitSeq, 0});
            break;
        case detail::WaitKind::None:
            break;
    }
}

// Must not be called while the routine is executing.
void RoutineScheduler::Finish(detail::RoutineEntry& e) {
    e.stopped = e.stopped || !e.done;
    entriesEnded_ = true;
    if (e.root) {
        auto root = e.root;
        // The handles are cleared before destroy, so a call that comes back here from a destructor
        // finds no root and does not destroy twice.
        e.root = {};
        e.leaf = {};
        root.destroy();  // destroys nested routines held in its frame too
    }
    e.condition = nullptr;
}

// A routine that stops itself runs on to its next wait; its frame is destroyed after that.
void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto e = handle.Lock();
    if (!e || e->done || e->stopped) return;
    e->stopped = true;
    entriesEnded_ = true;
    if (!e->running) Finish(*e);
    if (firing_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_) {
        if (e->owner != owner || e->done || e->stopped) continue;
        e->stopped = true;
        entriesEnded_ = true;
        if (!e->running) Finish(*e);
    }
    if (firing_ == 0) Compact();
}

bool RoutineScheduler::WaitIsOver(const detail::RoutineEntry& e) const {
    // Guards each kind of wait tested below, even a condition that is already true.
    if (clock_.frameCount <= e.frameQueued) return false;
    switch (e.wait) {
        case detail::WaitKind::NextFrame: return true;
        case detail::WaitKind::ScaledTime: return clock_.time >= e.until;
        case detail::WaitKind::RealTime: return clock_.unscaledTime >= e.until;
        case detail::WaitKind::Until: return !e.condition || e.condition();
        case detail::WaitKind::While: return !e.condition || !e.condition();
        case detail::WaitKind::EndOfFrame:
        case detail::WaitKind::None: return false;
    }
    return false;
}

// With ends 1.0, 2.0 and 4.0 and now at 2.0, the first two move to due and 4.0 stays on top.
void RoutineScheduler::TakeDue(std::vector<Filed>& heap, double now, std::vector<Filed>& due) {
    while (!heap.empty() && heap.front().until <= now) {
        std::pop_heap(heap.begin(), heap.end(), LaterEnd<Filed, Filed>);
        due.push_back(std::move(heap.back()));
        heap.pop_back();
    }
}

// Resumes, in start order, every routine whose wait is over, as a scan of all
// routines would; a routine started or resumed during the phase waits for the
// next frame. Conditions are asked in that same order, interleaved with the
// resumes, since a resumed routine may change what a later condition sees.
void RoutineScheduler::ResumeTimed() {
    ++firing_;
    std::vector<Filed> due;
    due.swap(dueScratch_);
    due.clear();
    due.swap(polled_);  // polled_ is now empty (and keeps due's old capacity)
    TakeDue(scaledWaits_, clock_.time, due);
    TakeDue(realWaits_, clock_.unscaledTime, due);
    // The three sources arrive in different orders; sorting by id restores start order across
    // them.
    std::sort(due.begin(), due.end(), StartedBefore<Filed, Filed>);
    for (const Filed& f : due) {
        detail::RoutineEntry& e = *f.entry;
        if (e.done || e.stopped || e.running || !e.root || e.waitSeq != f.waitSeq) continue;  // stale
        if (WaitIsOver(e)) {
            Resume(f.entry);
        } else if (e.wait == detail::WaitKind::ScaledTime || e.wait == detail::WaitKind::RealTime) {
            // Due by the clock but begun this very frame.
            auto& heap = e.wait == detail::WaitKind::ScaledTime ? scaledWaits_ : realWaits_;
            // TakeDue has already removed this filing, so without putting it back the routine
            // would not be looked at again.
            heap.push_back(f);
            std::push_heap(heap.begin(), heap.end(), LaterEnd<Filed, Filed>);
        } else {
            // Keeps the same filing, whose waitSeq still matches, to be asked again next frame.
            polled_.push_back(f);
        }
    }
    due.clear();
    dueScratch_.swap(due);
    --firing_;
    Compact();
}

// Makes no frame check, so a routine that began this wait earlier in the frame is resumed at the
// end of that same frame.
void RoutineScheduler::ResumeEndOfFrame() {
    ++firing_;
    std::vector<Filed> waiting;
    waiting.swap(dueScratch_);
    waiting.clear();
    waiting.swap(endOfFrame_);  // routines that wait on the end of the frame from now on wait for the next one
    std::sort(waiting.begin(), waiting.end(), StartedBefore<Filed, Filed>);
    for (const Filed& f : waiting) {
        detail::RoutineEntry& e = *f.entry;
        if (e.done || e.stopped || e.running || e.wait != detail::WaitKind::EndOfFrame || e.waitSeq != f.waitSeq)
            continue;
        Resume(f.entry);
    }
    waiting.clear();
    dueScratch_.swap(waiting);
    --firing_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (entriesEnded_) {
        // Cleared before the sweep, because the sweep sets it again for entries it has to leave
        // behind.
        entriesEnded_ = false;
        std::erase_if(entries_, [this](const EntryPtr& e) {
            const bool ended = e->done || e->stopped;
            if (ended && e->running) entriesEnded_ = true;  // removed once its resume returns
            return ended && !e->running;
        });
        // A stopped routine's filing in a timed queue stays until its time
        // comes; drop the stale ones before they pile up.
        auto prune = [this](std::vector<Filed>& heap) {
            // With 10 entries left, up to 84 filings are tolerated; this keeps the cost of a
            // rebuild rare.
            if (heap.size() <= 2 * entries_.size() + 64) return;
            std::erase_if(heap, [](const Filed& f) {
                return f.entry->done || f.entry->stopped || f.entry->waitSeq != f.waitSeq;
            });
            // Erasing from the middle breaks the heap order that TakeDue relies on.
            std::make_heap(heap.begin(), heap.end(), LaterEnd<Filed, Filed>);
        };
        prune(scaledWaits_);
        prune(realWaits_);
    }
    // FireDelayedCalls walks delayed_ by index, so erasing waits until no phase is active.
    if (firing_ == 0 && callsCancelled_) {
        callsCancelled_ = false;
        std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled; });
    }
}

// A negative delay counts as 0. At time 4.0 a delay of 1.5 gives a fireAt of 5.5.
void RoutineScheduler::Invoke(const Component* owner, std::string name, float delay, std::function<void()> call) {
    delayed_.push_back({owner, std::move(name), clock_.time + std::max(0.0f, delay), clock_.frameCount,
                        std::move(call)});
}

void RoutineScheduler::CancelInvoke(const Component* owner) {
    for (auto& d : delayed_) {
        if (d.owner != owner) continue;
        d.cancelled = true;
        callsCancelled_ = true;
    }
    if (firing_ == 0) Compact();
}

void RoutineScheduler::CancelInvoke(const Component* owner, std::string_view name) {
    for (auto& d : delayed_) {
        if (d.owner != owner || d.name != name) continue;
        d.cancelled = true;
        callsCancelled_ = true;
    }
    if (firing_ == 0) Compact();
}

bool RoutineScheduler::IsInvoking(const Component* owner, std::string_view name) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& d) {
        return !d.cancelled && d.owner == owner && d.name == name;
    });
}

// Calls due in the same frame fire in the order they were queued, not by fireAt.
void RoutineScheduler::FireDelayedCalls() {
    ++firing_;
    // Calls added by a fired call lie beyond n and are left for a later pass.
    const std::size_t n = delayed_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (delayed_[i].cancelled) continue;
        if (clock_.frameCount <= delayed_[i].frameQueued || clock_.time < delayed_[i].fireAt) continue;
        // Marked before it runs, so IsInvoking no longer counts it and the call can queue itself
        // again under the same name.
        delayed_[i].cancelled = true;
        callsCancelled_ = true;
        auto call = std::move(delayed_[i].call);  // the vector may grow while it runs
        if (call) call();
    }
    --firing_;
    Compact();
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return !e->done && !e->stopped;
    }));
}

std::size_t RoutineScheduler::RunningCount(const Component* owner) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [owner](const auto& e) {
        return e->owner == owner && !e->done && !e->stopped;
    }));
}

}  // namespace engine
