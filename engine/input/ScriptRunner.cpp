/*
 * Plays a list of steps from an input-phase hook, with next_ marking the current one. Each frame
 * first lets go of the previous frame's taps, then runs steps until one has to wait, one fails or
 * the list ends. Button and axis steps go to TouchControls as the Script source, while clicks and
 * screenshots go through the functions given in Actions. A failure is final: it is logged, kept in
 * error_, and no later step runs.
 */
#include "engine/input/ScriptRunner.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"
#include "engine/input/PointerInput.h"
#include "engine/input/ScriptConditions.h"
#include "engine/input/TouchControls.h"

namespace engine {

using Kind = ScriptStep::Kind;

ScriptRunner::ScriptRunner(World& world, std::vector<ScriptStep> steps, Actions actions)
    : world_(world), steps_(std::move(steps)), actions_(std::move(actions)) {}

ScriptRunner::~ScriptRunner() {
    // The hook's lambda holds this, so it must not outlive the runner.
    if (hook_ != 0) world_.RemoveFrameHook(hook_);
}

void ScriptRunner::Install() {
    // The kit must open its frames before this feeder's first one: made now,
    // not lazily inside an input phase whose hooks are already chosen.
    (void)world_.Service<TouchControls>();
    // A hook_ of 0 means none is installed, so a second call adds no second hook and steps are not
    // run twice per frame.
    if (hook_ == 0) hook_ = world_.AddFrameHook(FramePhase::Input, [this] { RunFrame(); }, 0);
}

std::string ScriptRunner::Position() const {
    if (next_ >= steps_.size()) return fmt::format("the end of the script ({} steps)", steps_.size());
    const ScriptStep& s = steps_[next_];
    return fmt::format("step {} ({}, line {})", next_ + 1, InputScript::KindName(s.kind), s.line);
}

void ScriptRunner::Fail(const ScriptStep& step, std::string message) {
    // RunFrame stops on this flag and leaves next_ alone, so Position still names the step that
    // failed.
    failed_ = true;
    error_ = fmt::format("[Script] step {} ({}, line {}), frame {}: {}", next_ + 1, InputScript::KindName(step.kind),
                         step.line, world_.clock().frameCount, message);
    LogError(error_);
}

void ScriptRunner::RunFrame() {
    // The script is the pointer's feeder in a headless run.
    if (pointerFeeder_) world_.Service<PointerInput>().BeginFrame();
    TouchControls& kit = world_.Service<TouchControls>();
    // This comes before the steps so that a tap lasts one frame. Pressed in frame 10, a button
    // goes up in frame 11, and a step in frame 11 that presses it again makes a fresh down edge.
    for (const std::string& name : tapsToRelease_) kit.ReleaseButton(name, InputSource::Script);
    tapsToRelease_.clear();
    while (!failed_ && next_ < steps_.size()) {
        // False means either a wait or a failure; both keep next_ where it is. Steps that finish
        // at once run together in one frame.
        if (!RunStep(steps_[next_])) return;
        ++next_;
        // The wait state is shared by all steps, so it is cleared before the next one can begin
        // its own wait.
        waiting_ = false;
        waited_ = 0;
    }
}

bool ScriptRunner::RunStep(ScriptStep& step) {
    TouchControls& kit = world_.Service<TouchControls>();
    switch (step.kind) {
        case Kind::Click: {
            // This reason stands when no click function was given; otherwise the function can
            // overwrite it.
            std::string why = "there is no UI to click in";
            if (!actions_.click || !actions_.click(step.target, why)) {
                Fail(step, fmt::format("cannot click \"{}\": {}", step.target, why));
                return false;
            }
            return true;
        }
        case Kind::Press:
        case Kind::Back: {
            const std::string name = step.kind == Kind::Back ? std::string(TouchControls::kBackButton) : step.target;
            // Held through this frame, let go in the next: a tap a reader of
            // either "down" or "held" sees.
            kit.PressButton(name, InputSource::Script);
            tapsToRelease_.push_back(name);
            return true;
        }
        case Kind::Hold: kit.PressButton(step.target, InputSource::Script); return true;
        case Kind::Release: kit.ReleaseButton(step.target, InputSource::Script); return true;
        case Kind::Axis: kit.SetAxis(step.target, step.value, InputSource::Script); return true;
        case Kind::Wait:
            if (!waiting_) {
                waiting_ = true;
                waited_ = 0;
            }
            // With frames at 2 and a start in frame 10, waited_ becomes 1 in frame 10 and 2 in
            // frame 11, and the next step runs in frame 12. A wait of 0 frames passes at once.
            if (waited_ >= step.frames) return true;
            ++waited_;
            return false;
        case Kind::WaitUntil: {
            if (!waiting_) {
                waiting_ = true;
                waited_ = 0;
            }
            const std::optional<bool> met = world_.Service<ScriptConditions>().Test(world_, step.target, step.argument);
            if (!met) {
                Fail(step, fmt::format("unknown condition \"{}\"", step.target));
                return false;
            }
            // The condition is looked at before the limit, so one that comes true in the last
            // allowed frame still passes. With frames at 2 it is tested in three frames and fails
            // in the third.
            if (*met) return true;
            if (waited_ >= step.frames) {
                Fail(step, fmt::format("waitUntil {{\"{}\": {}}} was not met within {} frames", step.target,
                                       step.argument.dump(), step.frames));
                return false;
            }
            ++waited_;
            return false;
        }
        case Kind::Screenshot: {
            std::string why = "there is no renderer";
            if (!actions_.screenshot || !actions_.screenshot(step.target, why)) {
                Fail(step, fmt::format("cannot save the screenshot \"{}\": {}", step.target, why));
                return false;
            }
            return true;
        }
        case Kind::DebugAction:
            if (!world_.Service<DebugOptions>().RunAction(step.target)) {
                Fail(step, fmt::format("no developer action is named \"{}\"", step.target));
                return false;
            }
            return true;
    }
    return true;
}

}  // namespace engine
