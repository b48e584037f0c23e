// The road every new player takes, on the real executable: after the first
// launch's tutorial, every button of the main menu once, then every button of
// the win popup and of the lose popup once. After each press the game must
// stand on a live screen (a view on screen, no switch under way, no curtain
// or loading screen over it): screens that are not built yet leave the
// player where they were, with the framework's "Not found" line, and the
// back key still works. A step that does not come within its frames fails
// the run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

constexpr const char* kMenu = "ViewManager/MenuView/";
constexpr const char* kWin = "ViewManager/PopupWin/";
constexpr const char* kLose = "ViewManager/PopupLose/Content/";

json WaitFor(const std::string& path, int frames) {
    return {{"waitUntil", {{"object", path}}}, {"maxFrames", frames}};
}
json Live(const std::string& view, int frames) {
    return {{"waitUntil", {{"liveScreen", view}}}, {"maxFrames", frames}};
}
json Click(const std::string& path) { return {{"click", path}}; }
json Wait(int frames) { return {{"wait", frames}}; }
json Back() { return {{"back", true}}; }

void Append(json& steps, const std::vector<json>& more) {
    for (const json& step : more) steps.push_back(step);
}

json TapToPlay() {
    return json::array({WaitFor("BootCanvas/BtnPlay", 10), Wait(330), Click("BootCanvas/BtnPlay")});
}

// What a press leads to, and how the player comes back to where they were.
enum class Outcome {
    Stays,   // a screen not built yet: nothing opens, the menu stays live
    Dialog,  // a dialog over the menu, closed by the back key
    Panel,   // a panel of the menu itself, closed by the back key
    View,    // another view, left by the back key
    Calendar,  // the daily-gift calendar, closed by the back key
};

struct Press {
    const char* button;
    Outcome outcome;
    const char* target = "";  // the dialog's object or the view's name
    int backs = 1;            // back presses to return (a guided overlay takes the first)
    // The sale offer the menu brings over itself on this return (the run's
    // first once the day's gift is taken, then every fourth walk-in), closed
    // by the back key; "" for none.
    const char* offer = "";
};

// Every button of the main menu, once.
const std::vector<Press>& MenuPresses() {
    static const std::vector<Press> presses = {
        {"Left/BtnShop", Outcome::View, "ShopView", 1, "PopupRemoveAds"},  // the heroes, where the post-tutorial overlay points
        {"Right/BtnCasino", Outcome::View, "CasinoView"},
        {"Left/BtnTalent", Outcome::Dialog, "MessageWithOptionDialog"},  // locked below story level 5
        // The first opening guides a conversion: the back key walks its four steps, then closes.
        {"Left/BtnConvert", Outcome::Dialog, "PopupConvert", 5},
        {"Left/BtnChest", Outcome::Dialog, "PopupIAP"},
        {"Right/BtnGifts", Outcome::Dialog, "OnlineAndFreeDialog"},
        {"Right/BtnDailyMission", Outcome::Panel},
        {"Right/BtnDailyGift", Outcome::Calendar},  // today's gift taken already: it only shows
        {"Right/BtnAchievement", Outcome::Dialog, "AchievementDialog"},
        {"Bottom/BtnSetting", Outcome::Dialog, "SettingView"},
        {"Bottom/BtnSaleHero", Outcome::Dialog, "PackCombo"},
        {"Bottom/BtnStarterPack", Outcome::Dialog, "PackCombo"},  // on the starter pack
        {"Bottom/BtnFreeFighter", Outcome::Dialog, "NoelPackDialog"},
        {"Center/BtnTournament", Outcome::Dialog, "MessageWithOptionDialog"},  // locked below story level 10
        {"Left/BtnHowToPlay", Outcome::View, "TutorialView"},
        {"Center/BtnPlay", Outcome::View, "SelectMapView", 2},  // its guided overlay shows on the first visit
    };
    return presses;
}

