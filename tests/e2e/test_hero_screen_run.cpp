// The hero screen on the real executable, by clicks and presses alone. A
// first launch plays the tutorial, follows the menu's guided overlay onto the
// hero screen and its own overlay onto hero 0's level-up, and goes on to the
// chapters; the next launch finds the level and the price kept, shows the
// screen at 4:3 from the menu's Heroes, and the back key returns. Another player wins a story fight and takes the win popup's
// UPGRADE to the hero screen (the chapter view's overlay on the way), then
// comes back from it to the level map.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"

namespace {

using nlohmann::json;
using namespace testsupport::steps;

constexpr const char* kShop = "ViewManager/ShopView/";

json Live(const std::string& view, int frames) { return {{"waitUntil", {{"liveScreen", view}}}, {"maxFrames", frames}}; }

const json* Hero(const json& dump, int id) {
    for (const json& hero : dump["heroes"]["heroes"])
        if (hero["id"] == id) return &hero;
    return nullptr;
}

class HeroScreenRun : public ::testing::Test {
protected:
    testsupport::AppRun app{"e2e-heroscreen"};

    json Run(const std::string& name, const json& steps, const std::string& flags = "--frames 30000") {
        const testsupport::AppResult run = app.Run(name, testsupport::Script(steps), flags);
        EXPECT_TRUE(run.ok()) << name << ": " << run.Why();
        return run.dump;
    }
};

TEST_F(HeroScreenRun, AFirstLaunchFollowsTheOverlaysAndLevelsHeroZeroUp) {
    json steps = PlayTutorialToMenu();
    Append(steps, {WaitFor("ViewManager/MenuView/TutorialShop/Layer/BtnShop", 300), Wait(30),
                   Click("ViewManager/MenuView/TutorialShop/Layer/BtnShop"), Live("ShopView", 300),
                   WaitFor(std::string(kShop) + "Tutorial/Layer/BtnUpgrade", 300), Wait(20), Screenshot("hero_screen_16x9.png"),
                   Click(std::string(kShop) + "Tutorial/Layer/BtnUpgrade"), Wait(10), Screenshot("hero_screen_effect.png"),
                   WaitFor(std::string(kShop) + "Tutorial/Layer/BtnBack", 400), Wait(20),
                   Click(std::string(kShop) + "Tutorial/Layer/BtnBack"), Live("SelectMapView", 400), Wait(20)});
    const json first = Run("first", steps);
    ASSERT_FALSE(first.is_discarded());
    EXPECT_EQ(first["game"]["currentView"], 18);
    ASSERT_NE(Hero(first, 0), nullptr);
    EXPECT_EQ((*Hero(first, 0))["level"], 1);
    EXPECT_EQ(first["game"]["balances"]["coin"], 1500 - 300);
    EXPECT_EQ(first["preferences"]["ShopView"], 2);
    EXPECT_EQ(first["preferences"]["MenuView"], 2);
    const int fragmentsLeft = (*Hero(first, 0))["fragments"];

    // The next launch keeps it all; the menu's Heroes opens the screen (at 4:3), the back key returns.
    json later = TapToPlay();
    Append(later, Live("MenuView", 900));
    Append(later, TakeDailyGift());
    Append(later, {Click("ViewManager/MenuView/Left/BtnShop"), Live("ShopView", 300),
                   Wait(30), Screenshot("hero_screen_4x3.png"), Press("DeviceBack"), Wait(20), Live("MenuView", 300)});
    const json onScreen = Run("later", later, "--frames 4000 --screen 1024x768");
    ASSERT_FALSE(onScreen.is_discarded());
    EXPECT_EQ(onScreen["game"]["currentView"], 1);
    EXPECT_EQ((*Hero(onScreen, 0))["level"], 1);
    EXPECT_EQ((*Hero(onScreen, 0))["fragments"], fragmentsLeft);
    EXPECT_EQ(onScreen["game"]["balances"]["coin"], 1200);
}

TEST_F(HeroScreenRun, TheWinPopupsUpgradeLeadsToTheHeroScreenAndBack) {
    json first = TapToPlay();
    Append(first, {WaitForScene("Tutorial", 300), Wait(10)});
    ASSERT_FALSE(Run("first", first, "--frames 2000").is_discarded());

    const std::string win = "ViewManager/PopupWin/";
    json steps = TapToPlay();
    Append(steps, Live("MenuView", 900));
    Append(steps, TakeDailyGift());
    Append(steps, {Click("ViewManager/MenuView/Center/BtnPlay"), Live("SelectMapView", 400),
                   Wait(30), Click("ViewManager/SelectMapView/Tutorial/Layer/Card0"), Live("SelectLevelView", 400),
                   Wait(30), Click("ViewManager/SelectLevelView/MapHolder/Map1/Tutorial/0_34"),
                   WaitFor("DialogManager/BoosterDialog/Content/BtnPlay", 60),
                   Click("DialogManager/BoosterDialog/Content/BtnPlay"), WaitForScene("Battle", 900), Wait(340),
                   DebugAction("WinGame"), WaitFor(win + "Buttons/Choice/BtnNoThanks", 1500), Wait(60),
                   Click(win + "Buttons/Choice/BtnNoThanks")});
    Append(steps, CloseCardReveal());
    Append(steps, {WaitFor(win + "Buttons/End/BtnUpgrade", 1500), Wait(30),
                   Click(win + "Buttons/End/BtnUpgrade"), Live("ShopView", 1500), Wait(30),
                   Screenshot("hero_screen_after_win.png"), Back(), Wait(20), Live("SelectMapView", 600), Wait(20)});
    const json dump = Run("win", steps);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["buildIndex"], 2);
    // The win paid for hero 0's next level, so the screen's overlay ran on
    // this first visit: its back step leads on to the chapters.
    EXPECT_EQ(dump["preferences"]["ShopView"], 2);
    EXPECT_EQ(dump["game"]["currentView"], 18);
}

}  // namespace
