// The daily missions on the real executable, by clicks and keys alone, over
// three device days: the panel opened from the main menu, a mission and a
// milestone chest collected, a GO followed to its screen; the next day starts
// every mission and chest again; the back key closes the panel and the menu's
// button opens it again. The dump's "missions" section shows what was stored.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Host.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/AppRun.h"

namespace {

using nlohmann::json;
using testsupport::steps::Append;
using testsupport::steps::Back;
using testsupport::steps::Click;
using testsupport::steps::Screenshot;
using testsupport::steps::Wait;
using testsupport::steps::WaitFor;

constexpr const char* kMenu = "ViewManager/MenuView/";
constexpr const char* kPanel = "ViewManager/MenuView/DailyTaskPanel/Box/";
constexpr const char* kGrant = "DialogManager/BuyMarevDialog/Content/BtnExit";
constexpr int kLogin = 11;
constexpr int kStoryEasy = 0;
constexpr int kSeedCoins = 2000;

std::string Row(int row) { return std::string(kPanel) + "Scroll/Viewport/List/Row" + std::to_string(row) + "/BtnClaim"; }

json LiveScreen(const char* view, int maxFrames = 900) {
    return {{"waitUntil", {{"liveScreen", view}}}, {"maxFrames", maxFrames}};
}

// From the boot screen to the main menu, with the mission panel opened by its button.
json ToThePanel() {
    json s = testsupport::steps::TapToPlay();
    Append(s, {LiveScreen("MenuView"), Wait(30), Click(std::string(kMenu) + "Right/BtnDailyMission"), Wait(30)});
    return s;
}

// The reward-grant dialog's exit, once its delay has passed.
json CloseGrant() { return json::array({WaitFor(kGrant, 300), Wait(10), Click(kGrant), Wait(30)}); }

const json* Mission(const json& dump, int kind) {
    for (const json& m : dump["missions"]["missions"])
        if (m["kind"] == kind) return &m;
    return nullptr;
}

class MissionsRun : public ::testing::Test {
protected:
    testsupport::AppRun app{"e2e-missions"};

    json Run(const std::string& name, const json& steps, const std::string& day, const std::string& flags = "") {
        testsupport::RunOptions options;
        options.name = name;
        options.script = testsupport::Script(steps);
        options.flags = "--frames 6000 " + flags;
        options.deviceTime = day;
        const testsupport::AppResult run = app.Run(options);
        EXPECT_TRUE(run.ok()) << run.Why();
        return run.dump;
    }
    // Coins, and five easy story fights played today, as the player's own
    // saved data would hold them.
    void Seed() {
        auto store = engine::PreferenceStore::OpenFile(app.dataDir() / engine::kPreferencesFileName);
        json save = json::parse(store->GetString("SAVE_GAME_DATA"), nullptr, false);
        ASSERT_TRUE(save.is_object());
        save["marev"] = kSeedCoins;
        save["dt"][std::to_string(kStoryEasy)] = {{"n", 5}, {"ic", false}};
        store->SetString("SAVE_GAME_DATA", save.dump());
        // The menu's own guided overlays are another road's.
        store->SetInt("MenuView", 2);
        store->SetInt("epic_key_tutorial", 2);
        store->Save();
    }
};

}  // namespace

