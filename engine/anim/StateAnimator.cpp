/*
 * Keeps one current state by name and a clock that restarts whenever a state is entered, be it by
 * Play, by a transition or as the default. All of these go through Enter, which sets both before
 * it raises the event, so listeners already see the new state. AdvanceAnimation tries the
 * transitions in the order they were added, then moves the clock.
 */
#include "engine/anim/StateAnimator.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// A negative length becomes 0. A replaced state keeps its place in the list, so the default stays
// the default.
void StateAnimator::AddState(std::string name, float length, bool loop) {
    State state{std::move(name), std::max(0.0f, length), loop};
    for (State& s : states_) {
        if (s.name == state.name) {
            s = std::move(state);
            return;
        }
    }
    states_.push_back(std::move(state));
}

void StateAnimator::AddTransition(Transition transition) { transitions_.push_back(std::move(transition)); }

const StateAnimator::State* StateAnimator::FindState(std::string_view name) const {
    for (const State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool StateAnimator::HasState(std::string_view name) const { return FindState(name) != nullptr; }

void StateAnimator::SetBool(std::string_view parameter, bool value) { bools_[std::string(parameter)] = value; }

bool StateAnimator::GetBool(std::string_view parameter) const {
    auto it = bools_.find(parameter);
    return it != bools_.end() && it->second;
}

void StateAnimator::Enter(const State& state) {
    current_ = state.name;
    time_ = 0;
    // The event passes a reference, so the copy keeps the name steady for listeners that run after
    // such a switch.
    const std::string entered = current_;  // a listener may switch again
    StateEntered.Raise(entered);
}

bool StateAnimator::Play(std::string_view state) {
    const State* s = FindState(state);
    if (s == nullptr) {
        if (reported_.insert(std::string(state)).second)
            LogWarning("[StateAnimator] " + gameObject().Path() + ": no state \"" + std::string(state) + "\"");
        return false;
    }
    Enter(*s);
    return true;
}

float StateAnimator::normalizedTime() const {
    const State* s = FindState(current_);
    if (s == nullptr || s->length <= 0) return 0;
    const float n = time_ / s->length;
    // With length 2 and time 5, a looping state gives 2.5 and a single one 1.
    return s->loop ? n : std::min(n, 1.0f);
}

void StateAnimator::OnEnable() {
    world().Service<AnimationSystem>().Add(*this, CreationIndex());
    if (current_.empty() && !states_.empty()) Enter(states_.front());
}

void StateAnimator::OnDisable() {
    if (auto* system = world().FindService<AnimationSystem>()) system->Remove(*this);
}

void StateAnimator::AdvanceAnimation(float deltaTime, float unscaledDeltaTime) {
    if (current_.empty() && !states_.empty()) {
        const std::weak_ptr<const void> life = LifeToken();
        Enter(states_.front());
        if (life.expired()) return;
    }
    for (const Transition& t : transitions_) {
        // Skipping transitions into the current state keeps a parameter that stays set from
        // restarting it every frame.
        if ((!t.from.empty() && t.from != current_) || t.to == current_) continue;
        auto it = bools_.find(t.parameter);
        const bool value = it != bools_.end() && it->second;
        if (value != t.value) continue;
        // An unknown target is passed over, and later transitions still get their turn.
        if (const State* target = FindState(t.to)) {
            const std::weak_ptr<const void> life = LifeToken();  // a listener may destroy this object
            Enter(*target);
            if (life.expired()) return;
            // Leaving here also means a listener that added transitions cannot upset this loop.
            break;  // one transition a frame
        }
    }
    // A state entered above already receives this frame's time. Negative speed counts as 0.
    time_ += (useUnscaledTime ? unscaledDeltaTime : deltaTime) * std::max(0.0f, speed);
}

}  // namespace engine
