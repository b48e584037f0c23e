/*
 * Carries an input script from its file to the run's exit code. Load parses the steps, Start moves
 * them into a runner that acts on the World, and Verdict reads the runner once the loop has
 * stopped. TakesScreenshots must be asked before Start, while the steps are still here. Without a
 * script Load succeeds, Start does nothing and Verdict is kExitOk.
 */
#include "app/ScriptPlay.h"

#include <iostream>

#include <fmt/format.h>

#include "app/RenderBridge.h"
#include "engine/core/World.h"
#include "engine/input/ScriptConditions.h"

namespace app {

bool ScriptPlay::Load(engine::World& world, const AppOptions& options) {
    if (options.script.empty()) return true;
    // Refused as a whole before the first frame, so a typo costs no run.
    engine::ScriptParseResult parsed =
        engine::InputScript::LoadFile(options.script, &world.Service<engine::ScriptConditions>());
    if (!parsed.ok()) {
        std::cerr << fmt::format("[Script] {}: {}", options.script.string(), parsed.error) << '\n';
        return false;
    }
    steps_ = std::move(parsed.steps);
    loaded_ = true;
    return true;
}

bool ScriptPlay::TakesScreenshots() const {
    for (const engine::ScriptStep& s : steps_)
        if (s.kind == engine::ScriptStep::Kind::Screenshot) return true;
    return false;
}

void ScriptPlay::Start(engine::World& world, bool feedsPointer) {
    if (!loaded_) return;
    engine::ScriptRunner::Actions actions;
    // Both actions hold the World by reference, so it must outlive the runner.
    actions.click = [&world](std::string_view path, std::string& error) { return ClickPath(world, path, error); };
    actions.screenshot = [&world](const std::filesystem::path& file, std::string& error) {
        // Steps draw nothing by themselves in either loop, so the picture has to be drawn before
        // it is saved.
        DrawFrame(world);
        return SaveScreenshot(world, file, error);
    };
    runner_ = std::make_unique<engine::ScriptRunner>(world, std::move(steps_), std::move(actions));
    runner_->SetPointerFeeder(feedsPointer);
    runner_->Install();
}

int ScriptPlay::FrameLimit(const AppOptions& options) const {
    // A script alone gets 36000 frames, a script with --frames 900 gets 900, and a run without a
    // script gets options.frames, 600 by default.
    return loaded_ && !options.framesGiven ? kScriptFrameLimit : options.frames;
}

int ScriptPlay::Verdict(engine::World& world, int limit) const {
    if (!runner_) return kExitOk;
    if (runner_->Failed()) return kExitScriptFailed;
    if (runner_->Finished()) return kExitOk;
    const std::string why = world.QuitRequested() ? "the game quit" : fmt::format("{} frames ran out", limit);
    std::cerr << fmt::format("[Script] {} before the script ended, at {}", why, runner_->Position()) << '\n';
    return kExitScriptFailed;
}

}  // namespace app
