// The two routes out of the boot screen, played on the real executable: a
// first launch goes into the tutorial scene, the next launch on the same data
// folder into the main menu. The device time is fixed so both runs replay.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

constexpr const char* kTapToPlay = R"({"steps":[
    {"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},
    {"wait":330},
    {"click":"BootCanvas/BtnPlay"},
    {"waitUntil":{"scene":"%SCENE%"},"maxFrames":300},
    {"wait":60}
]})";

class BootRoutes : public ::testing::Test {
protected:
    testsupport::TempDir dir{"e2e-boot"};

    nlohmann::json Play(const std::string& scene) {
        std::string script = kTapToPlay;
        script.replace(script.find("%SCENE%"), 7, scene);
        std::ofstream(dir / "script.json") << script;
        const std::string command = "cd '" + dir.path().string() + "' && '" + std::string(BRAWL_APP_PATH) +
                                    "' --headless --data-dir data --device-time 2026-01-03T17:00:00"
                                    " --script script.json --dump-state dump.json 2> stderr.txt";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run failed for " << scene;
        std::ifstream in(dir / "dump.json");
        return nlohmann::json::parse(in, nullptr, false);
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
    EXPECT_TRUE(second["preferences"].contains("currentUser"));
}
