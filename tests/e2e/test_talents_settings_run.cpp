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

constexpr const char* kFirstLaunch = R"({"steps":[
    {"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},
    {"wait":330},
    {"click":"BootCanvas/BtnPlay"},
    {"waitUntil":{"scene":"Tutorial"},"maxFrames":300},
    {"wait":10}
]})";

constexpr const char* kToTheMenu = R"(
    {"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},
    {"wait":330},
    {"click":"BootCanvas/BtnPlay"},
    {"waitUntil":{"object":"ViewManager/MenuView/Left/BtnTalent"},"maxFrames":400})";

// The first launch of the day takes the day's gift at the menu; a later one
// puts the sale offer away.
std::string ToTheMenu(bool firstOfDay) {
    std::string s = kToTheMenu;
    const nlohmann::json steps =
        firstOfDay ? testsupport::steps::TakeDailyGift() : testsupport::steps::PutAwaySaleOffer();
    for (const nlohmann::json& step : steps) s += "," + step.dump();
    return s + R"(,{"wait":30})";
}

// The guided first upgrade lifts the button above the dimming; the paid one
// presses it where it stands. A spin lasts a little over eleven seconds.
constexpr const char* kTalents = R"(,
    {"click":"ViewManager/MenuView/Left/BtnTalent"},
    {"waitUntil":{"object":"DialogManager/PopupTalent/Tutorial/Layer/BtnUpgrade"},"maxFrames":120},
    {"click":"DialogManager/PopupTalent/Tutorial/Layer/BtnUpgrade"},
    {"wait":60},
    {"press":"DeviceBack"},
    {"wait":760},
    {"click":"DialogManager/PopupTalent/Content/Result/BtnOk"},
    {"click":"DialogManager/PopupTalent/Content/BtnUpgrade"},
    {"wait":800},
    {"press":"DeviceBack"},
    {"wait":20})";

constexpr const char* kSettings = R"(,
    {"click":"ViewManager/MenuView/Bottom/BtnSetting"},
    {"waitUntil":{"object":"DialogManager/SettingView/Content/BtnClose"},"maxFrames":60},
    {"wait":10},
    {"click":"DialogManager/SettingView/Content/Switches/Music/Switch"},
    {"click":"DialogManager/SettingView/Content/Switches/Notification/Switch"},
    {"click":"DialogManager/SettingView/Content/Language/BtnLanguage"},
    {"waitUntil":{"object":"DialogManager/PopupLanguage/Content/Rows/Row2"},"maxFrames":30},
    {"click":"DialogManager/PopupLanguage/Content/Rows/Row2"},
    {"wait":10},
    {"press":"DeviceBack"},
    {"wait":30})";

class TalentsSettingsRun : public ::testing::Test {
protected:
    testsupport::AppRun app{"e2e-talents"};

    nlohmann::json Run(const std::string& script, const std::string& name) {
        const testsupport::AppResult run = app.Run(name, script, "--frames 8000");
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
    ASSERT_FALSE(Run(kFirstLaunch, "first").is_discarded());
    ASSERT_FALSE(Run(std::string(R"({"steps":[)") + ToTheMenu(true) + "]}", "menu").is_discarded());
    SeedProgress();

    const nlohmann::json played =
        Run(std::string(R"({"steps":[)") + ToTheMenu(false) + kTalents + kSettings + "]}", "played");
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

    const nlohmann::json again = Run(std::string(R"({"steps":[)") + kToTheMenu + "]}", "again");
    ASSERT_FALSE(again.is_discarded());
    EXPECT_EQ(again["settings"]["language"], "Japan") << "the next launch starts in Japanese";
    EXPECT_FALSE(again["settings"]["music"]);
    EXPECT_FALSE(again["settings"]["musicPlaying"]);
    EXPECT_FALSE(again["settings"]["notification"]);
    EXPECT_TRUE(again["notifications"]["scheduled"].empty()) << "no come-back reminders while notices are off";
    EXPECT_EQ(again["talents"]["levels"], t["levels"]);
    EXPECT_EQ(again["game"]["balances"]["coin"], 3900);
}
