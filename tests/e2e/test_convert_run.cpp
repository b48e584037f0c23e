// The conversion dialog on the real executable, by clicks alone: from the
// main menu's Convert button, the first opening's guided free conversion,
// a paid conversion and a soul-stone merge; then, on a 4:3 screen, the split
// tab and the back button. The dump's "convert" and "stones" sections and
// the balances show what each step stored.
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
using testsupport::steps::Screenshot;
using testsupport::steps::Wait;
using testsupport::steps::WaitFor;

constexpr const char* kConvert = "DialogManager/PopupConvert/";
constexpr const char* kGrant = "DialogManager/BuyMarevDialog/Content/";

std::string P(const std::string& part) { return kConvert + part; }
std::string Card(int hero) { return P("Content/ScrollFragment/Viewport/Grid/Card" + std::to_string(hero)); }

// The first launch of the day takes the day's gift on the way; a later one
// puts the sale offer away.
json ToTheMenuAndConvert(bool firstOfDay) {
    json s = testsupport::steps::TapToPlay();
    Append(s, {WaitFor("ViewManager/MenuView/Left/BtnConvert", 600)});
    Append(s, firstOfDay ? testsupport::steps::TakeDailyGift() : testsupport::steps::PutAwaySaleOffer());
    Append(s, {Wait(30),
               Click("ViewManager/MenuView/Left/BtnConvert"), WaitFor(P("BtnBack"), 60), Wait(20)});
    return s;
}

// The reward-grant dialog's exit, once its delay has passed.
json CloseGrant(const char* button = "BtnExit") {
    return json::array({WaitFor(std::string(kGrant) + button, 200), Wait(10), Click(std::string(kGrant) + button),
                        Wait(20)});
}

std::string Played() {
    json s = ToTheMenuAndConvert(true);
    // The guide lifts each control above the dimming in turn.
    for (const char* step : {"Card0", "SlotB", "Card1", "BtnConvertGold"})
        Append(s, {WaitFor(P(std::string("Tutorial/Layer/") + step), 120), Wait(10),
                   Click(P(std::string("Tutorial/Layer/") + step)), Wait(10)});
    Append(s, CloseGrant());
    // A paid conversion: five of hero 2 for three of hero 3.
    Append(s, {Click(P("Content/Fragment/SlotA")), Click(Card(2)), Click(P("Content/Fragment/SlotB")), Click(Card(3)),
               Wait(10), Screenshot("convert_fragment.png"), Click(P("Content/Fragment/BtnConvertGold"))});
    Append(s, CloseGrant());
    // A merge of two stones of tier 0.
    Append(s, {Click(P("Content/Tabs/Tab1")), Wait(10), Click(P("Content/MergeSplit/Stones/Stone0")), Wait(10),
               Screenshot("convert_merge.png"), Click(P("Content/MergeSplit/Merge/BtnMerge"))});
    Append(s, CloseGrant("BtnClaim"));
    Append(s, {Wait(20)});
    return testsupport::Script(s);
}

std::string SplitTabAtFourThree() {
    json s = ToTheMenuAndConvert(false);
    Append(s, {Click(P("Content/Tabs/Tab2")), Wait(10), Click(P("Content/MergeSplit/Stones/Stone1")), Wait(10),
               Screenshot("convert_split_4x3.png"), Click(P("Content/Tabs/Tab0")), Wait(10),
               Screenshot("convert_fragment_4x3.png"), Click(P("BtnBack")), Wait(30)});
    return testsupport::Script(s);
}

class ConvertRun : public ::testing::Test {
protected:
    testsupport::AppRun app{"e2e-convert"};

    json Run(const std::string& name, const std::string& script, const std::string& flags = "") {
        const testsupport::AppResult run = app.Run(name, script, "--frames 8000 " + flags);
        EXPECT_TRUE(run.ok()) << run.Why();
        return run.dump;
    }
    // Coins, gems, four stones of tier 0 and five fragments of hero 2, as a
    // player's own saved data would hold them.
    void Seed() {
        auto store = engine::PreferenceStore::OpenFile(app.dataDir() / engine::kPreferencesFileName);
        json save = json::parse(store->GetString("SAVE_GAME_DATA"), nullptr, false);
        ASSERT_TRUE(save.is_object());
        save["marev"] = 10000;
        save["diamond"] = 100;
        save["stone_0"] = 4;
        store->SetString("SAVE_GAME_DATA", save.dump());
        store->SetInt("hero_2", 5);
        // The menu's own guided overlays (the hero screen, the chest key) are
        // another road's; seen already, they leave this one's buttons free.
        store->SetInt("MenuView", 2);
        store->SetInt("epic_key_tutorial", 2);
        store->Save();
    }
};

}  // namespace

TEST_F(ConvertRun, FromTheMenusConvertButtonThroughAConversionAndAMerge) {
    json first = testsupport::steps::TapToPlay();
    Append(first, {testsupport::steps::WaitForScene("Tutorial", 300), Wait(10)});
    ASSERT_FALSE(Run("first", testsupport::Script(first)).is_discarded());
    json menu = testsupport::steps::TapToPlay();
    Append(menu, {WaitFor("ViewManager/MenuView/Left/BtnConvert", 600), Wait(30)});
    ASSERT_FALSE(Run("menu", testsupport::Script(menu)).is_discarded());
    Seed();

    const json played = Run("played", Played());
    ASSERT_FALSE(played.is_discarded());
    const json& convert = played["convert"];
    ASSERT_TRUE(convert.is_object()) << played.dump(1);
    EXPECT_EQ(convert["tutorial"], 2) << "the guide is done";
    // Hero 0 was given the five of the guided conversion, which went to hero 1;
    // the paid one took hero 2's five for three of hero 3.
    EXPECT_EQ(convert["fragments"][0], 0);
    EXPECT_EQ(convert["fragments"][1], 3);
    EXPECT_EQ(convert["fragments"][2], 0);
    EXPECT_EQ(convert["fragments"][3], 3);
    EXPECT_EQ(played["game"]["balances"]["coin"], 10000 - 3000) << "the guided conversion was free; hero 3 is of rank D";
    EXPECT_EQ(played["game"]["balances"]["gem"], 100 - 30);
    const json& stones = played["stones"];
    EXPECT_EQ(stones["tiers"][0], 2);
    EXPECT_EQ(stones["tiers"][1], 1);
    EXPECT_EQ(stones["panel"]["shown"], true);
    EXPECT_EQ(stones["panel"]["merge"], true);
    EXPECT_EQ(stones["panel"]["chosen"], 0) << "two stones left: tier 0 stays chosen";
    EXPECT_EQ(convert["popup"]["tab"], 1);

    const json later = Run("split", SplitTabAtFourThree(), "--screen 1440x1080");
    ASSERT_FALSE(later.is_discarded());
    EXPECT_EQ(later["convert"]["popup"]["shown"], false) << "closed by its back button";
    EXPECT_TRUE(later["game"]["dialogs"].empty()) << later["game"].dump();
    EXPECT_EQ(later["game"]["currentView"], 1);
    EXPECT_EQ(later["game"]["balances"]["gem"], 70) << "choosing a tier charges nothing";
}
