/*
 * Tests JSON input scripts in two stages: parsing text into steps or an error with its line, then
 * playing the steps frame by frame in a World. The parser tests need no world. The running tests
 * share a fixture that parses a script, installs a ScriptRunner and steps the world until the
 * script finishes or fails, while a component records what game code sees of the ATK button.
 * Condition names are checked during parsing, so a test registers its own condition before
 * starting a script that uses it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptConditions.h"
#include "engine/input/ScriptRunner.h"
#include "engine/input/TouchControls.h"

using namespace engine;
using Kind = ScriptStep::Kind;

namespace {

// The line counts from 1 and goes up with each newline in the text.
struct BadScript {
    const char* name;
    const char* text;
    int line;
    const char* reason;  // a fragment of the message
};

TEST(InputScriptParse, RefusesMalformedScriptsWithLineAndReason) {
    const std::vector<BadScript> cases = {
        {"broken JSON", "{\"steps\":[\n  {\"wait\":1},\n  {\"wait\":2,}\n]}", 3, "not valid JSON"},
        {"truncated", "{\"steps\":[\n  {\"wait\":1}\n", 3, "not valid JSON"},
        {"root is an array", "[1,2]", 1, "must be an object"},
        {"no steps", "{\"stops\":[]}", 1, "has no \"steps\""},
        {"steps not an array", "{\n\"steps\":{}}", 1, "must be an array"},
        {"unknown kind", "{\"steps\":[\n {\"wait\":1},\n\n {\"jump\":true}\n]}", 4, "unknown step kind \"jump\""},
        {"step not an object", "{\"steps\":[\n 5\n]}", 2, "must be an object"},
        {"empty step", "{\"steps\":[\n {}\n]}", 2, "an empty step"},
        {"two kinds", "{\"steps\":[\n {\"press\":\"ATK\",\"hold\":\"ATK\"}\n]}", 2, "one kind"},
        {"wait with text", "{\"steps\":[\n {\"wait\":\"ten\"}\n]}", 2, "whole number"},
        {"negative wait", "{\"steps\":[{\"wait\":-1}]}", 1, "from 0 to"},
        {"fractional wait", "{\"steps\":[{\"wait\":1.5}]}", 1, "whole number"},
        {"click with number", "{\"steps\":[\n\n {\"click\":3}]}", 3, "non-empty text"},
        {"press with empty name", "{\"steps\":[{\"press\":\"\"}]}", 1, "non-empty text"},
        {"axis without value", "{\"steps\":[\n {\"axis\":\"Horizontal\"}]}", 2, "needs a \"value\""},
        {"axis out of range", "{\"steps\":[\n {\"axis\":\"Horizontal\",\"value\":2}]}", 2, "from -1 to 1"},
        {"back false", "{\"steps\":[{\"back\":false}]}", 1, "needs true"},
        {"waitUntil two conditions", "{\"steps\":[\n{\"waitUntil\":{\"scene\":\"A\",\"object\":\"B\"}}]}", 2,
         "one condition"},
        {"waitUntil unknown condition", "{\"steps\":[\n{\"waitUntil\":{\"weather\":\"rain\"}}]}", 2,
         "unknown condition \"weather\""},
        {"maxFrames zero", "{\"steps\":[{\"waitUntil\":{\"scene\":\"A\"},\"maxFrames\":0}]}", 1, "from 1 to"},
        {"extra key", "{\"steps\":[\n{\"press\":\"ATK\",\"value\":1}]}", 2, "does not take \"value\""},
        {"unknown button", "{\"steps\":[\n {\"wait\":1},\n {\"press\":\"J\"}]}", 3, "unknown button \"J\""},
        {"unknown held button", "{\"steps\":[{\"hold\":\"atk\"}]}", 1, "unknown button \"atk\""},
        {"unknown released button", "{\"steps\":[{\"release\":\"Fire\"}]}", 1, "unknown button \"Fire\""},
        {"unknown axis", "{\"steps\":[\n{\"axis\":\"Sideways\",\"value\":1}]}", 2, "unknown axis \"Sideways\""},
        {"wait too long", "{\"steps\":[{\"wait\":3000000000}]}", 1, "from 0 to 100000000"},
        {"wait beyond every integer", "{\"steps\":[{\"wait\":18446744073709551615}]}", 1, "from 0 to"},
        {"maxFrames too large", "{\"steps\":[{\"waitUntil\":{\"scene\":\"A\"},\"maxFrames\":4294967297}]}", 1,
         "from 1 to"},
        {"scene number too large", "{\"steps\":[\n{\"waitUntil\":{\"scene\":4294967298}}]}", 2,
         "build number from 0 to"},
        {"scene as fraction", "{\"steps\":[{\"waitUntil\":{\"scene\":2.5}}]}", 1, "scene name or a build number"},
        {"object as number", "{\"steps\":[{\"waitUntil\":{\"object\":7}}]}", 1, "needs an object path"},
        {"number beyond a double", "{\"steps\":[\n {\"wait\":1},\n {\"wait\": 1E400}]}", 3, "step 2"},
        {"negative number beyond a double", "{\"steps\":[\n{\"axis\":\"Horizontal\",\"value\":-2e999}]}", 2,
         "step 1"},
    };
    // A fresh set already knows "scene" and "object", which lets Parse refuse "weather" and
    // arguments of the wrong type.
    ScriptConditions conditions;
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptParseResult r = InputScript::Parse(c.text, &conditions);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.errorLine, c.line);
        // Matches a fragment, so the wording around it may change without breaking the table.
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        // The line has to be in the message too, because that text is what someone running a
        // script reads.
        EXPECT_NE(r.error.find("line " + std::to_string(c.line)), std::string::npos) << r.error;
    }
}

TEST(InputScriptParse, AcceptsEveryButtonAndAxisTheKitIsDrivenBy) {
    // Takes the names from the bindings themselves, so a button added there but refused by the
    // parser fails here.
    for (std::string_view name : InputBindings::ButtonNames()) {
        const std::string text = "{\"steps\":[{\"press\":\"" + std::string(name) + "\"}]}";
        EXPECT_TRUE(InputScript::Parse(text).ok()) << name;
    }
    for (std::string_view name : InputBindings::AxisNames()) {
        const std::string text = "{\"steps\":[{\"axis\":\"" + std::string(name) + "\",\"value\":1}]}";
        EXPECT_TRUE(InputScript::Parse(text).ok()) << name;
    }
    // The limits themselves are allowed: the longest wait and the shortest maxFrames. A scene may
    // also be given by its build number.
    EXPECT_TRUE(InputScript::Parse(R"({"steps":[{"wait":100000000},{"waitUntil":{"scene":2},"maxFrames":1}]})").ok());
}

TEST(InputScriptParse, ReadsEveryStepKindWithItsLine) {
    const char* text = R"({"steps":[
  {"click":"Canvas/Panel/BtnPlay"},
  {"press":"ATK"}, {"hold":"CHARGE"},
  {"release":"CHARGE"},
  {"axis":"Horizontal","value":-0.5},
  {"back":true},
  {"wait":30},
  {"waitUntil":{"scene":"MainScene"},"maxFrames":90},
  {"waitUntil":{"object":"Canvas/MenuView"}},
  {"screenshot":"menu.png"},
  {"debugAction":"Add coins"}
]})";
    const ScriptParseResult r = InputScript::Parse(text);
    ASSERT_TRUE(r.ok()) << r.error;
    // An assertion that stops the test, since the checks below index into the steps.
    ASSERT_EQ(r.steps.size(), 11u);
    const std::vector<Kind> kinds = {Kind::Click, Kind::Press,     Kind::Hold,      Kind::Release,
                                     Kind::Axis,  Kind::Back,      Kind::Wait,      Kind::WaitUntil,
                                     Kind::WaitUntil, Kind::Screenshot, Kind::DebugAction};
    const std::vector<int> lines = {2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(r.steps[i].kind, kinds[i]) << i;
        EXPECT_EQ(r.steps[i].line, lines[i]) << i;
    }
    EXPECT_EQ(r.steps[0].target, "Canvas/Panel/BtnPlay");
    EXPECT_FLOAT_EQ(r.steps[4].value, -0.5f);
    EXPECT_EQ(r.steps[6].frames, 30);
    // A waitUntil step keeps the condition's name in target, its value in argument and its limit
    // in frames; a plain wait uses frames for its length.
    EXPECT_EQ(r.steps[7].target, "scene");
    EXPECT_EQ(r.steps[7].argument, "MainScene");
    EXPECT_EQ(r.steps[7].frames, 90);
    EXPECT_EQ(r.steps[8].frames, InputScript::kDefaultMaxFrames);
}

TEST(InputScriptParse, ALongScriptKeepsEveryStepsLine) {
    // The text runs to over a megabyte, so counting newlines from the start again for every step
    // would take quadratic time.
    constexpr int kSteps = 100000;
    std::string text = "{\"steps\":[\n";
    // The last step has no comma after it, as JSON demands, and is a press so that it can be told
    // from the waits.
    for (int i = 0; i < kSteps; ++i) text += i + 1 < kSteps ? "{\"wait\":1},\n" : "{\"press\":\"ATK\"}\n";
    text += "]}";
    const ScriptParseResult r = InputScript::Parse(text);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.steps.size(), static_cast<std::size_t>(kSteps));
    EXPECT_EQ(r.steps.front().line, 2);
    EXPECT_EQ(r.steps[kSteps / 2].line, kSteps / 2 + 2);
    EXPECT_EQ(r.steps.back().line, kSteps + 1);
    EXPECT_EQ(r.steps.back().kind, Kind::Press);
}

TEST(InputScriptParse, MissingFileIsAnError) {
    // A file that cannot be read comes back as a failed parse result, so callers handle both kinds
    // of failure the same way.
    const ScriptParseResult r = InputScript::LoadFile("/nonexistent/dir/script.json");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("cannot read"), std::string::npos);
}

// ---------------------------------------------------------------- running

struct Watcher : Component {
    std::vector<std::string> seen;
    // Adds one entry per update, so the list reads as a frame-by-frame history; an empty string is
    // a frame in which ATK did nothing. A press shows as "down held " because both are true in its
    // first frame.
    void Update() override {
        auto& kit = world().Service<TouchControls>();
        std::string s;
        if (kit.GetButtonDown("ATK")) s += "down ";
        if (kit.GetButton("ATK")) s += "held ";
        if (kit.GetButtonUp("ATK")) s += "up ";
        seen.push_back(s);
    }
};

class Runner : public ::testing::Test {
protected:
    // Parses with the world's own conditions, so those a test has registered are known. The runner
    // must be installed before the first step, or the script would miss that frame.
    ScriptRunner& Start(const char* text, ScriptRunner::Actions actions = {}) {
        ScriptParseResult r = InputScript::Parse(text, &world.Service<ScriptConditions>());
        // Not an ASSERT, because those return without a value and cannot be used in a function
        // that returns one.
        EXPECT_TRUE(r.ok()) << r.error;
        runner = std::make_unique<ScriptRunner>(world, std::move(r.steps), std::move(actions));
        runner->Install();
        return *runner;
    }
    // Returns how many frames were stepped. The state is checked before each step, so none is
    // added after the end, and the limit keeps a stuck script from hanging the test.
    int RunToEnd(int limit = 1000) {
        int frames = 0;
        while (frames < limit && !runner->Finished() && !runner->Failed()) {
            world.Step();
            ++frames;
        }
        return frames;
    }
    // The runner is declared after the world it works on, so it is destroyed first.
    World world;
    Watcher& watcher = world.CreateObject("watcher").AddComponent<Watcher>();
    std::unique_ptr<ScriptRunner> runner;
};

TEST_F(Runner, PressIsATapSeenDownInOneFrame) {
    // A wait of N begun in frame f ends in frame f + N, and the next step runs in that same frame.
    // Here the first wait ends in frame 2, where ATK goes down; the tap lets go by itself in frame
    // 3, and the last wait ends in frame 5, giving five entries.
    Start(R"({"steps":[{"wait":1},{"press":"ATK"},{"wait":3}]})");
    RunToEnd();
    const std::vector<std::string> expected = {"", "down held ", "up ", "", ""};
    EXPECT_EQ(watcher.seen, expected);
}

TEST_F(Runner, HoldAndReleaseSpanFrames) {
    // The hold starts in frame 1, the wait of 2 ends in frame 3 where the release runs, and the
    // last wait ends in frame 4.
    Start(R"({"steps":[{"hold":"ATK"},{"wait":2},{"release":"ATK"},{"wait":1}]})");
    RunToEnd();
    const std::vector<std::string> expected = {"down held ", "held ", "up ", ""};
    EXPECT_EQ(watcher.seen, expected);
}

TEST_F(Runner, WaitLetsThatManyFramesPass) {
    Start(R"({"steps":[{"wait":10}]})");
    EXPECT_EQ(RunToEnd(), 11);  // the eleventh frame's input phase ends the wait
    EXPECT_TRUE(runner->Finished());
}

TEST_F(Runner, AxisAndBackReachTheKit) {
    // Axis and back take no frame of their own, so a single step runs both.
    Start(R"({"steps":[{"axis":"Horizontal","value":-1},{"back":true},{"wait":1}]})");
    world.Step();
    auto& kit = world.Service<TouchControls>();
    EXPECT_EQ(kit.GetAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(kit.BackPressed());
}

TEST_F(Runner, WaitUntilGoesOnOnceTheConditionHolds) {
    world.scenes().Register(2, "MainScene", [](World& w) { w.CreateObject("Canvas").SetName("Canvas"); });
    // The type is tested first, so get is not reached with an argument that is no integer.
    world.Service<ScriptConditions>().Register("frameAtLeast", [](World& w, const nlohmann::json& arg) {
        return arg.is_number_integer() && w.clock().frameCount >= arg.get<std::uint64_t>();
    });
    // The last wait allows one frame: the Canvas is made by the scene's own builder, so it should
    // be there as soon as the scene is.
    Start(R"({"steps":[{"waitUntil":{"frameAtLeast":5},"maxFrames":10},
                       {"waitUntil":{"scene":"MainScene"},"maxFrames":10},
                       {"waitUntil":{"object":"Canvas"},"maxFrames":1}]})");
    // Seven frames are enough for the first condition but leave the second waiting, still inside
    // its limit of 10, as no scene has been loaded.
    for (int i = 0; i < 7; ++i) world.Step();
    EXPECT_FALSE(runner->Finished());
    world.scenes().LoadScene(2);
    // One step must see both the scene and its Canvas, since conditions that already hold cost no
    // extra frame.
    world.Step();
    EXPECT_TRUE(runner->Finished()) << runner->Error();
}

TEST_F(Runner, UnmetWaitUntilFailsAfterMaxFrames) {
    LogCapture log;
    Start("{\"steps\":[\n{\"wait\":2},\n{\"waitUntil\":{\"object\":\"Nowhere\"},\"maxFrames\":5}]}");
    // The wait of 2 ends in frame 3, where the condition is first looked at; five more frames
    // without it make the script fail in frame 8.
    EXPECT_EQ(RunToEnd(), 3 + 5);
    EXPECT_TRUE(runner->Failed());
    EXPECT_NE(runner->Error().find("line 3"), std::string::npos) << runner->Error();
    EXPECT_NE(runner->Error().find("not met within 5 frames"), std::string::npos) << runner->Error();
    EXPECT_TRUE(log.Contains("not met within 5 frames"));
}

TEST_F(Runner, DebugActionsRunByNameAndUnknownOnesFail) {
    int coins = 0;
    world.Service<DebugOptions>().AddAction("Cheat", "Add coins", [&] { coins += 100; });
    // An action is found by its bare name or as group/name, so the first two steps run the same
    // one twice: 2 * 100 = 200 coins.
    Start(R"({"steps":[{"debugAction":"Add coins"},{"debugAction":"Cheat/Add coins"},{"debugAction":"Nope"}]})");
    LogCapture log;
    RunToEnd();
    EXPECT_EQ(coins, 200);
    EXPECT_TRUE(runner->Failed());
    EXPECT_NE(runner->Error().find("\"Nope\""), std::string::npos);
}

TEST_F(Runner, ClicksAndScreenshotsGoThroughTheAppsActions) {
    std::vector<std::string> calls;
    ScriptRunner::Actions actions;
    // Sets the error text even when the click succeeds. The script still goes on to the
    // screenshot, so the return value decides and the text counts only on failure.
    actions.click = [&](std::string_view path, std::string& error) {
        calls.push_back("click " + std::string(path));
        error = "covered";
        return path != "Canvas/Hidden";
    };
    actions.screenshot = [&](const std::filesystem::path& file, std::string&) {
        calls.push_back("shot " + file.string());
        return true;
    };
    Start(R"({"steps":[{"click":"Canvas/Play"},{"screenshot":"a.png"},{"click":"Canvas/Hidden"}]})",
          std::move(actions));
    LogCapture log;
    RunToEnd();
    // The refused click is in the list because it is recorded before the result is returned; the
    // paths arrive just as the script wrote them.
    const std::vector<std::string> expected = {"click Canvas/Play", "shot a.png", "click Canvas/Hidden"};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(runner->Failed());
    EXPECT_NE(runner->Error().find("covered"), std::string::npos);
}

TEST_F(Runner, WithoutActionsClicksFailClearly) {
    // Started without any actions, so the click has nothing to call and must end in an explained
    // failure.
    Start(R"({"steps":[{"click":"Canvas/Play"}]})");
    LogCapture log;
    RunToEnd();
    EXPECT_TRUE(runner->Failed());
    EXPECT_NE(runner->Error().find("no UI"), std::string::npos);
}

}  // namespace
