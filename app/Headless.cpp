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

#include "app/AppOptions.h"
#include "app/GameSetup.h"
#include "app/RenderBridge.h"
#include "app/ScriptPlay.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"

namespace app {
namespace {

void Report(const std::string& message) { std::cerr << message << '\n'; }

}  // namespace

int RunHeadless(const AppOptions& options) {
    engine::World world(WorldConfig(options));
    SetUpWorld(world, options, true);

    ScriptPlay script;
    if (!script.Load(world, options)) return kExitScriptFailed;
    if (!options.screenshot.empty() || script.TakesScreenshots()) {
        AttachRenderer(world, OpenOffscreen(options.screenWidth, options.screenHeight));
        if (auto* device = world.FindService<engine::Device>())
            device->SetScreenSize(options.screenWidth, options.screenHeight);
        if (!HasRenderer(world)) engine::LogWarning("[Headless] this build cannot draw: no screenshots");
        DrawOnlyWhenAsked(world);
    }
    AddRenderDump(world);
    script.Start(world, true);

    const int limit = script.FrameLimit(options);
    for (int i = 0; i < limit && !world.QuitRequested() && !script.Done(); ++i) world.Step();
    int exitCode = script.Verdict(world, limit);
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
