// The first-launch tutorial played on the real executable: "TAP TO PLAY",
// every step of the scripted opening done as a player would, the real fight
// played to its win, the win popup's tutorial rewards taken, and on to the
// main menu (whose heroes overlay waits for the hero screen). The end state is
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

constexpr const char* kOpening = R"([
    {"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},
    {"wait":330},
    {"click":"BootCanvas/BtnPlay"},
    {"waitUntil":{"scene":"Tutorial"},"maxFrames":300},
    {"waitUntil":{"tutorialStep":0},"maxFrames":1500},
    {"screenshot":"tutorial_move.png"},
    {"axis":"Horizontal","value":1},
    {"waitUntil":{"tutorialStep":1},"maxFrames":600},
    {"axis":"Horizontal","value":0},
    {"press":"ATK"},{"wait":15},{"press":"ATK"},{"wait":15},{"press":"ATK"},
    {"waitUntil":{"tutorialStep":2},"maxFrames":300},
    {"hold":"BLOCK"},
    {"waitUntil":{"tutorialStep":3},"maxFrames":900},
    {"release":"BLOCK"},
    {"press":"KI"},{"wait":10},
    {"hold":"CHARGE"},
    {"waitUntil":{"tutorialStep":4},"maxFrames":900},
    {"release":"CHARGE"},
    {"press":"TELEPORT"},
    {"waitUntil":{"tutorialStep":5},"maxFrames":300},
    {"hold":"CHARGE"},
    {"waitUntil":{"tutorialStep":6},"maxFrames":300},
    {"release":"CHARGE"},
    {"press":"WAVO"},
    {"waitUntil":{"tutorialStep":7},"maxFrames":600},
    {"press":"ULTRA"},
    {"waitUntil":{"tutorialStep":8},"maxFrames":600},
    {"wait":360}
])";

constexpr const char* kWin = "ViewManager/PopupWin/";

using testsupport::steps::Click;
using testsupport::steps::Wait;
using testsupport::steps::WaitFor;

// The real fight: walk at the opponent and strike, with the skills now and then,
// until the fight's result hands over to the win popup; then its rewards
// without the video, the revealed card, and next, which leads to the main
// menu after the tutorial.
nlohmann::json Steps() {
    nlohmann::json steps = nlohmann::json::parse(kOpening);
    for (int i = 0; i < 150; ++i) {
        steps.push_back(testsupport::steps::Press("ATK"));
        steps.push_back(Wait(9));
        if (i % 25 == 24) {
            steps.push_back(testsupport::steps::Press("WAVO"));
            steps.push_back(Wait(5));
        }
    }
    for (const nlohmann::json& step :
         {WaitFor(std::string(kWin) + "Buttons/Choice/BtnNoThanks", 1200), Wait(60),
          Click(std::string(kWin) + "Buttons/Choice/BtnNoThanks")})
        steps.push_back(step);
    // The tutorial win's card is revealed; a tap closes it once it has opened.
    testsupport::steps::Append(steps, testsupport::steps::CloseCardReveal());
    for (const nlohmann::json& step :
         {WaitFor(std::string(kWin) + "Buttons/End/BtnNext", 1500), Wait(30),
          Click(std::string(kWin) + "Buttons/End/BtnNext"),
          testsupport::steps::WaitForScene("MainScene", 900),
          WaitFor("ViewManager/MenuView/Center/BtnPlay", 900), Wait(60),
          testsupport::steps::Screenshot("tutorial_menu.png")})
        steps.push_back(step);
    return steps;
}

std::filesystem::path GoldenPath() {
    return (test_support::SourceTree() / "tests/e2e") / "golden" / "tutorial_end.json";
}

}  // namespace

TEST(TutorialRun, AFirstLaunchPlaysTheWholeTutorial) {
    testsupport::AppRun app{"e2e-tutorial"};
    const testsupport::AppResult run = app.Run("tutorial", testsupport::Script(Steps()));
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
