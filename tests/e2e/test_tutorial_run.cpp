// The first-launch tutorial played on the real executable: "TAP TO PLAY",
// every step of the scripted opening done as a player would, the real fight
// played to its win, the win popup's tutorial rewards taken, and on to the
// main menu, whose guided overlay points at the heroes. The end state is
// compared with a recorded one (scene and view, the tutorial's flags and the
// keys it stores, the overlays running, the balances).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"
#include "tests/support/SourceTree.h"

namespace {

std::filesystem::path GoldenPath() {
    return (test_support::SourceTree() / "tests/e2e") / "golden" / "tutorial_end.json";
}

}  // namespace

TEST(TutorialRun, AFirstLaunchPlaysTheWholeTutorial) {
    testsupport::AppRun app{"e2e-tutorial"};
    const testsupport::AppResult run = app.Run("tutorial", testsupport::Script(testsupport::steps::PlayTutorialToMenu(true)));
    ASSERT_TRUE(run.ok()) << run.Why();
    const nlohmann::json& dump = run.dump;
    ASSERT_FALSE(dump.is_discarded());

    nlohmann::json end;
    end["scene"] = dump["scene"]["buildIndex"];
    end["view"] = dump["game"]["currentView"];
    end["tutorial"] = dump["tutorial"];
    end["balances"] = dump["game"]["balances"];
    end["battle"] = dump.contains("battle") ? dump["battle"] : nlohmann::json();
    for (const auto& key : dump["tutorial"]["overlayKeys"].items()) end["stored"][key.key()] = dump["preferences"][key.key()];
    for (const char* key : {"plova.first", "TutorialGamePlay"}) end["stored"][key] = dump["preferences"][key];

    if (std::getenv("BRAWL_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(GoldenPath()) << end.dump(2) << "\n";
        GTEST_SKIP() << "recorded " << GoldenPath();
    }
    std::ifstream goldenFile(GoldenPath());
    ASSERT_TRUE(goldenFile) << GoldenPath() << " is missing; run with BRAWL_UPDATE_GOLDEN=1 to record it";
    const nlohmann::json golden = nlohmann::json::parse(goldenFile);
    EXPECT_EQ(end, golden) << end.dump(2);
    // What the tutorial's road promises, whatever the recording says.
    EXPECT_EQ(end["scene"], 2);
    EXPECT_EQ(end["view"], 1);
    EXPECT_EQ(end["tutorial"]["isTutorial"], false);
    EXPECT_EQ(end["balances"]["coin"], 1500);
    EXPECT_EQ(end["balances"]["gem"], 10);
    EXPECT_EQ(end["stored"]["TutorialGamePlay"], 1);
}
