#pragma once
// An input script for headless runs: a JSON object {"steps":[ ... ]} whose
// steps run in order, in the input phase of the frames they are reached in.
//
//   {"click":"Canvas/Panel/BtnPlay"}     click a widget by its object path
//   {"press":"ATK"}                      tap a kit button: down now, up next frame
//   {"hold":"CHARGE"} {"release":"CHARGE"}  hold a button until released
//   {"axis":"Horizontal","value":-1}     set an axis (-1..1) until set again
//   {"back":true}                        tap the device back key
//   {"wait":30}                          let 30 frames pass
//   {"waitUntil":{"scene":"MainScene"},"maxFrames":600}
//                                        wait for a named condition (see
//                                        ScriptConditions); failing after
//                                        maxFrames frames (default 600) fails the run
//   {"screenshot":"name.png"}            save the last finished frame
//   {"debugAction":"Add coins"}          run a developer-panel action by name
//
// Every step but wait and waitUntil takes no frame, so steps written one
// after another act in the same frame. Parsing refuses a malformed script
// as a whole, naming the line and the reason.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class ScriptConditions;

struct ScriptStep {
    enum class Kind { Click, Press, Hold, Release, Axis, Back, Wait, WaitUntil, Screenshot, DebugAction };
    Kind kind = Kind::Wait;
    // The widget path, button, axis, file, action or condition name.
    std::string target;
    nlohmann::json argument;  // the condition's value (waitUntil)
    float value = 0;          // axis
    int frames = 0;           // wait: frames; waitUntil: maxFrames
    int line = 0;             // where the step starts in the file, from 1
};

struct ScriptParseResult {
    std::vector<ScriptStep> steps;
    std::string error;  // empty when the script is good
    int errorLine = 0;
    [[nodiscard]] bool ok() const { return error.empty(); }
};

class InputScript {
public:
    static constexpr int kDefaultMaxFrames = 600;

    // `conditions`, when given, lets waitUntil steps naming an unknown
    // condition be refused before the run.
    [[nodiscard]] static ScriptParseResult Parse(std::string_view text, const ScriptConditions* conditions = nullptr);
    [[nodiscard]] static ScriptParseResult LoadFile(const std::filesystem::path& file,
                                                    const ScriptConditions* conditions = nullptr);
    [[nodiscard]] static std::string_view KindName(ScriptStep::Kind kind);
};

}  // namespace engine