void PressAndComeBack(json& steps, const std::string& root, const Press& p, const std::string& home) {
    Append(steps, {Click(root + p.button), Wait(40)});
    switch (p.outcome) {
        case Outcome::Stays: Append(steps, {Live(home, 60)}); break;
        case Outcome::Dialog:
            Append(steps, {WaitFor(std::string("DialogManager/") + p.target, 60)});
            for (int i = 0; i < p.backs; ++i) Append(steps, {Back(), Wait(20)});
            Append(steps, {Live(home, 60)});
            break;
        case Outcome::Panel: Append(steps, {Back(), Wait(20), Live(home, 60)}); break;
        case Outcome::View:
            Append(steps, {Live(p.target, 300), Wait(20)});
            for (int i = 0; i < p.backs; ++i) Append(steps, {Back(), Wait(20)});
            Append(steps, {Live(home, 300), Wait(20)});
            if (*p.offer != '\0')
                Append(steps, {WaitFor(std::string("DialogManager/") + p.offer, 60), Wait(20), Back(), Wait(20),
                               Live(home, 60)});
            break;
        case Outcome::Calendar:
            Append(steps, {WaitFor("ViewManager/PopupDailyGift/Content/BtnClose", 60), Wait(80), Back(), Wait(20),
                           Live(home, 60)});
            break;
    }
}

std::string FirstLaunch() {
    json steps = TapToPlay();
    steps.push_back({{"waitUntil", {{"scene", "Tutorial"}}}, {"maxFrames", 300}});
    return json{{"steps", steps}}.dump();
}

std::string MenuRoad() {
    json steps = TapToPlay();
    Append(steps, {Live("MenuView", 600)});
    // The first visit of the day: the calendar takes the day's gift.
    testsupport::steps::Append(steps, testsupport::steps::TakeDailyGift());
    for (const Press& p : MenuPresses()) PressAndComeBack(steps, kMenu, p, "MenuView");
    return json{{"steps", steps}}.dump();
}

// From the menu to the first chapter's level map (its own tutorial lifts the
// first node on the first visit).
void IntoTheFirstFight(json& steps) {
    // A later launch of the day: the gift is taken, and the first walk-in presents a sale offer.
    Append(steps, {Live("MenuView", 600)});
    testsupport::steps::Append(steps, testsupport::steps::PutAwaySaleOffer());
    Append(steps, {Click(std::string(kMenu) + "Center/BtnPlay"),
                   Live("SelectMapView", 400), Wait(30),
                   Click("ViewManager/SelectMapView/Cards/Viewport/Content/Card0"), Live("SelectLevelView", 400),
                   Wait(30)});
}

// The level at `node` fought and ended at once by the developer option `end`.
void FightEndedBy(json& steps, const std::string& node, const char* end) {
    IntoTheFirstFight(steps);
    Append(steps, {Click(node), WaitFor("DialogManager/BoosterDialog/Content/BtnPlay", 60),
                   Click("DialogManager/BoosterDialog/Content/BtnPlay"),
                   json{{"waitUntil", {{"scene", "Battle"}}}, {"maxFrames", 900}}, Wait(340),
                   json{{"debugAction", end}}});
}

std::string WinPopupRoad(const std::string& node) {
    json steps = TapToPlay();
    FightEndedBy(steps, node, "WinGame");
    Append(steps, {WaitFor(std::string(kWin) + "Buttons/Choice/BtnNoThanks", 1500),
                   Wait(60), Click(std::string(kWin) + "Buttons/Choice/BtnNoThanks")});
    // The first win's card is revealed; a tap closes it once it has opened.
    testsupport::steps::Append(steps, testsupport::steps::CloseCardReveal());
    Append(steps, {WaitFor(std::string(kWin) + "Buttons/End/BtnHome", 1500), Wait(30),
                   // Replay and next open the booster dialog; the back key closes it again.
                   Click(std::string(kWin) + "Buttons/End/BtnReplay"),
                   WaitFor("DialogManager/BoosterDialog/Content/BtnPlay", 60), Wait(20), Back(), Wait(20),
                   Click(std::string(kWin) + "Buttons/End/BtnNext"),
                   WaitFor("DialogManager/BoosterDialog/Content/BtnPlay", 60), Wait(20), Back(), Wait(20),
                   WaitFor(std::string(kWin) + "Buttons/End/BtnHome", 10),
                   Click(std::string(kWin) + "Buttons/End/BtnHome"), Live("MenuView", 1500), Wait(30)});
    return json{{"steps", steps}}.dump();
}

