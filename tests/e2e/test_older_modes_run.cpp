// The older mode screens on the real executable, by clicks and presses: the
// arcade picker opened from the title screen by its developer option (no
// menu leads there), a difficulty chosen on its panel, the fight through the
// booster dialog and the pre-fight screen, won, the end-of-match view with
// its coins, and Enter on its continue button back to the picker.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"

namespace {

using namespace testsupport::steps;

constexpr const char* kPicker = "ViewManager/ArcadeView";
constexpr const char* kResult = "ViewManager/RewardView";

nlohmann::json LiveScreen(const char* view, int maxFrames) {
    return {{"waitUntil", {{"liveScreen", view}}}, {"maxFrames", maxFrames}};
}

nlohmann::json ToTheResult() {
    nlohmann::json s = BootReady();
    Append(s, DebugAction("OpenArcadePicker"));
    Append(s, LiveScreen("ArcadeView", 900));
    Append(s, Click(std::string(kPicker) + "/Bottom/BtnDifficult"));
    Append(s, WaitFor(std::string(kPicker) + "/Difficulties/Panel/BtnMedium", 30));
    Append(s, Click(std::string(kPicker) + "/Difficulties/Panel/BtnMedium"));
    Append(s, Wait(5));
    Append(s, Click(std::string(kPicker) + "/Bottom/BtnFight"));
    Append(s, WaitFor("DialogManager/BoosterDialog/Content/BtnPlay", 60));
    Append(s, Wait(30));
    Append(s, Click("DialogManager/BoosterDialog/Content/BtnPlay"));
    Append(s, WaitForScene("Battle", 900));
    Append(s, Wait(340));
    Append(s, DebugAction("WinGame"));
    Append(s, LiveScreen("RewardView", 1200));
    // The first win of a profile asks for a rating; declined, then thanked.
    Append(s, WaitFor("DialogManager/RatingDialog/Content/BtnNo", 60));
    Append(s, Wait(20));
    Append(s, Click("DialogManager/RatingDialog/Content/BtnNo"));
    Append(s, WaitFor("DialogManager/MessageDialog/Content/BtnOk", 60));
    Append(s, Wait(20));
    Append(s, Click("DialogManager/MessageDialog/Content/BtnOk"));
    Append(s, Wait(30));
    return s;
}

}  // namespace

TEST(OlderModesRun, APickerLeadsIntoAFightAndItsResultBackToThePicker) {
    testsupport::AppRun app{"e2e-older-modes"};
    // One run stops on the result, one goes on through it (a new profile each).
    testsupport::RunOptions first;
    first.name = "result";
    first.script = testsupport::Script(ToTheResult());
    first.flags = "--frames 6000";
    first.env = "BRAWL_LOG=info";
    const testsupport::AppResult atResult = app.Run(first);
    ASSERT_TRUE(atResult.ok()) << atResult.Why();
    const nlohmann::json& m = atResult.dump["modes"];
    ASSERT_TRUE(m.is_object()) << atResult.dump.dump(1);
    EXPECT_EQ(m["mode"], "ARCADE");
    EXPECT_EQ(m["difficulty"], "MEDIUM");
    EXPECT_EQ(m["hero"], 0);
    ASSERT_TRUE(m["view"].is_object());
    EXPECT_EQ(m["view"]["name"], "RewardView");
    EXPECT_EQ(m["view"]["win"], true);
    EXPECT_EQ(m["view"]["reward"], 1500) << "the arcade's medium reward";
    EXPECT_EQ(m["view"]["paid"], 1500);
    EXPECT_EQ(atResult.dump["battle"]["handOver"], "RewardView");
    EXPECT_EQ(atResult.dump["game"]["balances"]["coin"], 1500) << "credited as the result shows";
    EXPECT_NE(atResult.log.find("[Modes] arcade picker: hero 0, MEDIUM"), std::string::npos) << atResult.log;

    testsupport::AppRun again{"e2e-older-modes-back"};
    nlohmann::json s = ToTheResult();
    Append(s, Press("SUBMIT"));  // Enter on the highlighted way out: continue
    Append(s, WaitForScene("MainScene", 900));
    Append(s, LiveScreen("ArcadeView", 900));
    Append(s, Wait(10));
    const testsupport::AppResult back = again.Run("back", testsupport::Script(s), "--frames 8000");
    ASSERT_TRUE(back.ok()) << back.Why();
    const nlohmann::json& b = back.dump["modes"];
    ASSERT_TRUE(b["view"].is_object()) << back.dump.dump(1);
    EXPECT_EQ(b["view"]["name"], "ArcadeView");
    EXPECT_EQ(b["view"]["difficulty"], "MEDIUM") << "the picker keeps the difficulty played";
    EXPECT_EQ(back.dump["game"]["balances"]["coin"], 1500) << "leaving paid nothing more";
    EXPECT_EQ(back.dump["scene"]["buildIndex"], 2);
}