TEST_F(MissionsRun, OverThreeDaysCollectsAMissionAndAChestFollowsAGoAndStartsEachDayAgain) {
    json first = testsupport::steps::TapToPlay();
    Append(first, {testsupport::steps::WaitForScene("Tutorial", 300), Wait(10)});
    ASSERT_FALSE(Run("first", first, "2026-01-03T17:00:00").is_discarded());
    json menu = testsupport::steps::TapToPlay();
    Append(menu, {LiveScreen("MenuView"), Wait(30)});
    ASSERT_FALSE(Run("menu", menu, "2026-01-03T17:05:00").is_discarded());
    Seed();

    // Day one: the login and the story missions (both reached) at the top of
    // the list under the ALL row; the first chest after two; then a GO.
    json day1 = ToThePanel();
    Append(day1, {Screenshot("missions_16x9.png"), Click(Row(0))});
    Append(day1, CloseGrant());
    Append(day1, {Click(Row(1))});
    Append(day1, CloseGrant());
    Append(day1, {Click(std::string(kPanel) + "Progress/Chests/Chest0")});
    Append(day1, CloseGrant());
    Append(day1, {Wait(30), Screenshot("missions_chest_16x9.png"), Click(Row(2)), LiveScreen("SelectMapView", 300), Wait(20)});
    const json d1 = Run("day1", day1, "2026-01-03T17:10:00");
    ASSERT_TRUE(d1["missions"].is_object()) << d1.dump(1);
    EXPECT_EQ(d1["missions"]["collectedToday"], 2);
    EXPECT_EQ(d1["missions"]["chests"][0]["collected"], true);
    EXPECT_EQ(d1["missions"]["chests"][1]["reached"], false);
    ASSERT_NE(Mission(d1, kLogin), nullptr);
    EXPECT_EQ((*Mission(d1, kLogin))["claimed"], true);
    EXPECT_EQ((*Mission(d1, kStoryEasy))["claimed"], true);
    EXPECT_EQ((*Mission(d1, 12))["number"], 2) << "ALL counts the collects";
    EXPECT_EQ(d1["game"]["balances"]["coin"], kSeedCoins + 500 + 300 + 1000) << "chapter 1: coin rewards as listed";
    EXPECT_EQ(d1["game"]["currentView"], 18) << "the hard-story mission's GO leads to the chapters";

    // Day two, at 4:3: everything starts again; the login is collected anew.
    json day2 = ToThePanel();
    Append(day2, {Screenshot("missions_4x3.png"), Click(Row(0))});
    Append(day2, CloseGrant());
    const json d2 = Run("day2", day2, "2026-01-04T17:10:00", "--screen 1440x1080");
    ASSERT_TRUE(d2["missions"].is_object()) << d2.dump(1);
    EXPECT_EQ(d2["missions"]["collectedToday"], 1);
    for (const json& chest : d2["missions"]["chests"]) EXPECT_EQ(chest["collected"], false);
    EXPECT_EQ((*Mission(d2, kLogin))["claimed"], true);
    EXPECT_EQ((*Mission(d2, kStoryEasy))["claimed"], false);
    EXPECT_EQ((*Mission(d2, kStoryEasy))["number"], 0);
    EXPECT_EQ(d2["game"]["balances"]["coin"], kSeedCoins + 1800 + 500);

    // Day three, at 21:9: the back key closes the panel, the button opens it
    // again, and Enter collects the login the walk starts on.
    json day3 = ToThePanel();
    Append(day3, {Screenshot("missions_21x9.png"), Back(), Wait(30), Click(std::string(kMenu) + "Right/BtnDailyMission"),
                  Wait(30), testsupport::steps::Press("SUBMIT")});
    Append(day3, CloseGrant());
    const json d3 = Run("day3", day3, "2026-01-05T17:10:00", "--screen 2520x1080");
    ASSERT_TRUE(d3["missions"].is_object()) << d3.dump(1);
    EXPECT_EQ(d3["missions"]["panel"]["open"], true);
    EXPECT_EQ(d3["missions"]["panel"]["onScreen"], true);
    EXPECT_EQ(d3["missions"]["collectedToday"], 1);
    EXPECT_EQ((*Mission(d3, kLogin))["claimed"], true) << "by the keys";
    EXPECT_EQ((*Mission(d3, kLogin))["number"], 1) << "this day's login";
    const json& rows = d3["missions"]["panel"]["rows"];
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0]["kind"], 12) << "ALL heads the list";
    EXPECT_EQ(rows[0]["progress"], "1/8");
    EXPECT_EQ(rows[15]["kind"], kLogin) << "collected rows go last";
    EXPECT_EQ(rows[15]["button"], "COMPLETED");
}
