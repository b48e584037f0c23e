// A hero's evolution on the real executable: a later launch reaches the main
// menu, the developer options give the fighting hero the price of its next
// rank-up and open the forms dialog (its next button pressed with Enter, the
// dialog closed with the back key), then the rank-up dialog, whose evolve
// button Enter presses. The celebration ignores the back key until its
// effect ends and then closes with it. The dump shows the new form stored
// and the price charged once.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* kFirstLaunch = R"({"steps":[
    {"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},
    {"wait":330},
    {"click":"BootCanvas/BtnPlay"},
    {"waitUntil":{"scene":"Tutorial"},"maxFrames":300},
    {"wait":10}
]})";

constexpr const char* kToTheMenu = R"({"steps":[
    {"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},
    {"wait":330},
    {"click":"BootCanvas/BtnPlay"},
    {"waitUntil":{"object":"ViewManager/MenuView/Center/BtnPlay"},"maxFrames":400},)";
constexpr const char* kEvolve = R"(
    {"wait":30},
    {"debugAction":"GiveRankupCost"},
    {"debugAction":"OpenForms"},
    {"waitUntil":{"object":"DialogManager/InforRankDialog/Content/BtnNext"},"maxFrames":60},
    {"wait":10},
    {"press":"SUBMIT"},
    {"waitUntil":{"object":"DialogManager/InforRankDialog/Content/BtnPrev"},"maxFrames":30},
    {"wait":40},
    {"back":true},
    {"wait":10},
    {"debugAction":"OpenRankup"},
    {"waitUntil":{"object":"DialogManager/PopupRankup/Content/BtnRankup"},"maxFrames":60},
    {"wait":10},
    {"press":"SUBMIT"},
    {"waitUntil":{"object":"DialogManager/PopupUnlock/Content/Char"},"maxFrames":30},
    {"wait":5},
    {"back":true},
    {"wait":5},
    {"waitUntil":{"object":"DialogManager/PopupUnlock/Content/BtnBack"},"maxFrames":300},
    {"wait":10}
]})";

// The first launch of the day takes the day's gift at the menu; a later one
// puts the sale offer away.
std::string Evolve(bool firstOfDay) {
    std::string menu;
    const nlohmann::json steps =
        firstOfDay ? testsupport::steps::TakeDailyGift() : testsupport::steps::PutAwaySaleOffer();
    for (const nlohmann::json& step : steps) menu += step.dump() + ",";
    return std::string(kToTheMenu) + menu + kEvolve;
}

class HeroGrowthRun : public ::testing::Test {
protected:
    testsupport::TempDir dir{"e2e-herogrowth"};

    nlohmann::json Run(const std::string& script, const char* name) {
        std::ofstream(dir / "script.json") << script;
        const std::string command = "cd '" + dir.path().string() + "' && '" + std::string(BRAWL_APP_PATH) +
                                    "' --headless --data-dir data --device-time 2026-01-03T17:00:00 --frames 20000"
                                    " --script script.json --dump-state " + name + " 2> stderr.txt";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run failed: " << StdErr();
        std::ifstream in(dir / name);
        return nlohmann::json::parse(in, nullptr, false);
    }
    std::string StdErr() {
        std::ifstream in(dir / "stderr.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(HeroGrowthRun, TheFightingHeroEvolvesOnceForItsGemsAndStones) {
    ASSERT_FALSE(Run(kFirstLaunch, "first.json").is_discarded());
    // Before the celebration closes: the evolve is already stored and paid.
    const std::string open = Evolve(true);
    const nlohmann::json during = Run(open, "during.json");
    ASSERT_FALSE(during.is_discarded()) << StdErr();
    const nlohmann::json& heroes = during["heroes"];
    EXPECT_EQ(heroes["player"], 0);
    EXPECT_EQ(heroes["heroes"][0]["rankUps"], 1);
    EXPECT_EQ(heroes["heroes"][0]["rank"], "C");
    EXPECT_EQ(during["game"]["balances"]["gem"], 0) << "200 gems given, 200 charged";
    EXPECT_EQ(heroes["stones"][0], 0) << "10 stones given, 10 charged";
    EXPECT_EQ(heroes["unlockPopup"]["isRankup"], true) << "the back key did not close it during the effect";
    EXPECT_EQ(heroes["unlockPopup"]["canClose"], true);
    EXPECT_EQ(during["preferences"]["hero.kairo..rankuped"], 1);
    EXPECT_EQ(during["game"]["dialogs"], nlohmann::json::array({32})) << "only the celebration: the forms dialog closed";

    // The next launch: the back key closes the celebration; nothing is given or charged again.
    const std::string later = Evolve(false);
    const std::string closeIt = later.substr(0, later.rfind(']')) + R"(,{"back":true},{"wait":10}]})";
    const nlohmann::json after = Run(closeIt, "after.json");
    ASSERT_FALSE(after.is_discarded()) << StdErr();
    EXPECT_FALSE(after["heroes"].contains("unlockPopup"));
    EXPECT_TRUE(after["game"]["dialogs"].empty());
    EXPECT_EQ(after["heroes"]["heroes"][0]["rankUps"], 2) << "a second evolve, paid by a second gift";
    EXPECT_EQ(after["game"]["balances"]["gem"], 0);
}

}  // namespace
