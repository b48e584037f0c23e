#pragma once
// Multicast events with subscription tokens.
//
// Subscribing twice under one key keeps one subscription (the newer handler),
// the way game code re-subscribes on every showing without piling up calls.
// Unsubscribing (or subscribing) while the event is being raised is safe: a
// handler removed during a raise is not called afterwards, one added during a
// raise is first called at the next raise.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using SubscriptionToken = std::uint64_t;

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(SubscriptionToken token) = 0;
};
}  // namespace detail

// Unsubscribes on destruction; harmless if the event is already gone.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, SubscriptionToken token)
        : state_(std::move(state)), token_(token) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            state_ = std::move(other.state_);
            token_ = other.token_;
            other.token_ = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (token_ != 0) {
            if (auto s = state_.lock()) s->Remove(token_);
        }
        token_ = 0;
        state_.reset();
    }
    [[nodiscard]] bool Active() const { return token_ != 0 && !state_.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> state_;
    SubscriptionToken token_ = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // An anonymous subscription: every call adds one.
    SubscriptionToken Subscribe(Handler handler) { return state_->Add(nullptr, std::move(handler)); }

    // A keyed subscription: a second call with the same key replaces the first.
    SubscriptionToken Subscribe(const void* key, Handler handler) {
        if (key != nullptr) Unsubscribe(key);
        return state_->Add(key, std::move(handler));
    }

    // A subscription that ends when the returned object is destroyed.
    [[nodiscard]] Subscription SubscribeScoped(Handler handler) {
        SubscriptionToken token = state_->Add(nullptr, std::move(handler));
        return Subscription(std::weak_ptr<detail::EventStateBase>(state_), token);
    }

    void Unsubscribe(SubscriptionToken token) { state_->Remove(token); }
    void Unsubscribe(const void* key) {
        for (auto& e : state_->entries)
            if (e.alive && e.key == key && key != nullptr) e.alive = false;
        state_->Compact();
    }
    void Clear() {
        for (auto& e : state_->entries) e.alive = false;
        state_->Compact();
    }

    [[nodiscard]] std::size_t Count() const {
        return static_cast<std::size_t>(std::count_if(state_->entries.begin(), state_->entries.end(),
                                                      [](const Entry& e) { return e.alive; }));
    }
    [[nodiscard]] bool Has(const void* key) const {
        return std::any_of(state_->entries.begin(), state_->entries.end(),
                           [key](const Entry& e) { return e.alive && e.key == key; });
    }

    void Raise(Args... args) {
        auto state = state_;  // the event may be destroyed by a handler
        ++state->raising;
        const std::size_t n = state->entries.size();  // newcomers wait for the next raise
        for (std::size_t i = 0; i < n; ++i) {
            if (!state->entries[i].alive) continue;
            Handler h = state->entries[i].handler;  // copy: the vector may grow during the call
            h(args...);
        }
        --state->raising;
        state->Compact();
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        SubscriptionToken token;
        const void* key;
        Handler handler;
        bool alive;
    };
    struct State : detail::EventStateBase {
        std::vector<Entry> entries;
        SubscriptionToken next = 1;
        int raising = 0;
        SubscriptionToken Add(const void* key, Handler h) {
            SubscriptionToken t = next++;
            entries.push_back({t, key, std::move(h), true});
            return t;
        }
        void Remove(SubscriptionToken token) override {
            for (auto& e : entries)
                if (e.token == token) e.alive = false;
            Compact();
        }
        void Compact() {
            if (raising > 0) return;
            std::erase_if(entries, [](const Entry& e) { return !e.alive; });
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
