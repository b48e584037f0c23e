#pragma once
// The named-clip player: clips with a length, optional looping, events at
// times that call handlers by name, and an optional sampler that poses
// whatever the clip animates. One clip plays at a time; it advances in the
// Animate phase, firing the events it crosses in time order (every loop),
// then its completion.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animated.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class ClipPlayer : public Component, public Animated {
public:
    // A step that would cross more loops than this fires only the last ones.
    static constexpr int kMaxLoopsPerAdvance = 1000;

    struct ClipEvent {
        float time = 0;
        std::string function;  // the handler's name (SetEventHandler)
    };
    struct Clip {
        std::string name;
        float length = 1;
        bool loop = false;
        float speed = 1;
        std::vector<ClipEvent> events;
        // Called after each advance with the clip's time and time / length.
        std::function<void(float time, float normalizedTime)> sample;
    };

    // Replaces a clip of the same name.
    void AddClip(Clip clip);
    [[nodiscard]] bool HasClip(std::string_view name) const { return clips_.count(name) != 0; }
    [[nodiscard]] std::size_t ClipCount() const { return clips_.size(); }

    // Starts the clip from its beginning (again, if it is playing). Unknown: logged once, false.
    bool Play(std::string_view name);
    // Stops at once; nothing fires.
    void Stop();
    [[nodiscard]] bool IsPlaying(std::string_view name) const { return playing_ && current_ == name; }
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] const std::string& currentClip() const { return current_; }
    [[nodiscard]] float time() const { return static_cast<float>(time_); }

    // Events call handlers by name; an event without one is logged once.
    void SetEventHandler(std::string function, std::function<void()> handler);

    // The clip that plays by itself when the component is enabled, if any.
    std::string defaultClip;
    bool playAutomatically = false;
    bool useUnscaledTime = false;

    // The clip's name, at each end of a loop and when a single play ends (it has stopped by then).
    engine::Event<const std::string&> Completed;

    void AdvanceAnimation(float deltaTime, float unscaledDeltaTime) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // False once the play was stopped or replaced by a handler.
    bool Fire(const ClipEvent& event, std::uint64_t play);

    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
    std::map<std::string, std::function<void()>, std::less<>> handlers_;
    std::set<std::string, std::less<>> reported_;
    std::string current_;
    double time_ = 0;
    bool playing_ = false;
    std::uint64_t play_ = 0;  // counts Play and Stop calls
};

}  // namespace engine
