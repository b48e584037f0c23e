/*
 * Launches the app through the shell for end-to-end tests and gathers what it left behind, and
 * builds the JSON input scripts such a run plays. Run writes the script into the run folder, puts
 * together one command line that starts in that folder, waits for it to finish, then reads the log
 * and parses the state dump, which FindObject can search. The step builders return single JSON
 * objects or arrays of them; Append joins these into one flat array and Script wraps it as the
 * text Run takes.
 */
#include "support/AppRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {
namespace {

// A word the shell passes on as it stands.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    // Nothing is special inside single quotes except the closing one, so a quote in the text ends
    // the quoted stretch, adds an escaped quote and opens a new stretch: it's becomes 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

AppRun::AppRun(std::string_view label) : dir_(label) {}

std::filesystem::path AppRun::Write(const std::filesystem::path& relative, const std::string& text) const {
    const std::filesystem::path file = dir_.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before the path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

AppResult AppRun::Run(const RunOptions& options) {
    const std::string scriptFile = options.name + ".script.json";
    const std::string dumpFile = options.name + ".dump.json";
    const std::string logFile = options.name + ".log";
    std::error_code ec;
    std::filesystem::remove(dir_ / dumpFile, ec);  // a dump left by an earlier run is no answer

    std::string command = "cd " + Quoted(dir_.path().string()) + " && ";
    // Left unquoted and placed after the "cd", so that the shell reads NAME=value as a setting for
    // the app's command.
    if (!options.env.empty()) command += options.env + " ";
    command += Quoted(BRAWL_APP_PATH);
    if (options.headless) command += " --headless";
    command += " --data-dir data";
    if (options.deviceTime) command += " --device-time " + Quoted(*options.deviceTime);
    if (!options.script.empty()) {
        Write(scriptFile, options.script);
        command += " --script " + Quoted(scriptFile);
    }
    if (options.dumpState) command += " --dump-state " + Quoted(dumpFile);
    // Also unquoted, so the shell splits the text into separate arguments; a value with spaces
    // needs its own quotes from the caller.
    if (!options.flags.empty()) command += " " + options.flags;
    command += " 2> " + Quoted(logFile);

    AppResult result;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code: a code of 3 has to be unpacked with
    // WEXITSTATUS, which means something only if WIFEXITED holds.
    result.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.log = ReadText(dir_ / logFile);
    result.dumpFile = dir_ / dumpFile;
    if (options.dumpState && std::filesystem::exists(result.dumpFile)) {
        std::ifstream in(result.dumpFile);
        // With exceptions turned off, malformed JSON gives a discarded value instead of a throw,
        // the same state the field has when no dump exists.
        result.dump = nlohmann::json::parse(in, nullptr, false);
    }
    return result;
}

AppResult AppRun::Run(const std::string& name, const std::string& script, const std::string& flags) {
    RunOptions options;
    options.name = name;
    options.script = script;
    options.flags = flags;
    return Run(options);
}

// Walks down one tree level per path part. The result points into `dump`, so it is valid only
// while that value lives unchanged. An empty path has no parts and gives null.
const nlohmann::json* FindObject(const nlohmann::json& dump, std::string_view path) {
    if (!dump.is_object() || !dump.contains("objects")) return nullptr;
    const nlohmann::json* level = &dump["objects"];
    const nlohmann::json* found = nullptr;
    std::istringstream parts{std::string(path)};
    for (std::string name; std::getline(parts, name, '/');) {
        found = nullptr;
        if (level == nullptr || !level->is_array()) return nullptr;
        for (const nlohmann::json& object : *level) {
            // The first sibling with the name wins; a later one of the same name is not tried,
            // even if the rest of the path exists only there.
            if (object.value("name", "") == name) {
                found = &object;
                break;
            }
        }
        if (found == nullptr) return nullptr;
        // An object without children is fine as the last part; a null level fails only if another
        // part follows.
        level = found->contains("children") ? &(*found)["children"] : nullptr;
    }
    return found;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    // A missing or empty file inserts no characters, so the result is an empty string and not an
    // error.
    text << in.rdbuf();
    return text.str();
}

namespace steps {

// The doubled braces matter: a list of pairs that each begin with a string becomes a JSON object,
// here {"wait": 5} for 5 frames.
json Wait(int frames) { return {{"wait", frames}}; }
json WaitFor(std::string_view objectPath, int maxFrames) {
    return {{"waitUntil", {{"object", objectPath}}}, {"maxFrames", maxFrames}};
}
json WaitForScene(std::string_view scene, int maxFrames) {
    return {{"waitUntil", {{"scene", scene}}}, {"maxFrames", maxFrames}};
}
json Click(std::string_view objectPath) { return {{"click", objectPath}}; }
json Press(std::string_view button) { return {{"press", button}}; }
json Hold(std::string_view button) { return {{"hold", button}}; }
json Release(std::string_view button) { return {{"release", button}}; }
json Axis(std::string_view axis, float value) { return {{"axis", axis}, {"value", value}}; }
json Back() { return {{"back", true}}; }
json DebugAction(std::string_view name) { return {{"debugAction", name}}; }
json Screenshot(std::string_view file) { return {{"screenshot", file}}; }

// "TAP TO PLAY" is ready about 5.5 s after start: three seconds of boot, two
// more while no rewarded video is ready.
json BootReady() { return json::array({WaitFor("BootCanvas/BtnPlay", 10), Wait(330)}); }
json TapToPlay() {
    json s = BootReady();
    s.push_back(Click("BootCanvas/BtnPlay"));
    return s;
}

json TapIntoTutorial() {
    json s = TapToPlay();
    // The braces hold objects, not key and value pairs, so they form an array, which Append adds
    // step by step.
    Append(s, {WaitForScene("Tutorial", 300), Wait(10)});
    return s;
}

json CloseCardReveal(int maxFrames) {
    return json::array({WaitFor("DialogManager/PopupShowCardHero/Content/TxtTapTap", maxFrames),
                        Click("DialogManager/PopupShowCardHero/Content/BtnClose")});
}

json PlayTutorialToMenu(bool screenshots) {
    json steps = TapToPlay();
    Append(steps, {WaitForScene("Tutorial", 300), {{"waitUntil", {{"tutorialStep", 0}}}, {"maxFrames", 1500}}});
    if (screenshots) steps.push_back(Screenshot("tutorial_move.png"));
    auto step = [](int n, int frames) { return json{{"waitUntil", {{"tutorialStep", n}}}, {"maxFrames", frames}}; };
    // Each action is followed by a wait for the tutorial step it leads to, and held inputs are let
    // go only after that wait: BLOCK stays down until step 3 is reached, the axis at 1 until step
    // 1.
    Append(steps, {Axis("Horizontal", 1), step(1, 600), Axis("Horizontal", 0),
                   Press("ATK"), Wait(15), Press("ATK"), Wait(15), Press("ATK"), step(2, 300),
                   Hold("BLOCK"), step(3, 900), Release("BLOCK"), Press("KI"), Wait(10),
                   Hold("CHARGE"), step(4, 900), Release("CHARGE"), Press("TELEPORT"), step(5, 300),
                   Hold("CHARGE"), step(6, 300), Release("CHARGE"), Press("WAVO"), step(7, 600),
                   Press("ULTRA"), step(8, 600), Wait(360)});
    // The real fight: walk at the opponent and strike, with the skills now
    // and then, until the result hands over to the win popup.
    for (int i = 0; i < 150; ++i) {
        Append(steps, {Press("ATK"), Wait(9)});
        // True at i = 24, 49 and so on up to 149, six times in the 150 rounds. The rounds are
        // fixed in number and do not look at the fight's state.
        if (i % 25 == 24) Append(steps, {Press("WAVO"), Wait(5)});
    }
    const std::string win = "ViewManager/PopupWin/";
    Append(steps, {WaitFor(win + "Buttons/Choice/BtnNoThanks", 1200), Wait(60), Click(win + "Buttons/Choice/BtnNoThanks")});
    // The tutorial win's card is revealed; a tap closes it once it has opened.
    Append(steps, CloseCardReveal());
    Append(steps, {WaitFor(win + "Buttons/End/BtnNext", 1500), Wait(30), Click(win + "Buttons/End/BtnNext"),
                   WaitForScene("MainScene", 900), WaitFor("ViewManager/MenuView/Center/BtnPlay", 900), Wait(60)});
    if (screenshots) steps.push_back(Screenshot("tutorial_menu.png"));
    return steps;
}

// Flattens one level: an array's elements are added one by one, any other value as a single step.
// `more` must not be `to` itself, since pushing would upset the loop over it.
void Append(json& to, const json& more) {
    if (!to.is_array()) to = json::array();
    if (more.is_array()) {
        for (const json& step : more) to.push_back(step);
    } else {
        to.push_back(more);
    }
}

}  // namespace steps

std::string Script(const nlohmann::json& steps) {
    nlohmann::json all = nlohmann::json::array();
    // Going through Append makes "steps" an array even for a single step: Wait(5) gives
    // {"steps":[{"wait":5}]}.
    steps::Append(all, steps);
    return nlohmann::json{{"steps", all}}.dump();
}

}  // namespace testsupport
