#pragma once
// A small state-machine animator: named states (with an optional clip length,
// so callers can read how far the state has played), boolean parameters and
// an optional table of transitions "in state S, when P becomes V, go to T".
// Transitions are looked at once a frame in the Animate phase, before time
// moves on; Play switches at once.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animated.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class StateAnimator : public Component, public Animated {
public:
    struct State {
        std::string name;
        float length = 0;  // seconds; 0: normalizedTime stays 0
        bool loop = true;
    };
    struct Transition {
        std::string from;  // empty: from any state
        std::string parameter;
        bool value = true;
        std::string to;
    };

    // The first state added is the default, entered when the component is
    // first enabled with no state playing. Adding a name again replaces it.
    void AddState(std::string name, float length = 0, bool loop = true);
    void AddTransition(Transition transition);
    [[nodiscard]] bool HasState(std::string_view name) const;

    void SetBool(std::string_view parameter, bool value);
    // Parameters never set read false.
    [[nodiscard]] bool GetBool(std::string_view parameter) const;

    // Enters the state from its start (again, if it is current). Unknown: logged once, false.
    bool Play(std::string_view state);
    [[nodiscard]] const std::string& currentState() const { return current_; }
    [[nodiscard]] bool IsInState(std::string_view state) const { return !current_.empty() && current_ == state; }
    // Seconds in the current state.
    [[nodiscard]] float stateTime() const { return time_; }
    // stateTime / length: past 1 on looping states (the whole part counts the loops),
    // held at 1 on single ones, 0 for a state without length.
    [[nodiscard]] float normalizedTime() const;

    float speed = 1;
    bool useUnscaledTime = false;

    engine::Event<const std::string&> StateEntered;

    void AdvanceAnimation(float deltaTime, float unscaledDeltaTime) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] const State* FindState(std::string_view name) const;
    void Enter(const State& state);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, bool, std::less<>> bools_;
    std::set<std::string, std::less<>> reported_;
    std::string current_;
    float time_ = 0;
};

}  // namespace engine
