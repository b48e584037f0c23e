#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("[Routine] stopped by an exception: ") + e.what());
    } catch (...) {
        LogError("[Routine] stopped by an unknown exception");
    }
    if (entry != nullptr) entry->stopped = true;
}

void Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    entry->leaf = h;
    entry->wait = kind;
    entry->condition = std::move(condition);
    const FrameClock& clock = *entry->clock;
    entry->frameQueued = clock.frameCount;
    if (kind == detail::WaitKind::ScaledTime) entry->until = clock.time + duration;
    if (kind == detail::WaitKind::RealTime) entry->until = clock.unscaledTime + duration;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    auto entries = std::move(entries_);
    entries_.clear();
    for (auto& e : entries) {
        e->stopped = true;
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
    Routine::Handle h = routine.Release();
    h.promise().entry = entry.get();
    entry->root = h;
    entry->leaf = h;
    entries_.push_back(entry);
    RoutineHandle handle{std::weak_ptr<detail::RoutineEntry>(entry)};
    Resume(*entry);
    if (firing_ == 0) Compact();
    return handle;
}

void RoutineScheduler::Resume(detail::RoutineEntry& e) {
    e.running = true;
    e.wait = detail::WaitKind::None;
    e.leaf.resume();
    e.running = false;
    if (e.done || e.stopped) Finish(e);
}

void RoutineScheduler::Finish(detail::RoutineEntry& e) {
    e.stopped = e.stopped || !e.done;
    if (e.root) {
        auto root = e.root;
        e.root = {};
        e.leaf = {};
        root.destroy();  // destroys nested routines held in its frame too
    }
    e.condition = nullptr;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto e = handle.Lock();
    if (!e || e->done || e->stopped) return;
    e->stopped = true;
    if (!e->running) Finish(*e);
    if (firing_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_) {
        if (e->owner != owner || e->done || e->stopped) continue;
        e->stopped = true;
        if (!e->running) Finish(*e);
    }
    if (firing_ == 0) Compact();
}

bool RoutineScheduler::WaitIsOver(const detail::RoutineEntry& e) const {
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

void RoutineScheduler::ResumeTimed() {
    ++firing_;
    const std::size_t n = entries_.size();  // routines started now wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        auto e = entries_[i];
        if (e->done || e->stopped || e->running || !e->root) continue;
        if (WaitIsOver(*e)) Resume(*e);
    }
    --firing_;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++firing_;
    std::vector<std::shared_ptr<detail::RoutineEntry>> waiting;
    for (auto& e : entries_)
        if (e->wait == detail::WaitKind::EndOfFrame && !e->done && !e->stopped) waiting.push_back(e);
    for (auto& e : waiting) {
        if (e->done || e->stopped || e->running || e->wait != detail::WaitKind::EndOfFrame) continue;
        Resume(*e);
    }
    --firing_;
    Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const std::shared_ptr<detail::RoutineEntry>& e) {
        return (e->done || e->stopped) && !e->running;
    });
    if (firing_ == 0) std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled; });
}

void RoutineScheduler::Invoke(const Component* owner, std::string name, float delay, std::function<void()> call) {
    delayed_.push_back({owner, std::move(name), clock_.time + std::max(0.0f, delay), clock_.frameCount,
                        std::move(call)});
}

void RoutineScheduler::CancelInvoke(const Component* owner) {
    for (auto& d : delayed_)
        if (d.owner == owner) d.cancelled = true;
    if (firing_ == 0) Compact();
}

void RoutineScheduler::CancelInvoke(const Component* owner, std::string_view name) {
    for (auto& d : delayed_)
        if (d.owner == owner && d.name == name) d.cancelled = true;
    if (firing_ == 0) Compact();
}

bool RoutineScheduler::IsInvoking(const Component* owner, std::string_view name) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& d) {
        return !d.cancelled && d.owner == owner && d.name == name;
    });
}

void RoutineScheduler::FireDelayedCalls() {
    ++firing_;
    const std::size_t n = delayed_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (delayed_[i].cancelled) continue;
        if (clock_.frameCount <= delayed_[i].frameQueued || clock_.time < delayed_[i].fireAt) continue;
        delayed_[i].cancelled = true;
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
