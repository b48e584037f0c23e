#pragma once
// Step-wise routines written as C++20 coroutines.
//
//   engine::Routine Blink(Image& img) {
//       for (int i = 0; i < 3; ++i) {
//           img.SetVisible(false);
//           co_await engine::WaitForSeconds{0.2f};
//           img.SetVisible(true);
//           co_await engine::NextFrame{};
//       }
//   }
//   auto handle = component.StartCoroutine(Blink(img));
//
// Starting a routine runs it synchronously to its first wait. A routine can
// await another routine (which then runs inside it) or the handle of one
// already started (waiting until it ends).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/FrameClock.h"

namespace engine {

class Component;
class RoutineScheduler;

struct NextFrame {};
struct EndOfFrame {};
// Scaled seconds: frozen while the time scale is 0.
struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForSecondsRealtime {
    float seconds = 0;
};
// Waits on a condition asked once a frame:
//
//   co_await engine::WaitUntil{[this] { return ready; }};
//
// The condition is kept as written, not as a std::function, because the
// compiler we build with (GCC 12) copies a temporary made inside a co_await
// expression bit for bit and then destroys both copies: a std::function or
// a capture that owns memory would be freed twice. So a condition written in
// place must be trivially copyable (capture references, pointers, numbers);
// anything else (a std::function, a lambda holding a string) is named first
// and passed by name, and is then only referred to:
//
//   auto ready = [name] { return Found(name); };
//   co_await engine::WaitUntil{ready};
template <class F>
struct WaitUntil {
    F condition;
};
template <class F>
WaitUntil(F&&) -> WaitUntil<F>;  // an lvalue gives a reference member

template <class F>
struct WaitWhile {
    F condition;
};
template <class F>
WaitWhile(F&&) -> WaitWhile<F>;

namespace detail {

enum class WaitKind { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Until, While };

// One started routine: the chain of nested coroutines shares it, and the
// innermost one (`leaf`) is the one to resume when the wait is over.
struct RoutineEntry {
    std::uint64_t id = 0;
    const Component* owner = nullptr;  // not owning; routines end with their owner
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double until = 0;                 // for timed waits
    std::function<bool()> condition;  // for Until and While
    std::uint64_t frameQueued = 0;    // a wait never ends in the frame it began
    std::uint64_t waitSeq = 0;        // counts the waits, so the scheduler can tell a stale filing
    bool running = false;
    bool stopped = false;
    bool done = false;
    const FrameClock* clock = nullptr;
};

}  // namespace detail

class RoutineHandle;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    [[nodiscard]] bool Valid() const { return static_cast<bool>(h_); }
    [[nodiscard]] Handle Get() const { return h_; }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Refers to a started routine; reads "not running" once it has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineEntry> e) : entry_(std::move(e)) {}
    [[nodiscard]] bool IsRunning() const {
        auto e = entry_.lock();
        return e && !e->done && !e->stopped;
    }
    [[nodiscard]] bool Valid() const { return !entry_.expired(); }
    [[nodiscard]] std::shared_ptr<detail::RoutineEntry> Lock() const { return entry_.lock(); }

private:
    std::weak_ptr<detail::RoutineEntry> entry_;
};

struct Routine::promise_type {
    detail::RoutineEntry* entry = nullptr;  // set before the first resume
    std::coroutine_handle<> continuation;   // the routine awaiting this one, if nested

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto& p = h.promise();
            if (p.continuation && (p.entry == nullptr || !p.entry->stopped)) return p.continuation;
            if (p.entry != nullptr) p.entry->done = true;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct WaitAwaiter {
        detail::RoutineEntry* entry;
        detail::WaitKind kind;
        double duration;
        std::function<bool()> condition;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h);
        void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(NextFrame) { return {entry, detail::WaitKind::NextFrame, 0, {}}; }
    WaitAwaiter await_transform(EndOfFrame) { return {entry, detail::WaitKind::EndOfFrame, 0, {}}; }
    WaitAwaiter await_transform(WaitForSeconds w) { return {entry, detail::WaitKind::ScaledTime, w.seconds, {}}; }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) {
        return {entry, detail::WaitKind::RealTime, w.seconds, {}};
    }
    template <class F>
    WaitAwaiter await_transform(WaitUntil<F>&& w) {
        CheckCondition<F>();
        return {entry, detail::WaitKind::Until, 0, std::function<bool()>(w.condition)};
    }
    template <class F>
    WaitAwaiter await_transform(WaitWhile<F>&& w) {
        CheckCondition<F>();
        return {entry, detail::WaitKind::While, 0, std::function<bool()>(w.condition)};
    }
    template <class F>
    static constexpr void CheckCondition() {
        static_assert(std::is_reference_v<F> || std::is_trivially_copyable_v<F>,
                      "a condition written inside co_await must be trivially copyable (capture references, "
                      "pointers or numbers); name any other condition first and pass it by name");
    }
    // Waits until an already started routine has ended (at once if it has).
    WaitAwaiter await_transform(RoutineHandle h) {
        return {entry, detail::WaitKind::Until, 0, [h] { return !h.IsRunning(); }};
    }

    struct NestedAwaiter {
        Routine child;
        detail::RoutineEntry* entry;
        bool await_ready() const noexcept { return !child.Valid(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) {
            Routine::Handle h = child.Get();
            h.promise().entry = entry;
            h.promise().continuation = parent;
            return h;  // run the child now, inside the parent's step
        }
        void await_resume() const noexcept {}
    };
    NestedAwaiter await_transform(Routine&& r) { return {std::move(r), entry}; }
};

}  // namespace engine
