#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/serial/DateTime.h"

namespace app {

struct AppOptions {
    bool headless = false;
    int frames = 600;
    // Whether --frames was given; with a script and no --frames the run may
    // take up to kScriptFrameLimit frames.
    bool framesGiven = false;
    std::uint64_t seed = 1;
    // Whether --seed was given; a window run without it takes a fresh seed.
    bool seedGiven = false;
    std::filesystem::path dataDir;
    std::filesystem::path assetDir;
    std::filesystem::path dumpState;
    std::filesystem::path script;
    std::filesystem::path screenshot;
    // One line per frame while a battle runs (see the README for the format).
    std::filesystem::path trace;
    bool developer = false;
    // The screen (headless) or the window's first size (desktop), from --screen WxH.
    int screenWidth = 1280;
    int screenHeight = 720;
    // The device's local time at start; the host's clock when not given.
    std::optional<engine::DateTime> deviceTime;
};

// Ten minutes of game time.
inline constexpr int kScriptFrameLimit = 36000;

// Exit codes of a run.
inline constexpr int kExitOk = 0;
inline constexpr int kExitOutputFailed = 1;  // a dump or screenshot could not be written
inline constexpr int kExitScriptFailed = 2;  // a malformed script, or a step that failed

// Runs the game with no window; returns the exit code.
int RunHeadless(const AppOptions& options);
// Opens the game window and runs until it is closed; without a display it
// says so and runs headless instead.
int RunDesktop(const AppOptions& options);

}  // namespace app
