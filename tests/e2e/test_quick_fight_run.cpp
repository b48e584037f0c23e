// A story fight played on the real executable: the developer option starts
// it, the script runs toward the opponent and strikes, and the state dump and
// the trace show the fight.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"

namespace {

// The axis keeps its value until it is set again, so the run lasts the 40 frames between value 1
// and value 0, and the strikes begin only after it has ended. The last wait gives the third strike
// 20 frames to show before the dump.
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
// Needs a profile that has already been into the tutorial, since it waits for the menu's play
// button where the script above waits for the Tutorial scene. The fight is asked for only once
// that button exists, so there is a menu to give way.
constexpr const char* kQuickFightFromTheMenu = R"({"steps":[
    {"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},
    {"wait":330},
    {"click":"BootCanvas/BtnPlay"},
    {"waitUntil":{"object":"ViewManager/MenuView/Center/BtnPlay"},"maxFrames":600},
    {"debugAction":"QuickFight"},
    {"waitUntil":{"scene":"Battle"},"maxFrames":300},
    {"wait":30}
]})";

}  // namespace

TEST(QuickFightRun, FromTheMainMenuTheMenuGivesWayToTheBattle) {
    testsupport::AppRun app{"e2e-quickfight-menu"};
    // Both launches share one AppRun and so one data folder: this one takes the new profile into
    // the tutorial, which lets the next one reach the menu.
    const testsupport::AppResult first = app.Run("first", kTapIntoTheTutorial);
    ASSERT_TRUE(first.ok()) << first.Why();
    const testsupport::AppResult later = app.Run("later", kQuickFightFromTheMenu, "--developer");
    ASSERT_TRUE(later.ok()) << later.Why();
    const nlohmann::json& dump = later.dump;
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["buildIndex"], 3);
    const nlohmann::json* menu = testsupport::FindObject(dump, "ViewManager/MenuView");
    ASSERT_NE(menu, nullptr) << "the menu was shown before the fight";
    // A missing "active" field reads as true, so it fails the check instead of passing as hidden.
    EXPECT_EQ(menu->value("active", true), false) << "the menu must not stay drawn over the battle";
}

TEST(QuickFightRun, ScriptedKeysMoveThePlayerAndHurtTheOpponent) {
    testsupport::AppRun app{"e2e-quickfight"};
    const testsupport::AppResult run = app.Run("fight", kQuickFight, "--trace trace.txt");
    ASSERT_TRUE(run.ok()) << run.Why();
    const nlohmann::json& dump = run.dump;
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["buildIndex"], 3);
    const nlohmann::json& battle = dump["battle"];
    ASSERT_TRUE(battle.is_object()) << dump.dump(1);
    // The indexing below is unchecked, so the size has to be asserted first.
    ASSERT_EQ(battle["fighters"].size(), 2u);
    const nlohmann::json& player = battle["fighters"][0];
    const nlohmann::json& npc = battle["fighters"][1];
    EXPECT_EQ(player["side"], "player");
    EXPECT_LT(npc["hp"].get<int>(), npc["maxHp"].get<int>()) << npc.dump();
    EXPECT_GT(player["position"][0].get<float>(), -60.0f) << "the player ran toward the opponent";

    // The trace: one line per battle frame; the player's state went from idle to move to a combo step.
    const std::vector<std::string> lines = testsupport::ReadLines(app / "trace.txt");
    // After the Battle scene appears the script waits 340 + 40 + 18 + 18 + 20 = 436 frames, well
    // above this floor.
    ASSERT_GT(lines.size(), 300u);
    bool moved = false;
    bool struck = false;
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        std::string frame, bar, state;
        fields >> frame >> bar >> state;
        moved = moved || state == "move";
        // Both flags stay set once true, and a combo counts only after a move: the states combo,
        // move, idle would leave struck false. The rfind from position 0 tests for a prefix, so
        // any combo step matches.
        struck = struck || (moved && state.rfind("combo", 0) == 0);
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(struck);
}
