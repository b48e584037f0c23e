// The headless run: no window, a fixed number of frames or an input script,
// then optionally a screenshot and a state dump.
//
// With --script, the run ends in the frame the script's last step is done;
// --frames (default without it: kScriptFrameLimit) bounds the run, and a
// script still unfinished when the frames run out fails the run (exit 2).
//
// Steps draw nothing: a screenshot draws the game as it stands when it is
// taken, so a run pays for the pictures it saves and no more. The dump's
// "render" section says how many frames were drawn.
#include <iostream>
#include <optional>

#include <fmt/format.h>

#include "app/AppOptions.h"
#include "app/GameSetup.h"
#include "app/RenderBridge.h"
#include "engine/platform/Device.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptConditions.h"
#include "engine/input/ScriptRunner.h"
#include "engine/render/Renderer.h"

namespace app {
namespace {

bool NeedsRenderer(const AppOptions& options, const std::vector<engine::ScriptStep>& steps) {
    if (!options.screenshot.empty()) return true;
    for (const engine::ScriptStep& s : steps)
        if (s.kind == engine::ScriptStep::Kind::Screenshot) return true;
    return false;
}

void Report(const std::string& message) { std::cerr << message << '\n'; }

}  // namespace

int RunHeadless(const AppOptions& options) {
    engine::World world(WorldConfig(options));
    SetUpWorld(world, options, true);

    std::vector<engine::ScriptStep> steps;
    if (!options.script.empty()) {
        // Refused as a whole before the first frame, so a typo costs no run.
        engine::ScriptParseResult parsed =
            engine::InputScript::LoadFile(options.script, &world.Service<engine::ScriptConditions>());
        if (!parsed.ok()) {
            Report(fmt::format("[Script] {}: {}", options.script.string(), parsed.error));
            return kExitScriptFailed;
        }
        steps = std::move(parsed.steps);
    }
    if (NeedsRenderer(options, steps)) {
        AttachRenderer(world, OpenOffscreen(options.screenWidth, options.screenHeight));
        if (auto* device = world.FindService<engine::Device>())
            device->SetScreenSize(options.screenWidth, options.screenHeight);
        if (!HasRenderer(world)) engine::LogWarning("[Headless] this build cannot draw: no screenshots");
        DrawOnlyWhenAsked(world);
    }
    world.Service<engine::StateDump>().AddSection("render", [&world] {
        return nlohmann::ordered_json{{"framesDrawn", FramesDrawn(world)}};
    });

    std::optional<engine::ScriptRunner> runner;
    if (!options.script.empty()) {
        engine::ScriptRunner::Actions actions;
        actions.click = [&world](std::string_view path, std::string& error) { return ClickPath(world, path, error); };
        actions.screenshot = [&world](const std::filesystem::path& file, std::string& error) {
            DrawFrame(world);
            return SaveScreenshot(world, file, error);
        };
        runner.emplace(world, std::move(steps), std::move(actions));
        runner->Install();
    }

    const int limit = runner && !options.framesGiven ? kScriptFrameLimit : options.frames;
    int exitCode = kExitOk;
    for (int i = 0; i < limit && !world.QuitRequested(); ++i) {
        if (runner && (runner->Finished() || runner->Failed())) break;
        world.Step();
    }
    if (runner) {
        if (runner->Failed()) {
            exitCode = kExitScriptFailed;
        } else if (!runner->Finished()) {
            const std::string why = world.QuitRequested() ? "the game quit" : fmt::format("{} frames ran out", limit);
            Report(fmt::format("[Script] {} before the script ended, at {}", why, runner->Position()));
            exitCode = kExitScriptFailed;
        }
    }
    if (!options.screenshot.empty()) DrawFrame(world);  // the game as it ended, before the quit tears it down
    world.SendApplicationQuit();

    if (!options.screenshot.empty()) {
        std::string error;
        if (!SaveScreenshot(world, options.screenshot, error)) {
            Report("[Headless] cannot save the screenshot " + options.screenshot.string() + ": " + error);
            if (exitCode == kExitOk) exitCode = kExitOutputFailed;
        }
    }
    if (!options.dumpState.empty() && !WriteStateDump(world, options.dumpState)) {
        Report("[Headless] cannot write the state dump to " + options.dumpState.string());
        if (exitCode == kExitOk) exitCode = kExitOutputFailed;
    }
    return exitCode;
}

}  // namespace app
