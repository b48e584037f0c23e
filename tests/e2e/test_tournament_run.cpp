// The tournament on the real executable, by clicks: the bracket opened from
// the title screen by the developer option, the first round played through
// the booster dialog and the pre-fight screen and won, its coins taken in
// the round's popup, and the bracket moved on; then, in a second launch on
// the same data, the quarter-final played and lost, and the bracket played
// out to its end.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"

namespace {

constexpr const char* kView = "ViewManager/TournamentView";

// From the title screen to the bracket; the help panel shows on the first opening only.
std::string OpenBracket(bool firstTime) {
    std::string steps = R"({"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},
        {"wait":330},
        {"debugAction":"OpenTournament"},
        {"waitUntil":{"object":"ViewManager/TournamentView/Side/BtnPlay"},"maxFrames":600},
        {"wait":40},)";
    if (firstTime) steps += R"({"click":"ViewManager/TournamentView/Help/Panel/BtnClose"},{"wait":5},)";
    return steps;
}

// Play, the booster dialog's fight button, the pre-fight screen, the battle.
constexpr const char* kIntoTheFight = R"(
    {"click":"ViewManager/TournamentView/Side/BtnPlay"},
    {"waitUntil":{"object":"DialogManager/BoosterDialog/Content/BtnPlay"},"maxFrames":60},
    {"wait":30},
    {"click":"DialogManager/BoosterDialog/Content/BtnPlay"},
    {"waitUntil":{"object":"ViewManager/PrepareFightView"},"maxFrames":120},
    {"waitUntil":{"scene":"Battle"},"maxFrames":600},
    {"wait":340},)";

// The fight won: the round's popup, its "no thanks", and back to the bracket.
constexpr const char* kWin = R"(
    {"debugAction":"WinGame"},
    {"waitUntil":{"object":"DialogManager/PopupWinTournament/Content/Buttons/BtnNoThanks"},"maxFrames":900},
    {"wait":10},
    {"click":"DialogManager/PopupWinTournament/Content/Buttons/BtnNoThanks"},
    {"waitUntil":{"scene":"MainScene"},"maxFrames":600},
    {"waitUntil":{"object":"ViewManager/TournamentView/Side/BtnPlay"},"maxFrames":600},
    {"wait":60}
)";

// The fight lost: the revive offer declined, then straight back to the bracket.
constexpr const char* kLose = R"(
    {"debugAction":"LoseGame"},
    {"waitUntil":{"object":"ViewManager/PopupRevive/Content/BtnNoThank"},"maxFrames":400},
    {"click":"ViewManager/PopupRevive/Content/BtnNoThank"},
    {"waitUntil":{"scene":"MainScene"},"maxFrames":1200},
    {"waitUntil":{"object":"ViewManager/TournamentView/Side/BtnRestart"},"maxFrames":600},
    {"wait":60}
)";

// A slot of the dump without its winner's mark.
std::string Who(const nlohmann::json& slot) {
    std::string s = slot.get<std::string>();
    if (!s.empty() && s.back() == '*') s.pop_back();
    return s;
}

class TournamentRun : public ::testing::Test {
protected:
    testsupport::AppRun app{"e2e-tournament"};

    nlohmann::json Play(const std::string& script, const std::string& name) {
        const testsupport::AppResult run = app.Run(name, script, "--frames 6000");
        EXPECT_TRUE(run.ok()) << "the run " << name << " failed: " << run.Why();
        return run.dump;
    }
};

}  // namespace

