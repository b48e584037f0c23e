// A story fight lost on the real executable, the way a player gets there: a
// later launch reaches the main menu, its play button opens the chapters,
// chapter 0 level 0 passes the booster dialog (which charges the energy) and
// the pre-fight screen, the fight is lost on purpose, the revive is declined,
// and the lose popup comes up. From there one run goes home and one replays.
// The dumps are checked against the defeat's rules: nothing paid, no star,
// the story progress and the selection unchanged, only the booster's energy spent.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"

namespace {

using nlohmann::json;
using testsupport::steps::Append;
using testsupport::steps::Click;
using testsupport::steps::Wait;
using testsupport::steps::WaitFor;
using testsupport::steps::WaitForScene;

// The later launch, to the lose popup. On the first visit to the level map
// its campaign tutorial lifts the first level's node out of the map's levels.
// The give-up button shows after 3 real seconds; the end sequence takes 6
// more in game time.
json ToTheLosePopup() {
    const std::string card = "ViewManager/SelectMapView/Cards/Viewport/Content/Card0";
    const std::string node = "ViewManager/SelectLevelView/MapHolder/Map1/Tutorial/0_34";
    const std::string booster = "DialogManager/BoosterDialog/Content/BtnPlay";
    json s = testsupport::steps::TapToPlay();
    const std::string play = "ViewManager/MenuView/Center/BtnPlay";
    Append(s, {WaitFor(play, 400), Wait(30), Click(play), WaitFor(card, 400), Wait(30), Click(card), WaitFor(node, 200), Wait(30), Click(node),
               WaitFor(booster, 60), Click(booster), WaitForScene("Battle", 600), Wait(340),
               testsupport::steps::DebugAction("LoseGame"), WaitFor("ViewManager/PopupRevive/Content/BtnNoThank", 400),
               Click("ViewManager/PopupRevive/Content/BtnNoThank"),
               WaitFor("ViewManager/PopupLose/Content/Buttons/BtnHome", 900), Wait(30)});
    return s;
}

std::string Script(const json& tail) {
    json s = ToTheLosePopup();
    Append(s, tail);
    return testsupport::Script(s);
}

class LosePopupRun : public ::testing::Test {
protected:
    testsupport::AppRun app{"e2e-losepopup"};
    testsupport::AppResult last;

    json Run(const std::string& script, const char* name) {
        last = app.Run(name, script, "--frames 20000");
        EXPECT_TRUE(last.ok()) << "the run failed: " << StdErr();
        return last.dump;
    }
    std::string StdErr() const { return last.log; }
    // The analytics events of that name the run sent (one JSON object a line).
    std::vector<nlohmann::json> Events(const std::string& name) {
        std::vector<nlohmann::json> found;
        for (const std::string& line : testsupport::ReadLines(app.dataDir() / "analytics.jsonl")) {
            const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
            if (!event.is_discarded() && event.value("name", "") == name) found.push_back(event);
        }
        return found;
    }

    // What a defeat leaves behind, whichever way the player then takes.
    static void CheckTheDefeat(const nlohmann::json& dump) {
        const nlohmann::json& prefs = dump["preferences"];
        EXPECT_EQ(dump["game"]["balances"]["coin"], 0) << "a defeat pays nothing";
        EXPECT_EQ(dump["game"]["balances"]["gem"], 0);
        EXPECT_EQ(prefs["popuplose.counter"], 1) << "the first defeat is counted and brings no offer";
        for (const auto& [key, value] : prefs.items()) {
            EXPECT_NE(key.rfind("campaign.star.level.", 0), 0u) << "no star is recorded: " << key;
            EXPECT_NE(key.rfind("campaign.complete.", 0), 0u) << "no level is completed: " << key;
        }
        EXPECT_EQ(prefs.value("campaign.target.level", 0), 0) << "the story target has not moved";
        EXPECT_EQ(prefs.value("campaign.target.map", 0), 0);
        EXPECT_EQ(prefs.value("campaign.starreward", 0), 0);
        EXPECT_FALSE(prefs.contains("cache.win.level")) << "a loss records no pending win";
        // The story has not moved: level 0 of chapter 0 is open and is still the selection.
        EXPECT_EQ(prefs["storymode.level.0.dif.0.map0"], 1);
        EXPECT_FALSE(prefs.contains("storymode.level.1.dif.0.map0"));
    }
};

}  // namespace

TEST_F(LosePopupRun, TheLosePopupLeadsHomeAndTheDefeatCostsOnlyTheEnergy) {
    ASSERT_FALSE(Run(testsupport::Script(testsupport::steps::TapIntoTutorial()), "first").is_discarded());
    const nlohmann::json home = Run(Script({Click("ViewManager/PopupLose/Content/Buttons/BtnHome"),
                                            WaitForScene("MainScene", 900),
                                            WaitFor("ViewManager/MenuView/Center/BtnPlay", 400), Wait(30)}),
                                    "home");
    ASSERT_FALSE(home.is_discarded()) << StdErr();
    EXPECT_EQ(home["scene"]["buildIndex"], 2);
    EXPECT_EQ(home["game"]["currentView"], 1) << "home is the main menu";
    EXPECT_EQ(home["preferences"]["life"], 145) << "only the booster dialog's 5 of the easy track";
    CheckTheDefeat(home);
    const std::vector<nlohmann::json> winrate = Events("winrate");
    ASSERT_EQ(winrate.size(), 1u) << "the lose popup reports the defeat once";
    EXPECT_EQ(winrate[0]["params"]["status"], "lose");
    EXPECT_EQ(winrate[0]["params"]["level"], "0") << "chapter 0 level 0";
}

TEST_F(LosePopupRun, TheReplayPassesTheBoosterDialogAndFightsTheSameLevel) {
    ASSERT_FALSE(Run(testsupport::Script(testsupport::steps::TapIntoTutorial()), "first").is_discarded());
    const std::string booster = "DialogManager/BoosterDialog/Content/BtnPlay";
    const nlohmann::json replay =
        Run(Script({Click("ViewManager/PopupLose/Content/Buttons/BtnReplay"), WaitFor(booster, 60), Click(booster),
                    WaitFor("ViewManager/PrepareFightView", 900), WaitForScene("Battle", 900), Wait(60)}),
            "replay");
    ASSERT_FALSE(replay.is_discarded()) << StdErr();
    EXPECT_EQ(replay["scene"]["buildIndex"], 3) << "a new fight";
    EXPECT_EQ(replay["game"]["npc"], 34) << "the same level's opponent";
    EXPECT_EQ(replay["battle"]["chapter"], 0);
    EXPECT_EQ(replay["battle"]["level"], 0);
    EXPECT_EQ(replay["battle"]["result"], "none") << "the replay is under way";
    EXPECT_EQ(replay["battle"]["reviveCount"], 0) << "a fresh battle";
    EXPECT_EQ(replay["preferences"]["life"], 140) << "the fight and its replay cost 5 each";
    CheckTheDefeat(replay);
}
