#pragma once
// The event a widget raises for game code (a button's click, a toggle's new
// value): listeners are added and removed by game code, the widget invokes it.
#include <cstddef>
#include <functional>

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    SubscriptionToken AddListener(Listener listener) { return event_.Subscribe(std::move(listener)); }
    void RemoveListener(SubscriptionToken token) { event_.Unsubscribe(token); }
    void RemoveAllListeners() { event_.Clear(); }
    // Listeners may add or remove listeners (or destroy the widget) while it runs.
    void Invoke(Args... args) { event_.Raise(args...); }
    [[nodiscard]] std::size_t ListenerCount() const { return event_.Count(); }

private:
    Event<Args...> event_;
};

}  // namespace engine
