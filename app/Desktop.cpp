// The desktop game: a window, the keyboard, the mouse and gamepads, sound,
// and the developer panel with --developer.
//
// Logic runs at a fixed 60 steps a second whatever the display does: real
// time is accumulated and spent in whole steps, and then one frame is drawn
// and shown for them all, so a costly frame makes the picture come less
// often, never the game run slower. At most kMaxCatchUpSteps are spent per
// pass, so a stall (a dragged window, a breakpoint) does not snowball. Real
// time is read here only, never by the World.
//
// --script plays an input script in the window as it does headless (the
// window's own input still counts), and the run ends with the script.
#include <SDL.h>

#include <iostream>

#include "app/AppOptions.h"
#include "app/GameSetup.h"
#include "app/RenderBridge.h"
#include "app/ScriptPlay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"
#include "engine/debug/DebugPanel.h"
#include "engine/input/SdlEventPump.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"

namespace app {
namespace {

// A fifth of a second of game: more than any frame should cost, less than a stall.
constexpr int kMaxCatchUpSteps = 12;

bool ShouldQuit(engine::World& world) {
    const engine::Device* device = world.FindService<engine::Device>();
    return world.QuitRequested() || (device != nullptr && device->QuitRequested());
}

}  // namespace

int RunDesktop(const AppOptions& options) {
    std::unique_ptr<engine::Renderer> window = OpenWindow(options.screenWidth, options.screenHeight, "Brawl");
    if (!window) {
        std::cerr << "No display to open the game window on: running headless instead.\n";
        AppOptions headless = options;
        headless.headless = true;
        return RunHeadless(headless);
    }

    engine::World world(WorldConfig(options));
    SetUpWorld(world, options, false);
    ScriptPlay script;
    if (!script.Load(world, options)) return kExitScriptFailed;
    AttachRenderer(world, std::move(window));
    DrawOnlyWhenAsked(world);
    AddRenderDump(world);
    world.Service<engine::AudioSystem>().OpenDevice();

    engine::SdlEventPump& pump = world.Service<engine::SdlEventPump>();
    pump.Install();
    TieScreenToFrame(world, pump);
    std::unique_ptr<engine::DebugPanel> panel;
    if (options.developer) {
        panel = std::make_unique<engine::DebugPanel>(world.Service<engine::DebugOptions>());
        const WindowHandles handles = HandlesOf(world);
        if (panel->Attach(handles.window, handles.renderer)) {
            DrawBeforePresent(world, [p = panel.get()] { p->Draw(); });
            pump.SetEventFilter([p = panel.get()](const SDL_Event& e) { return p->HandleEvent(e); });
            engine::LogInfo("[Desktop] developer panel: press F1");
        }
    }
    script.Start(world, false);

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const double step = static_cast<double>(engine::FrameClock::kFixedStep);
    Uint64 last = SDL_GetPerformanceCounter();
    double pending = step;  // the first frame shows at once
    // --frames given on the desktop ends the game after that many steps (smoke tests of the loop);
    // a script's run ends with the script, within --frames or kScriptFrameLimit.
    const int scriptLimit = script.FrameLimit(options);
    const std::uint64_t frameLimit = script.loaded() ? static_cast<std::uint64_t>(scriptLimit)
                                     : options.framesGiven ? static_cast<std::uint64_t>(options.frames)
                                                           : 0;
    auto done = [&] {
        return ShouldQuit(world) || script.Done() || (frameLimit > 0 && world.clock().frameCount >= frameLimit);
    };
    while (!done()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        pending += static_cast<double>(now - last) / ticksPerSecond;
        last = now;
        int steps = 0;
        while (pending >= step && !done()) {
            if (steps == kMaxCatchUpSteps) {
                pending = 0;  // too far behind: let the lost time go
                break;
            }
            world.Step();
            pending -= step;
            ++steps;
        }
        if (steps > 0) {
            DrawFrame(world);
        } else {
            SDL_Delay(1);
        }
    }
    int exitCode = script.Verdict(world, scriptLimit);
    world.SendApplicationQuit();
    if (!options.dumpState.empty() && !WriteStateDump(world, options.dumpState) && exitCode == kExitOk)
        exitCode = kExitOutputFailed;
    // The panel's ImGui context goes before the window it draws into.
    pump.SetEventFilter({});
    panel.reset();
    return exitCode;
}

}  // namespace app
