// The main road of the story on the real executable, by clicks and presses
// alone. A first launch taps into the tutorial and quits; the next launch on
// the same data folder reaches the main menu, presses play, picks chapter 1's
// first level (its guided overlay lifts the node above the dim), confirms the
// booster dialog, fights with scripted strikes and wins. The win popup pays
// level 0's coins, its multiplier video doubles them, the stars fly into the
// star chest, and home leads back to the menu. Then play again shows the
// level map with the next level open, and the back key twice returns to the
// main menu. The dump holds what the rules say that road must leave.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"

namespace {

using nlohmann::json;

constexpr const char* kMenuPlay = "ViewManager/MenuView/Center/BtnPlay";
constexpr const char* kCard0 = "ViewManager/SelectMapView/Cards/Viewport/Content/Card0";
constexpr const char* kWin = "ViewManager/PopupWin/";

using testsupport::steps::Back;
using testsupport::steps::Click;
using testsupport::steps::Wait;
using testsupport::steps::WaitFor;
using testsupport::steps::WaitForScene;

std::string FirstLaunch() {
    json steps = testsupport::steps::TapToPlay();
    steps.push_back(WaitForScene("Tutorial", 300));
    return testsupport::Script(steps);
}

std::string TheRoad() {
    json steps = testsupport::steps::TapToPlay();
    steps.push_back(WaitFor(kMenuPlay, 600));
    // The first visit of the day: the calendar takes the day's gift.
    testsupport::steps::Append(steps, testsupport::steps::TakeDailyGift());
    for (const json& step : {Wait(30), Click(kMenuPlay), WaitFor(kCard0, 400), Wait(30),
                             Click(kCard0),
                             WaitFor("ViewManager/SelectLevelView/MapHolder/Map1/Tutorial/0_34", 400), Wait(30),
                             Click("ViewManager/SelectLevelView/MapHolder/Map1/Tutorial/0_34"),
                             WaitFor("DialogManager/BoosterDialog/Content/BtnPlay", 60),
                             Click("DialogManager/BoosterDialog/Content/BtnPlay")})
        steps.push_back(step);
    steps.push_back(WaitForScene("Battle", 900));
    // The fight: walk in and strike in rhythm until the popup can come.
    steps.push_back(Wait(300));
    steps.push_back(testsupport::steps::Axis("Horizontal", 1));
    for (int i = 0; i < 150; ++i) {
        steps.push_back(testsupport::steps::Press("ATK"));
        steps.push_back(Wait(5));
    }
    steps.push_back(testsupport::steps::Axis("Horizontal", 0));
    for (const json& step :
         {WaitFor(std::string(kWin) + "Buttons/Choice/BtnX2", 1200), Wait(60),
          Click(std::string(kWin) + "Buttons/Choice/BtnX2")})  // the stand-in's video plays to its end
        steps.push_back(step);
    // The first win's card, doubled by the video, is revealed; a tap closes it once it has opened.
    testsupport::steps::Append(steps, testsupport::steps::CloseCardReveal(1500));
    for (const json& step :
         {WaitFor(std::string(kWin) + "Buttons/End/BtnHome", 1500), Wait(30),
          Click(std::string(kWin) + "Buttons/End/BtnHome"), WaitFor(kMenuPlay, 1500), Wait(30),
          // A hero can grow now: the heroes' overlay shows, and the back key puts it away;
          // the walk-in also brings the run's first sale offer, put away the same way.
          Back(), Wait(20), Back(), Wait(20), Click(kMenuPlay),
          WaitFor(kCard0, 400), Wait(30), Click(kCard0),
          WaitFor("ViewManager/SelectLevelView/MapHolder/Map1/Levels/1_0", 400), Wait(30),
          Back(), WaitFor(kCard0, 400), Wait(30), Back(), WaitFor(kMenuPlay, 400),
          Wait(30)})
        steps.push_back(step);
    return testsupport::Script(steps);
}

json Launch(testsupport::AppRun& app, const std::string& script, const char* name) {
    const testsupport::AppResult run = app.Run(name, script, "--frames 20000");
    EXPECT_TRUE(run.ok()) << run.Why();
    return run.dump;
}

}  // namespace

TEST(StoryWinRun, ALaterLaunchWinsTheFirstLevelTakesTheRewardsAndComesBackToTheMenu) {
    testsupport::AppRun app{"e2e-storywin"};
    ASSERT_FALSE(Launch(app, FirstLaunch(), "first").is_discarded());
    const json dump = Launch(app, TheRoad(), "road");
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["buildIndex"], 2);
    EXPECT_EQ(dump["game"]["currentView"], 1) << "the back key led to the main menu";

    // Level 0 of chapter 0 pays the base 1500 coins; the watched video pays them once more.
    EXPECT_EQ(dump["game"]["balances"]["coin"], 3000);
    EXPECT_EQ(dump["game"]["balances"]["gem"], 0) << "level 0 is no boss level";
    const json& prefs = dump["preferences"];
    EXPECT_EQ(prefs["life"], 145) << "the easy fight cost 5 of the 150";
    int fragments = 0;
    for (const auto& [key, value] : prefs.items())
        if (key.rfind("hero_", 0) == 0 && value.is_number_integer()) fragments += value.get<int>();
    EXPECT_EQ(fragments, 4) << "the first win's 2 fragments, doubled by the video";
    // The reveal showed that card, doubled, and credited nothing of its own.
    const json& reveal = dump["convert"]["reveal"];
    EXPECT_EQ(reveal["value"], 4) << dump["convert"].dump();
    EXPECT_EQ(reveal["paidBefore"], true);
    EXPECT_EQ(reveal["credited"], 0);
    EXPECT_EQ(reveal["opened"], true);
    EXPECT_EQ(reveal["shown"], false) << "tapped closed";

    // A short fight at full health: all three stars, counted toward the chest and saved.
    for (int star = 0; star < 3; ++star)
        EXPECT_EQ(prefs["campaign.star.level.0.dif.0.map0.st" + std::to_string(star)], 1) << "star " << star;
    EXPECT_EQ(prefs["campaign.starreward"], 3);
    EXPECT_EQ(prefs["campaign.complete.level.0.dif.0.map0"], 1);
    EXPECT_EQ(prefs["storymode.level.1.dif.0.map0"], 1) << "the next level is open";
    EXPECT_EQ(prefs["campaign.target.level"], 1);
    EXPECT_EQ(prefs.value("cache.win.level", std::string()), "") << "the popup cleared the pending win";
    EXPECT_EQ(prefs["popupwin.counter"], 1);

    const json& requests = dump["ads"]["requests"];
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0]["placement"], "X2_Win");
    EXPECT_EQ(requests[0]["outcome"], "completed");
}
