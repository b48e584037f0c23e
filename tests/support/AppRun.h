#pragma once
// The real executable, run the way the end-to-end tests run it: in a folder
// of its own, on a data folder there ("data"), with an input script, a fixed
// device time and whatever other flags the test gives; back come the exit
// status, the parsed state dump and the log (what the run wrote to standard
// error). Several runs of one AppRun share the folder, so a second launch
// finds the first one's data.
//
// The script steps most tests need are built by the functions below; a test
// keeps a script as JSON text where that reads better.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace testsupport {

// The device time the tests start the game at unless they say otherwise.
inline constexpr const char* kTestDeviceTime = "2026-01-03T17:00:00";

struct RunOptions {
    // Names the run's files in the folder: <name>.script.json, <name>.dump.json, <name>.log.
    std::string name = "run";
    // The input script as JSON text (see Script() below); empty: no --script.
    std::string script;
    // Further flags, as they would be typed (e.g. "--frames 240 --developer").
    std::string flags;
    // Environment settings before the command (e.g. "SDL_VIDEODRIVER=offscreen").
    std::string env;
    // --device-time; none: the host's clock.
    std::optional<std::string> deviceTime = kTestDeviceTime;
    bool headless = true;
    bool dumpState = true;
};

struct AppResult {
    // The exit code, or -1 when the process did not exit by itself.
    int exitCode = -1;
    // The state dump; discarded (is_discarded()) when none was written or it is no JSON.
    nlohmann::json dump = nlohmann::json::value_t::discarded;
    std::string log;
    std::filesystem::path dumpFile;

    [[nodiscard]] bool ok() const { return exitCode == 0; }
    // The log, for a failed assertion's message.
    [[nodiscard]] std::string Why() const { return "exit " + std::to_string(exitCode) + ", log:\n" + log; }
};

class AppRun {
public:
    explicit AppRun(std::string_view label = "e2e");
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    AppResult Run(const RunOptions& options);
    // A run of `script` with the defaults and the given flags.
    AppResult Run(const std::string& name, const std::string& script, const std::string& flags = "");

    // Writes a file (a script, an ads.json in "data") in the run folder; returns its path.
    std::filesystem::path Write(const std::filesystem::path& relative, const std::string& text) const;
    [[nodiscard]] const std::filesystem::path& folder() const { return dir_.path(); }
    [[nodiscard]] std::filesystem::path operator/(std::string_view name) const { return dir_ / name; }
    [[nodiscard]] std::filesystem::path dataDir() const { return dir_ / "data"; }

private:
    TempDir dir_;
};

// The object at a slash-separated path ("ViewManager/MenuView") in the dump's
// object tree, or null.
[[nodiscard]] const nlohmann::json* FindObject(const nlohmann::json& dump, std::string_view path);

// A text file's lines (a trace, the analytics log); none when it cannot be read.
[[nodiscard]] std::vector<std::string> ReadLines(const std::filesystem::path& file);
[[nodiscard]] std::string ReadText(const std::filesystem::path& file);

// Script steps.
namespace steps {
using nlohmann::json;
[[nodiscard]] json Wait(int frames);
[[nodiscard]] json WaitFor(std::string_view objectPath, int maxFrames);
[[nodiscard]] json WaitForScene(std::string_view scene, int maxFrames);
[[nodiscard]] json Click(std::string_view objectPath);
[[nodiscard]] json Press(std::string_view button);
[[nodiscard]] json Hold(std::string_view button);
[[nodiscard]] json Release(std::string_view button);
[[nodiscard]] json Axis(std::string_view axis, float value);
[[nodiscard]] json Back();
[[nodiscard]] json DebugAction(std::string_view name);
[[nodiscard]] json Screenshot(std::string_view file);
// The boot screen shown and "TAP TO PLAY" ready (its delays passed), not yet tapped.
[[nodiscard]] json BootReady();
// BootReady, then "TAP TO PLAY" clicked.
[[nodiscard]] json TapToPlay();
// A first launch that only leaves the first-launch road behind: TapToPlay,
// then the tutorial scene reached (the run may end there).
[[nodiscard]] json TapIntoTutorial();
// The hero-card reveal (a first win's card) waited for until its card has
// opened and its hint shows, then tapped closed.
[[nodiscard]] json CloseCardReveal(int maxFrames = 600);
// A first launch's tutorial played as a player would: "TAP TO PLAY", every
// step of the scripted opening, the real fight to its win, the win popup's
// rewards without the video, and next, on to the main menu. With
// `screenshots`, pictures of the opening and of the menu it ends on.
[[nodiscard]] json PlayTutorialToMenu(bool screenshots = false);
// Appends every step of `more` (one step or an array of them) to the array `to`.
void Append(json& to, const json& more);
}  // namespace steps

// The script text of these steps (one step or an array of them).
[[nodiscard]] std::string Script(const nlohmann::json& steps);

}  // namespace testsupport
