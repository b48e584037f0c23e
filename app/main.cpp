// The game's one executable: the desktop window by default, or a headless run.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "app/AppOptions.h"

// Parses the command line, checks the two options that arrive as text, and hands the result to one
// of the two loops, whose return value is the process's exit code.
int main(int argc, char** argv) {
    app::AppOptions options;
    CLI::App cli{"Brawl: a one-on-one fighting game"};
    cli.add_flag("--headless", options.headless, "Run without a window");
    // The option is kept so that its count can be read after parsing. Zero is accepted: a headless
    // run then takes no steps, while a desktop run without a script treats it as no limit.
    auto* frames = cli.add_option("--frames", options.frames,
                                  "Frames to run in headless mode (with --script: the most the script may take)")
                       ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of every random stream");
    cli.add_option("--data-dir", options.dataDir, "Folder of the player's data");
    cli.add_option("--assets", options.assetDir, "Folder of the game's assets");
    cli.add_option("--dump-state", options.dumpState, "Write a JSON dump of the state at the end");
    cli.add_option("--script", options.script, "Play this JSON input script (headless or in the window)");
    cli.add_option("--screenshot", options.screenshot, "Headless: save the last frame as a PNG at the end");
    cli.add_option("--trace", options.trace, "Write one line per frame while a battle runs to this file");
    cli.add_flag("--developer", options.developer, "Enable the developer options panel (F1)");
    std::string screen;
    cli.add_option("--screen", screen, "Screen size WxH (headless) or first window size, e.g. 1440x1080");
    std::string deviceTime;
    cli.add_option("--device-time", deviceTime,
                   "The device's local time at start, e.g. 2026-01-03T17:00:00 (default: the host's clock)");
    // The macro returns from main by itself on a bad argument or --help, so nothing below runs
    // then.
    CLI11_PARSE(cli, argc, argv);
    if (!deviceTime.empty()) {
        options.deviceTime = engine::DateTime::Parse(deviceTime);
        if (!options.deviceTime) {
            std::fprintf(stderr, "--device-time: cannot read \"%s\" as a date and time\n", deviceTime.c_str());
            return app::kExitScriptFailed;
        }
    }
    if (!screen.empty()) {
        int w = 0, h = 0;
        char x = 0;
        // "1440x1080" fills all three fields, while "1280" fills one and is refused. Each side may
        // be 64 to 8192, both included.
        if (std::sscanf(screen.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
            w > 8192 || h > 8192) {
            std::fprintf(stderr, "--screen: \"%s\" is not a size like 1280x720\n", screen.c_str());
            return app::kExitScriptFailed;
        }
        options.screenWidth = w;
        options.screenHeight = h;
    }
    // The value alone cannot tell a given --frames 600 from the default 600, so the count decides.
    options.framesGiven = frames->count() > 0;
    return options.headless ? app::RunHeadless(options) : app::RunDesktop(options);
}