std::string LosePopupRoad(const std::string& node) {
    json steps = TapToPlay();
    FightEndedBy(steps, node, "LoseGame");
    Append(steps, {WaitFor("ViewManager/PopupRevive/Content/BtnNoThank", 400),
                   Click("ViewManager/PopupRevive/Content/BtnNoThank"),
                   WaitFor(std::string(kLose) + "Buttons/BtnHome", 900), Wait(30),
                   // The second defeat since the last sale offer brings one over the popup
                   // (the seeded roll); the back key closes it.
                   Back(), Wait(20)});
    const std::string home = std::string(kLose) + "Buttons/BtnHome";
    // A dialog over the popup closes by the back key. (Its SPIN leaves for the wheel: the wheel's own run.)
    for (const char* shop : {"Shop/BtnCoins", "Shop/BtnGems"})
        Append(steps, {Click(std::string(kLose) + shop), WaitFor("DialogManager/PopupIAP/BtnBack", 60), Wait(20), Back(),
                       Wait(20), WaitFor(home, 10)});
    Append(steps, {Click(std::string(kLose) + "Ways/BtnConvert"), WaitFor("DialogManager/PopupConvert/BtnBack", 60),
                   Wait(20), Back(), Wait(20), WaitFor(home, 10)});
    Append(steps, {Click(std::string(kLose) + "Ways/BtnTalent"), WaitFor("DialogManager/MessageDialog", 60), Wait(20),
                   Back(), Wait(20), WaitFor(home, 10), Click(std::string(kLose) + "Buttons/BtnReplay"),
                   WaitFor("DialogManager/BoosterDialog/Content/BtnPlay", 60), Wait(20), Back(), Wait(20),
                   WaitFor(home, 10), Click(home), Live("MenuView", 1500), Wait(30)});
    return json{{"steps", steps}}.dump();
}

// A fight ended by `end`, then the result popup's way to the hero screen
// (`upgrade`); the back key leaves the screen again for a live view.
std::string UpgradeRoad(const std::string& node, const char* end, const std::string& upgrade) {
    json steps = TapToPlay();
    FightEndedBy(steps, node, end);
    if (std::string(end) == "WinGame") {
        Append(steps, {WaitFor(std::string(kWin) + "Buttons/Choice/BtnNoThanks", 1500), Wait(60),
                       Click(std::string(kWin) + "Buttons/Choice/BtnNoThanks")});
        // The level's first win reveals its card; a tap closes it once it has opened.
        testsupport::steps::Append(steps, testsupport::steps::CloseCardReveal());
    } else {
        Append(steps, {WaitFor("ViewManager/PopupRevive/Content/BtnNoThank", 400),
                       Click("ViewManager/PopupRevive/Content/BtnNoThank")});
    }
    Append(steps, {WaitFor(upgrade, 1500), Wait(30), Click(upgrade), Live("ShopView", 1500), Wait(30), Back(), Wait(20),
                   {{"waitUntil", {{"liveScreen", true}}}, {"maxFrames", 600}}, Wait(20)});
    return json{{"steps", steps}}.dump();
}

class MainRoad : public ::testing::Test {
protected:
    testsupport::TempDir dir{"e2e-mainroad"};

    json Launch(const std::string& script, const std::string& name) {
        std::ofstream(dir / (name + ".json")) << script;
        const std::string command = "cd '" + dir.path().string() + "' && BRAWL_LOG=info '" +
                                    std::string(BRAWL_APP_PATH) +
                                    "' --headless --data-dir data --device-time 2026-01-03T17:00:00 --frames 30000"
                                    " --script " + name + ".json --dump-state " + name + "_dump.json 2> " + name +
                                    "_stderr.txt";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << ": " << Tail(Log(name));
        std::ifstream in(dir / (name + "_dump.json"));
        return json::parse(in, nullptr, false);
    }
    std::string Log(const std::string& name) {
        std::ifstream in(dir / (name + "_stderr.txt"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The lines of a log that say why a run stopped.
    static std::string Tail(const std::string& log) {
        std::string out;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);)
            if (line.find("[info]") == std::string::npos) out += line + "\n";
        return out.size() > 3000 ? out.substr(out.size() - 3000) : out;
    }
    static int Count(const std::string& log, const std::string& what) {
        int n = 0;
        for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return n;
    }
};

}  // namespace

