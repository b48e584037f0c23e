#pragma once
// Plays an input script into a World: installed as a feeder in the input
// phase (hook order 0), it runs the steps reached in each frame. Clicks and
// screenshots need facilities the input layer does not own, so the app hands
// them in as functions.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputScript.h"

namespace engine {

class World;

class ScriptRunner {
public:
    struct Actions {
        // Clicks a widget by object path; false (with a reason) when it cannot.
        std::function<bool(std::string_view path, std::string& error)> click;
        // Saves a picture of the game as it stands; false (with a reason) when it cannot.
        std::function<bool(const std::filesystem::path& file, std::string& error)> screenshot;
    };

    ScriptRunner(World& world, std::vector<ScriptStep> steps, Actions actions);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs RunFrame in every input phase from now on.
    void Install();
    // Whether the runner begins the pointer's frame (it does unless something
    // else feeds the pointer, as a window's events do).
    void SetPointerFeeder(bool on) { pointerFeeder_ = on; }
    // The steps due in this frame; does nothing once finished or failed.
    void RunFrame();

    [[nodiscard]] bool Finished() const { return next_ >= steps_.size() && !failed_; }
    [[nodiscard]] bool Failed() const { return failed_; }
    [[nodiscard]] const std::string& Error() const { return error_; }
    // Where the script stands, for messages: "step 3 (waitUntil, line 5)".
    [[nodiscard]] std::string Position() const;

private:
    // True when the step is done and the next may run in this frame.
    bool RunStep(ScriptStep& step);
    void Fail(const ScriptStep& step, std::string message);

    World& world_;
    std::vector<ScriptStep> steps_;
    Actions actions_;
    std::size_t next_ = 0;
    int waited_ = 0;        // frames spent in the current wait
    bool waiting_ = false;  // the current step is a wait already begun
    std::vector<std::string> tapsToRelease_;  // pressed last frame, let go this frame
    bool failed_ = false;
    bool pointerFeeder_ = true;
    std::string error_;
    SubscriptionToken hook_ = 0;
};

}  // namespace engine
