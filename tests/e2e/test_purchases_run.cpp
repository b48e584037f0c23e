// Buying on the real executable, by clicks alone: the main menu's Starter
// Pack button opens the combo carousel on the starter pack, whose buy button
// brings up the store's confirm panel; BUY there, and the pack dialog shows
// and credits the pack. The Combo Sale button then opens the carousel on the
// one pack left, bought the same way, after which the carousel closes
// itself. The Holiday Pack's buy only closes its dialog: it sells nothing.
// The dump shows both offers taken and counted, every item credited once,
// and nothing pending; the attribution file has one purchase per offer.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Host.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/AppRun.h"

namespace {

using nlohmann::json;
namespace steps = testsupport::steps;

constexpr const char* kMenu = "ViewManager/MenuView/";
constexpr const char* kCombo = "DialogManager/PackCombo/Content/";
constexpr const char* kConfirm = "PurchaseCanvas/Panel/BtnConfirm";
constexpr const char* kCollect = "DialogManager/BuyPackDialog/Content/BtnCollect";

json Live(const std::string& view, int frames) {
    return {{"waitUntil", {{"liveScreen", view}}}, {"maxFrames", frames}};
}

// The buy button of combo pack `pack`, confirmed in the store, its pack collected.
json BuyPack(int pack) {
    const std::string buy = std::string(kCombo) + "Panels/Pack" + std::to_string(pack) + "/BtnBuy";
    return json::array({steps::WaitFor(buy, 60), steps::Wait(20), steps::Click(buy), steps::WaitFor(kConfirm, 30),
                        steps::Wait(10), steps::Click(kConfirm), steps::WaitFor(kCollect, 60), steps::Wait(60),
                        steps::Click(kCollect), steps::Wait(30)});
}

class PurchasesRun : public ::testing::Test {
protected:
    testsupport::AppRun app{"e2e-purchases"};

    // Every combo pack but 1 and the starter pack already bought, as a
    // player's saved data would hold them, so the carousel's choice is known.
    void SeedBoughtPacks() {
        auto store = engine::PreferenceStore::OpenFile(app.dataDir() / engine::kPreferencesFileName);
        for (int i = 0; i < 11; ++i)
            if (i != 1 && i != 5) store->SetInt("combo.pack" + std::to_string(i), 1);
        store->Save();
    }
};

}  // namespace

TEST_F(PurchasesRun, TheMenusSaleButtonsSellThroughTheStoresConfirmPanel) {
    json first = steps::TapToPlay();
    steps::Append(first, {{"waitUntil", {{"scene", "Tutorial"}}}, {"maxFrames", 300}});
    const testsupport::AppResult tutorial = app.Run("first", testsupport::Script(first));
    ASSERT_TRUE(tutorial.ok()) << tutorial.Why();
    SeedBoughtPacks();

    json play = steps::TapToPlay();
    steps::Append(play, Live("MenuView", 900));
    steps::Append(play, steps::TakeDailyGift());
    steps::Append(play, {steps::Wait(30), steps::Click(std::string(kMenu) + "Bottom/BtnStarterPack")});
    steps::Append(play, BuyPack(5));
    steps::Append(play, {Live("MenuView", 60), steps::Click(std::string(kMenu) + "Bottom/BtnSaleHero")});
    steps::Append(play, BuyPack(1));
    steps::Append(play, {steps::Wait(30), Live("MenuView", 60), steps::Click(std::string(kMenu) + "Bottom/BtnFreeFighter"),
                         steps::WaitFor("DialogManager/NoelPackDialog/Content/BtnBuy", 60), steps::Wait(10),
                         steps::Click("DialogManager/NoelPackDialog/Content/BtnBuy"), steps::Wait(30),
                         Live("MenuView", 60)});
    const testsupport::AppResult run = app.Run("play", testsupport::Script(play));
    ASSERT_TRUE(run.ok()) << run.Why();
    const json& d = run.dump;

    const json& p = d["purchases"];
    ASSERT_TRUE(p.is_object()) << d.dump(1);
    EXPECT_EQ(p["count"], 2);
    EXPECT_EQ(p["taken"], json::array({"brawl.combo.5", "brawl.combo.1"}));
    EXPECT_TRUE(p["pending"].is_null());
    EXPECT_TRUE(p["packsToCredit"].empty()) << "every bought pack credited";
    ASSERT_EQ(p["requests"].size(), 2u) << "the holiday pack asked the store nothing";
    for (const json& r : p["requests"]) EXPECT_EQ(r["outcome"], "confirmed");
    EXPECT_EQ(p["requests"][0]["price"], "$0.99");

    const json& b = d["game"]["balances"];
    EXPECT_EQ(b["gem"], 1400);
    EXPECT_EQ(b["coin"], 80000);
    EXPECT_EQ(d["preferences"]["hero_0"], 30) << "the starter pack's hero cards";
    EXPECT_EQ(d["preferences"]["combo.pack5"], 1);
    EXPECT_EQ(d["preferences"]["combo.pack1"], 1);
    EXPECT_TRUE(d["game"]["dialogs"].empty()) << "the carousel closed itself with no pack left";
    EXPECT_EQ(d["game"]["currentView"], 1);

    const auto lines = testsupport::ReadLines(app.dataDir() / "attribution.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("af_purchase"), std::string::npos);
    EXPECT_NE(lines[0].find("\"af_revenue\":\"0.99\""), std::string::npos) << lines[0];
}
