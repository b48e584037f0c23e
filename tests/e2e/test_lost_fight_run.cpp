// A story fight lost on purpose on the real executable: the developer option
// beats the player, the revive offer comes up with game time stopped, the
// player declines it, and the dump records the lost match, the used revive
// and the hand-over to the lose popup.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

// Frames: the boot, the battle's loading and pre-fight, then the loss. The
// give-up button shows after 3 real seconds; the end sequence takes 6 more
// (and the banner 3) in game time.
constexpr const char* kLoseOnPurpose = R"({"steps":[
    {"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},
    {"wait":330},
    {"debugAction":"QuickFight"},
    {"waitUntil":{"scene":"Battle"},"maxFrames":120},
    {"wait":340},
    {"debugAction":"LoseGame"},
    {"waitUntil":{"object":"ViewManager/PopupRevive/Content/BtnNoThank"},"maxFrames":400},
    {"click":"ViewManager/PopupRevive/Content/BtnNoThank"},
    {"wait":420}
]})";

nlohmann::json RunApp(const testsupport::TempDir& dir, const std::string& script) {
    std::ofstream(dir / "script.json") << script;
    const std::string command = "cd '" + dir.path().string() + "' && '" + std::string(BRAWL_APP_PATH) +
                                "' --headless --data-dir data --device-time 2026-01-03T17:00:00"
                                " --script script.json --dump-state dump.json 2> stderr.txt";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(dir / "dump.json");
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

TEST(LostFightRun, TheDeclinedReviveEndsTheMatchAsALossAndTheDumpRecordsIt) {
    testsupport::TempDir dir{"e2e-lostfight"};
    const nlohmann::json dump = RunApp(dir, kLoseOnPurpose);
    ASSERT_FALSE(dump.is_discarded());
    const nlohmann::json& battle = dump["battle"];
    ASSERT_TRUE(battle.is_object()) << dump.dump(1);
    EXPECT_EQ(battle["result"], "lose");
    EXPECT_EQ(battle["reviveCount"], 1);
    EXPECT_TRUE(battle["pendingWin"].is_null()) << "a loss records no pending win";
    EXPECT_EQ(battle["handOver"], "PopupLose");
    EXPECT_EQ(battle["fighters"][0]["state"], "dead");
    EXPECT_EQ(dump["timeScale"], 1.0) << "the declined offer started the game clock again";
    // The first offer ever was the free one, and it is used up.
    EXPECT_EQ(dump["preferences"]["revive.tut"], 1) << dump["preferences"].dump();
}
