// A story fight played on the real executable: the developer option starts
// it, the script runs toward the opponent and strikes, and the state dump and
// the trace show the fight.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

constexpr const char* kQuickFight = R"({"steps":[
    {"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},
    {"wait":330},
    {"debugAction":"QuickFight"},
    {"waitUntil":{"scene":"Battle"},"maxFrames":120},
    {"wait":340},
    {"axis":"Horizontal","value":1},
    {"wait":40},
    {"axis":"Horizontal","value":0},
    {"press":"ATK"},{"wait":18},{"press":"ATK"},{"wait":18},{"press":"ATK"},
    {"wait":20}
]})";

// A later launch: the developer option pressed on the main menu.
constexpr const char* kTapIntoTheTutorial = R"({"steps":[
    {"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},
    {"wait":330},
    {"click":"BootCanvas/BtnPlay"},
    {"waitUntil":{"scene":"Tutorial"},"maxFrames":300}
]})";
constexpr const char* kQuickFightFromTheMenu = R"({"steps":[
    {"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},
    {"wait":330},
    {"click":"BootCanvas/BtnPlay"},
    {"waitUntil":{"object":"ViewManager/MenuView/Center/BtnPlay"},"maxFrames":600},
    {"debugAction":"QuickFight"},
    {"waitUntil":{"scene":"Battle"},"maxFrames":300},
    {"wait":30}
]})";

// The object at `path` in the dump's object tree, or null.
const nlohmann::json* FindObject(const nlohmann::json& objects, const std::string& path) {
    const nlohmann::json* level = &objects;
    const nlohmann::json* found = nullptr;
    std::istringstream parts(path);
    for (std::string name; std::getline(parts, name, '/');) {
        found = nullptr;
        if (level == nullptr || !level->is_array()) return nullptr;
        for (const nlohmann::json& object : *level) {
            if (object.value("name", "") == name) {
                found = &object;
                break;
            }
        }
        if (found == nullptr) return nullptr;
        level = found->contains("children") ? &(*found)["children"] : nullptr;
    }
    return found;
}

int RunGame(const testsupport::TempDir& dir, const std::string& script, const std::string& flags) {
    const std::string command = "cd '" + dir.path().string() + "' && '" + std::string(BRAWL_APP_PATH) +
                                "' --headless --data-dir data --device-time 2026-01-03T17:00:00 --script " + script +
                                " " + flags + " 2>> stderr.txt";
    return std::system(command.c_str());
}

}  // namespace

TEST(QuickFightRun, FromTheMainMenuTheMenuGivesWayToTheBattle) {
    testsupport::TempDir dir{"e2e-quickfight-menu"};
    std::ofstream(dir / "first.json") << kTapIntoTheTutorial;
    std::ofstream(dir / "later.json") << kQuickFightFromTheMenu;
    int status = RunGame(dir, "first.json", "");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    status = RunGame(dir, "later.json", "--developer --dump-state dump.json");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(dir / "dump.json");
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["buildIndex"], 3);
    const nlohmann::json* menu = FindObject(dump["objects"], "ViewManager/MenuView");
    ASSERT_NE(menu, nullptr) << "the menu was shown before the fight";
    EXPECT_EQ(menu->value("active", true), false) << "the menu must not stay drawn over the battle";
}

TEST(QuickFightRun, ScriptedKeysMoveThePlayerAndHurtTheOpponent) {
    testsupport::TempDir dir{"e2e-quickfight"};
    std::ofstream(dir / "script.json") << kQuickFight;
    const std::string command = "cd '" + dir.path().string() + "' && '" + std::string(BRAWL_APP_PATH) +
                                "' --headless --data-dir data --device-time 2026-01-03T17:00:00"
                                " --script script.json --dump-state dump.json --trace trace.txt 2> stderr.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(dir / "dump.json");
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["buildIndex"], 3);
    const nlohmann::json& battle = dump["battle"];
    ASSERT_TRUE(battle.is_object()) << dump.dump(1);
    ASSERT_EQ(battle["fighters"].size(), 2u);
    const nlohmann::json& player = battle["fighters"][0];
    const nlohmann::json& npc = battle["fighters"][1];
    EXPECT_EQ(player["side"], "player");
    EXPECT_LT(npc["hp"].get<int>(), npc["maxHp"].get<int>()) << npc.dump();
    EXPECT_GT(player["position"][0].get<float>(), -60.0f) << "the player ran toward the opponent";

    // The trace: one line per battle frame; the player's state went from idle to move to a combo step.
    std::ifstream traceFile(dir / "trace.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(traceFile, line);) lines.push_back(line);
    ASSERT_GT(lines.size(), 300u);
    bool moved = false;
    bool struck = false;
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        std::string frame, bar, state;
        fields >> frame >> bar >> state;
        moved = moved || state == "move";
        struck = struck || (moved && state.rfind("combo", 0) == 0);
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(struck);
}