TEST_F(TournamentRun, ARoundWonMovesTheBracketOnAndARoundLostEndsIt) {
    const nlohmann::json won = Play("{\"steps\":[" + OpenBracket(true) + kIntoTheFight + kWin + "]}", "won");
    ASSERT_FALSE(won.is_discarded());
    const nlohmann::json& t = won["tournament"];
    ASSERT_TRUE(t.is_object()) << won.dump(1);
    EXPECT_EQ(won["scene"]["buildIndex"], 2) << "back in the main scene";
    EXPECT_EQ(won["game"]["currentView"], 19) << "on the bracket";
    EXPECT_EQ(t["roundCurrent"], 1);
    ASSERT_EQ(t["rounds"].size(), 4u);
    EXPECT_EQ(t["rounds"][0]["slots"][0], "P*") << "the player won the round of 16";
    EXPECT_TRUE(t["rounds"][1]["unlock"]);
    EXPECT_EQ(t["rounds"][1]["slots"][0], "P") << "and leads the quarter-final";
    EXPECT_FALSE(t["rounds"][2]["unlock"]);
    ASSERT_TRUE(t["view"].is_object());
    EXPECT_EQ(t["view"]["round"], "Quarter-final");
    EXPECT_TRUE(t["view"]["play"]);
    EXPECT_FALSE(t["view"]["restart"]);
    EXPECT_EQ(t["view"]["backFromFight"], 1);
    EXPECT_EQ(won["game"]["balances"]["coin"], 1000) << "the round of 16 pays 1000 coins on a new profile";
    EXPECT_EQ(won["preferences"]["life"], 130) << "the round cost 20 of the first 150";
    const int coinsAfterWin = won["game"]["balances"]["coin"];

    // A second launch on the same data: the bracket is still there.
    const nlohmann::json lost = Play("{\"steps\":[" + OpenBracket(false) + kIntoTheFight + kLose + "]}", "lost");
    ASSERT_FALSE(lost.is_discarded());
    const nlohmann::json& l = lost["tournament"];
    ASSERT_TRUE(l.is_object()) << lost.dump(1);
    EXPECT_EQ(l["rounds"][0], t["rounds"][0]) << "the round of 16 as it was won";
    EXPECT_EQ(Who(l["rounds"][1]["slots"][1]), Who(t["rounds"][1]["slots"][1])) << "the same quarter-final opponent";
    EXPECT_EQ(std::to_string(lost["game"]["npc"].get<int>()), Who(t["rounds"][1]["slots"][1]))
        << "the player fought the quarter-final opponent";
    EXPECT_EQ(l["roundCurrent"], 5) << "lost";
    EXPECT_EQ(l["rounds"][1]["slots"][0], "P") << "the player stays in the round lost, without a win";
    EXPECT_EQ(l["rounds"][2]["slots"][0].get<std::string>().find('P'), std::string::npos);
    EXPECT_TRUE(l["rounds"][3]["unlock"]) << "the rest of the bracket is played out";
    ASSERT_TRUE(l["view"].is_object());
    EXPECT_EQ(l["view"]["round"], "YOU LOSE");
    EXPECT_FALSE(l["view"]["play"]);
    EXPECT_TRUE(l["view"]["restart"]);
    EXPECT_FALSE(l["view"]["chest"]);
    EXPECT_EQ(l["view"]["backFromFight"], 0) << "opened with the lost match's parameters";
    EXPECT_EQ(lost["game"]["balances"]["coin"], coinsAfterWin) << "a lost round pays nothing";
    EXPECT_EQ(lost["preferences"]["life"], 110);
}

namespace {

// A new player's first bracket, drawn by opening the tournament once.
nlohmann::json FirstBracket(bool window, const std::string& label) {
    testsupport::AppRun player{label};
    testsupport::RunOptions options;
    options.name = "bracket";
    options.script = "{\"steps\":[" + OpenBracket(true) + R"({"wait":1}]})";
    options.flags = "--developer --frames 3000";
    options.headless = !window;
    if (window) options.env = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";
    const testsupport::AppResult run = player.Run(options);
    EXPECT_TRUE(run.ok()) << run.Why();
    if (run.dump.is_discarded() || !run.dump.contains("tournament")) return nlohmann::json();
    return run.dump["tournament"]["rounds"][0]["slots"];
}

}  // namespace

// Every new player meets their own bracket: two window launches without
// --seed draw two different ones, while runs without a window (the tests',
// the tools') keep their fixed seed and draw the same one each time.
TEST(TournamentBrackets, TwoWindowLaunchesWithoutASeedDrawDifferentBrackets) {
    const nlohmann::json first = FirstBracket(true, "e2e-bracket-window-1");
    const nlohmann::json second = FirstBracket(true, "e2e-bracket-window-2");
    ASSERT_TRUE(first.is_array());
    ASSERT_TRUE(second.is_array());
    ASSERT_EQ(first.size(), 16u);
    ASSERT_EQ(second.size(), 16u);
    EXPECT_EQ(first[0], "P");
    EXPECT_EQ(second[0], "P");
    EXPECT_NE(first, second) << "both players drew " << first.dump();

    const nlohmann::json headlessFirst = FirstBracket(false, "e2e-bracket-headless-1");
    const nlohmann::json headlessSecond = FirstBracket(false, "e2e-bracket-headless-2");
    ASSERT_TRUE(headlessFirst.is_array());
    EXPECT_EQ(headlessFirst, headlessSecond);
}
