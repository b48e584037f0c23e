// The way into a story fight on the real executable, by clicks alone: the
// chapter view (opened by the developer option until the main menu's play
// button exists), the first chapter card, the first level node, the booster
// dialog's fight button, the pre-fight screen, and the battle.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"

namespace {

constexpr const char* kToTheFight = R"({"steps":[
    {"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},
    {"wait":330},
    {"debugAction":"OpenCampaign"},
    {"waitUntil":{"object":"ViewManager/SelectMapView/Cards/Viewport/Content/Card0"},"maxFrames":400},
    {"wait":30},
    {"click":"ViewManager/SelectMapView/Cards/Viewport/Content/Card0"},
    {"waitUntil":{"object":"ViewManager/SelectLevelView/MapHolder/Map1/Levels/0_34"},"maxFrames":200},
    {"wait":30},
    {"click":"ViewManager/SelectLevelView/MapHolder/Map1/Levels/0_34"},
    {"waitUntil":{"object":"DialogManager/BoosterDialog/Content/BtnPlay"},"maxFrames":60},
    {"click":"DialogManager/BoosterDialog/Content/BtnPlay"},
    {"waitUntil":{"object":"ViewManager/PrepareFightView"},"maxFrames":120},
    {"waitUntil":{"scene":"Battle"},"maxFrames":600},
    {"wait":30}
]})";

}  // namespace

TEST(CampaignRun, ClicksLeadFromTheChapterViewToAStartedFight) {
    testsupport::AppRun app{"e2e-campaign"};
    const testsupport::AppResult run = app.Run("campaign", kToTheFight);
    ASSERT_TRUE(run.ok()) << run.Why();
    const nlohmann::json& dump = run.dump;
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["buildIndex"], 3);  // the battle
    EXPECT_EQ(dump["game"]["npc"], 34);        // the first level's opponent
    EXPECT_EQ(dump["game"]["gameMode"], 1);    // the story
    EXPECT_EQ(dump["game"]["currentView"], 0); // the empty view of a running fight
    EXPECT_EQ(dump["preferences"]["life"], 145) << "the easy track's fight costs 5 of the first 150";
    EXPECT_EQ(dump["preferences"]["storymode.level.0.dif.0.map0"], 1);
    const nlohmann::json& battle = dump["battle"];
    ASSERT_TRUE(battle.is_object()) << dump.dump(1);
    EXPECT_EQ(battle["chapter"], 0);
    EXPECT_EQ(battle["level"], 0);
    ASSERT_EQ(battle["fighters"].size(), 2u);
}
