#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

struct AppOptions {
    bool headless = false;
    int frames = 600;
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;
    std::filesystem::path assetDir;
    std::filesystem::path dumpState;
    bool developer = false;
};

// Runs the game with no window for `frames` frames; returns the exit code.
int RunHeadless(const AppOptions& options);

}  // namespace app