TEST_F(MainRoad, EveryMenuAndPopupButtonEndsOnALiveScreen) {
    ASSERT_FALSE(Launch(FirstLaunch(), "first").is_discarded());

    const json menu = Launch(MenuRoad(), "menu");
    ASSERT_FALSE(menu.is_discarded());
    EXPECT_EQ(menu["scene"]["buildIndex"], 2);
    EXPECT_EQ(menu["game"]["currentView"], 1);
    // The post-tutorial overlay of the menu points at the heroes only when one
    // can be levelled up or unlocked, which a player who left the tutorial
    // fight cannot: it stays scheduled.
    EXPECT_TRUE(menu["tutorial"]["overlays"].empty()) << menu["tutorial"]["overlays"].dump();
    EXPECT_EQ(menu["preferences"]["MenuView"], 1);
    const std::string menuLog = Log("menu");
    EXPECT_EQ(Count(menuLog, "[ViewManager] Not found ShopView"), 0);
    EXPECT_EQ(Count(menuLog, "[ViewManager] Not found CasinoView"), 0);

    const std::string node = "ViewManager/SelectLevelView/MapHolder/Map1/Tutorial/0_34";
    const json win = Launch(WinPopupRoad(node), "win");
    ASSERT_FALSE(win.is_discarded());
    EXPECT_EQ(win["scene"]["buildIndex"], 2);
    EXPECT_EQ(win["game"]["currentView"], 1);
    EXPECT_EQ(Count(Log("win"), "[ViewManager] Not found ShopView"), 0);

    // The first defeat with a hero that can take its next level: the lose
    // popup's overlay lifts its UPGRADE, which leads to the hero screen.
    const std::string lifted = "ViewManager/PopupLose/TutorialUpgrade/Layer/BtnUpgrade";
    const json loseUpgrade = Launch(UpgradeRoad("ViewManager/SelectLevelView/MapHolder/Map1/Levels/1_0", "LoseGame", lifted),
                                    "lose-upgrade");
    ASSERT_FALSE(loseUpgrade.is_discarded());
    EXPECT_EQ(loseUpgrade["scene"]["buildIndex"], 2);
    EXPECT_NE(loseUpgrade["game"]["currentView"], 11);
    EXPECT_EQ(loseUpgrade["preferences"]["PopupLose"], 2);

    const json lose = Launch(LosePopupRoad("ViewManager/SelectLevelView/MapHolder/Map1/Levels/1_0"), "lose");
    ASSERT_FALSE(lose.is_discarded());
    EXPECT_EQ(lose["scene"]["buildIndex"], 2);
    EXPECT_EQ(lose["game"]["currentView"], 1);
    const std::string loseLog = Log("lose");
    EXPECT_EQ(Count(loseLog, "[ViewManager] Not found ShopView"), 0);
    EXPECT_EQ(Count(loseLog, "[ViewManager] Not found CasinoView"), 0);

    // The lose popup's UPGRADE without its overlay, and the win popup's.
    for (const auto& [name, end, upgrade] :
         {std::tuple<const char*, const char*, std::string>{"lose-upgrade-2", "LoseGame", std::string(kLose) + "Ways/BtnUpgrade"},
          {"win-upgrade", "WinGame", std::string(kWin) + "Buttons/End/BtnUpgrade"}}) {
        const json after = Launch(UpgradeRoad("ViewManager/SelectLevelView/MapHolder/Map1/Levels/1_0", end, upgrade), name);
        ASSERT_FALSE(after.is_discarded()) << name;
        EXPECT_EQ(after["scene"]["buildIndex"], 2) << name;
        EXPECT_NE(after["game"]["currentView"], 11) << name;
        EXPECT_EQ(Count(Log(name), "[ViewManager] Not found ShopView"), 0) << name;
    }
}
