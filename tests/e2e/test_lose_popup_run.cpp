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

// The first launch only leaves the first-launch road behind (it taps into the tutorial).
constexpr const char* kFirstLaunch = R"({"steps":[
    {"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},
    {"wait":330},
    {"click":"BootCanvas/BtnPlay"},
    {"waitUntil":{"scene":"Tutorial"},"maxFrames":300},
    {"wait":10}
]})";

// The later launch, to the lose popup. On the first visit to the level map
// its campaign tutorial lifts the first level's node out of the map's levels.
// The give-up button shows after 3 real seconds; the end sequence takes 6
// more in game time.
constexpr const char* kToTheLosePopup = R"(
    {"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},
    {"wait":330},
    {"click":"BootCanvas/BtnPlay"},
    {"waitUntil":{"object":"ViewManager/MenuView/Center/BtnPlay"},"maxFrames":400},)";
// The menu's first visit of the day: its calendar takes the day's gift.
constexpr const char* kToTheLosePopupAfterTheGift = R"(
    {"wait":30},
    {"click":"ViewManager/MenuView/Center/BtnPlay"},
    {"waitUntil":{"object":"ViewManager/SelectMapView/Cards/Viewport/Content/Card0"},"maxFrames":400},
    {"wait":30},
    {"click":"ViewManager/SelectMapView/Cards/Viewport/Content/Card0"},
    {"waitUntil":{"object":"ViewManager/SelectLevelView/MapHolder/Map1/Tutorial/0_34"},"maxFrames":200},
    {"wait":30},
    {"click":"ViewManager/SelectLevelView/MapHolder/Map1/Tutorial/0_34"},
    {"waitUntil":{"object":"DialogManager/BoosterDialog/Content/BtnPlay"},"maxFrames":60},
    {"click":"DialogManager/BoosterDialog/Content/BtnPlay"},
    {"waitUntil":{"scene":"Battle"},"maxFrames":600},
    {"wait":340},
    {"debugAction":"LoseGame"},
    {"waitUntil":{"object":"ViewManager/PopupRevive/Content/BtnNoThank"},"maxFrames":400},
    {"click":"ViewManager/PopupRevive/Content/BtnNoThank"},
    {"waitUntil":{"object":"ViewManager/PopupLose/Content/Buttons/BtnHome"},"maxFrames":900},
    {"wait":30})";

std::string Script(const std::string& tail) {
    std::string gift;
    for (const nlohmann::json& step : testsupport::steps::TakeDailyGift()) gift += step.dump() + ",";
    return std::string(R"({"steps":[)") + kToTheLosePopup + gift + kToTheLosePopupAfterTheGift + tail + "]}";
}

class LosePopupRun : public ::testing::Test {
protected:
    testsupport::AppRun app{"e2e-losepopup"};
    testsupport::AppResult last;

    nlohmann::json Run(const std::string& script, const char* name) {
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
    ASSERT_FALSE(Run(kFirstLaunch, "first").is_discarded());
    const nlohmann::json home = Run(Script(R"(,
        {"click":"ViewManager/PopupLose/Content/Buttons/BtnHome"},
        {"waitUntil":{"scene":"MainScene"},"maxFrames":900},
        {"waitUntil":{"object":"ViewManager/MenuView/Center/BtnPlay"},"maxFrames":400},
        {"wait":30})"), "home");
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
    ASSERT_FALSE(Run(kFirstLaunch, "first").is_discarded());
    const nlohmann::json replay = Run(Script(R"(,
        {"click":"ViewManager/PopupLose/Content/Buttons/BtnReplay"},
        {"waitUntil":{"object":"DialogManager/BoosterDialog/Content/BtnPlay"},"maxFrames":60},
        {"click":"DialogManager/BoosterDialog/Content/BtnPlay"},
        {"waitUntil":{"object":"ViewManager/PrepareFightView"},"maxFrames":900},
        {"waitUntil":{"scene":"Battle"},"maxFrames":900},
        {"wait":60})"), "replay");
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
