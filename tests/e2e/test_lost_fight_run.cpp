// A story fight lost on purpose on the real executable: the developer option
// beats the player, the revive offer comes up with game time stopped, the
// player declines it, and the dump records the lost match, the used revive
// and the hand-over to the lose popup.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"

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

nlohmann::json RunApp(testsupport::AppRun& app, const std::string& script) {
    const testsupport::AppResult run = app.Run("lost", script);
    EXPECT_TRUE(run.ok()) << run.Why();
    return run.dump;
}

}  // namespace

TEST(LostFightRun, TheDeclinedReviveEndsTheMatchAsALossAndTheDumpRecordsIt) {
    testsupport::AppRun app{"e2e-lostfight"};
    const nlohmann::json dump = RunApp(app, kLoseOnPurpose);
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
