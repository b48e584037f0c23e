// The talents and the settings on the real executable, by clicks and presses
// alone: a player with five story levels behind them and two upgrades earned
// opens the talents from the main menu, takes the guided free upgrade and a
// paid one, each spin played to its end; then opens the settings, switches
// the music and the notices off and picks Japanese. The next launch starts
// in Japanese with every setting and talent as it was left.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Host.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/AppRun.h"

namespace {

using nlohmann::json;
using testsupport::steps::Append;
using testsupport::steps::Click;
using testsupport::steps::Press;
using testsupport::steps::Wait;
using testsupport::steps::WaitFor;

constexpr const char* kMenu = "ViewManager/MenuView/";

json ToTheMenu() {
    json s = testsupport::steps::TapToPlay();
    Append(s, {WaitFor(std::string(kMenu) + "Left/BtnTalent", 400), Wait(60)});
    return s;
}

// The guided first upgrade lifts the button above the dimming; the paid one
// presses it where it stands. A spin lasts a little over eleven seconds.
json Talents() {
    const std::string popup = "DialogManager/PopupTalent/";
    return json::array({Click(std::string(kMenu) + "Left/BtnTalent"), WaitFor(popup + "Tutorial/Layer/BtnUpgrade", 120),
                        Click(popup + "Tutorial/Layer/BtnUpgrade"), Wait(60), Press("DeviceBack"), Wait(760),
                        Click(popup + "Content/Result/BtnOk"), Click(popup + "Content/BtnUpgrade"), Wait(800),
                        Press("DeviceBack"), Wait(20)});
}

json Settings() {
    const std::string settings = "DialogManager/SettingView/Content/";
    return json::array({Click(std::string(kMenu) + "Bottom/BtnSetting"), WaitFor(settings + "BtnClose", 60), Wait(10),
                        Click(settings + "Switches/Music/Switch"), Click(settings + "Switches/Notification/Switch"),
                        Click(settings + "Language/BtnLanguage"),
                        WaitFor("DialogManager/PopupLanguage/Content/Rows/Row2", 30),
                        Click("DialogManager/PopupLanguage/Content/Rows/Row2"), Wait(10), Press("DeviceBack"),
                        Wait(30)});
}

class TalentsSettingsRun : public ::testing::Test {
protected:
    testsupport::AppRun app{"e2e-talents"};

    json Run(const json& steps, const std::string& name) {
        const testsupport::AppResult run = app.Run(name, testsupport::Script(steps), "--frames 8000");
        EXPECT_TRUE(run.ok()) << "the run " << name << " failed: " << run.log;
        return run.dump;
    }
    // Five story levels won, two talent upgrades earned and 5000 coins, as a
    // player's own saved data would hold them.
    void SeedProgress() {
        auto store = engine::PreferenceStore::OpenFile(app.dataDir() / engine::kPreferencesFileName);
        store->SetInt("campaign.target.level", 5);
        nlohmann::json save = nlohmann::json::parse(store->GetString("SAVE_GAME_DATA"), nullptr, false);
        ASSERT_TRUE(save.is_object());
        save["marev"] = 5000;
        store->SetString("SAVE_GAME_DATA", save.dump());
        nlohmann::json talents = nlohmann::json::parse(store->GetString("veltara.talen.data"), nullptr, false);
        ASSERT_TRUE(talents.is_object());
        talents["upgradeSlot"] = 2;
        store->SetString("veltara.talen.data", talents.dump());
        store->Save();
    }
};

}  // namespace

TEST_F(TalentsSettingsRun, TalentsAndSettingsFromTheMainMenu) {
    ASSERT_FALSE(Run(testsupport::steps::TapIntoTutorial(), "first").is_discarded());
    ASSERT_FALSE(Run(ToTheMenu(), "menu").is_discarded());
    SeedProgress();

    json steps = ToTheMenu();
    Append(steps, Talents());
    Append(steps, Settings());
    const nlohmann::json played = Run(steps, "played");
    ASSERT_FALSE(played.is_discarded());
    const nlohmann::json& t = played["talents"];
    ASSERT_TRUE(t.is_object()) << played.dump(1);
    EXPECT_EQ(t["upgradeCount"], 2);
    EXPECT_EQ(t["upgradeSlot"], 2);
    int raised = 0;
    for (const auto& level : t["levels"]) raised += level.get<int>() + 1;
    EXPECT_EQ(raised, 2) << "two talent levels for two upgrades";
    EXPECT_EQ(t["price"], 1200);
    EXPECT_EQ(played["game"]["balances"]["coin"], 5000 - 1100) << "the guided upgrade was free, the second cost 1100";
    EXPECT_EQ(played["preferences"]["PopupTalent"], 2) << "the guided upgrade is done";
    EXPECT_FALSE(t["popup"]["isSpin"]);
    EXPECT_FALSE(t["popup"]["shown"]) << "closed by the back key once the wheel rested";
    EXPECT_TRUE(played["game"]["dialogs"].empty()) << played["game"].dump();
    EXPECT_EQ(played["game"]["currentView"], 1);

    const nlohmann::json& s = played["settings"];
    ASSERT_TRUE(s.is_object());
    EXPECT_FALSE(s["music"]);
    EXPECT_FALSE(s["musicPlaying"]);
    EXPECT_FALSE(s["notification"]);
    EXPECT_TRUE(s["sound"]);
    EXPECT_EQ(s["language"], "Japan");
    EXPECT_EQ(played["preferences"]["language"], 22);
    EXPECT_TRUE(played["notifications"]["scheduled"].empty()) << "notices off: none left on the device";

    const nlohmann::json again = Run(ToTheMenu(), "again");
    ASSERT_FALSE(again.is_discarded());
    EXPECT_EQ(again["settings"]["language"], "Japan") << "the next launch starts in Japanese";
    EXPECT_FALSE(again["settings"]["music"]);
    EXPECT_FALSE(again["settings"]["musicPlaying"]);
    EXPECT_FALSE(again["settings"]["notification"]);
    EXPECT_TRUE(again["notifications"]["scheduled"].empty()) << "no come-back reminders while notices are off";
    EXPECT_EQ(again["talents"]["levels"], t["levels"]);
    EXPECT_EQ(again["game"]["balances"]["coin"], 3900);
}
