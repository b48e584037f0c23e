// The two routes out of the boot screen, played on the real executable: a
// first launch goes into the tutorial scene, the next launch on the same data
// folder into the main menu. The device time is fixed so both runs replay.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"

namespace {

namespace steps = testsupport::steps;

class BootRoutes : public ::testing::Test {
protected:
    testsupport::AppRun app{"e2e-boot"};

    nlohmann::json Play(const std::string& scene) {
        nlohmann::json script = steps::TapToPlay();
        steps::Append(script, nlohmann::json::array({steps::WaitForScene(scene, 300), steps::Wait(60)}));
        const testsupport::AppResult run = app.Run(scene, testsupport::Script(script));
        EXPECT_TRUE(run.ok()) << "the run failed for " << scene << ": " << run.Why();
        return run.dump;
    }
};

}  // namespace

TEST_F(BootRoutes, FirstLaunchGoesToTheTutorialThenTheMenu) {
    const nlohmann::json first = Play("Tutorial");
    ASSERT_FALSE(first.is_discarded());
    EXPECT_EQ(first["scene"]["buildIndex"], 4);
    EXPECT_EQ(first["game"]["npc"], 34);
    EXPECT_EQ(first["game"]["player"], 0);
    EXPECT_EQ(first["preferences"]["plova.first"], 1);

    const nlohmann::json second = Play("MainScene");
    ASSERT_FALSE(second.is_discarded());
    EXPECT_EQ(second["scene"]["buildIndex"], 2);
    EXPECT_EQ(second["game"]["currentView"], 1);  // the main menu
    EXPECT_EQ(second["game"]["balances"]["coin"], 0);
    // The menu's first visit of the day opened the calendar, which took day 1's chest key.
    EXPECT_EQ(second["game"]["balances"]["common_key"], 1);
    EXPECT_TRUE(second["preferences"].contains("currentUser"));
}
