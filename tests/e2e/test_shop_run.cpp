// The shop on the real executable, by clicks alone: the top bar's gem button
// opens it on the gems, the coins tab trades gems for coins through the
// reward-grant dialog, and the menu's Chests opens it on the chests (on a 4:3
// screen); a gem pack on its doubled offer is bought twice through the
// store's stand-in, doubled once, then at its normal amount. The dump's
// "shop" section shows the tab and the balances stored.
#include <gtest/gtest.h>

#include <fstream>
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

// Each test launches the app several times on one data folder, so whatever a launch stores is what
// the next one starts from. A first launch reaches the tutorial scene and a second the main menu;
// only then are balances written straight into the preferences file, followed by the launches
// under test. Those are driven by step lists, joined from a common walk to the menu and the shop's
// own clicks, and judged by the JSON dump each run returns.
constexpr const char* kShop = "DialogManager/PopupIAP/";
constexpr const char* kMenu = "ViewManager/MenuView/";

std::string P(const std::string& part) { return kShop + part; }

// Starts every script that needs the menu: waiting for the chest button shows the menu is built,
// and the further wait lets it settle before the first click.
json ToTheMenu() {
    json s = testsupport::steps::TapToPlay();
    Append(s, {WaitFor(std::string(kMenu) + "Left/BtnChest", 600), Wait(60)});
    return s;
}

class ShopRun : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so launches within one test share this object
    // and its data folder, while the two tests each have their own.
    testsupport::AppRun app{"e2e-shop"};

    // ASSERT macros need a void function, so a failed run is only recorded here and the dump still
    // goes back; callers assert that it is not discarded before reading it.
    json Run(const std::string& name, const std::string& script, const std::string& flags = "") {
        const testsupport::AppResult run = app.Run(name, script, "--frames 6000 " + flags);
        EXPECT_TRUE(run.ok()) << run.Why();
        return run.dump;
    }
    // Call this between launches, once the app has stored a save. The save is a JSON text inside
    // one preference: it is parsed without exceptions, two fields are replaced, and the whole text
    // is put back, so its other fields survive.
    void SeedGems(int gems) {
        auto store = engine::PreferenceStore::OpenFile(app.dataDir() / engine::kPreferencesFileName);
        json save = json::parse(store->GetString("SAVE_GAME_DATA"), nullptr, false);
        ASSERT_TRUE(save.is_object());
        save["diamond"] = gems;
        save["marev"] = 1000;
        store->SetString("SAVE_GAME_DATA", save.dump());
        // The menu's own guided overlays (the hero screen, the chest key) are
        // another road's; seen already, they leave this one's buttons free.
        store->SetInt("MenuView", 2);
        store->SetInt("epic_key_tutorial", 2);
        store->Save();
    }
    // The store's stand-in confirms every purchase by itself, as a player pressing BUY.
    void ConfirmPurchases() {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the next launch.
        std::ofstream(app.dataDir() / "purchases.json") << R"({"outcome": "confirmed", "answerSeconds": 0.3})";
    }
};

}  // namespace

TEST_F(ShopRun, FromTheTopBarsGemsToACoinTradeAndFromTheMenusChests) {
    json first = testsupport::steps::TapToPlay();
    Append(first, {testsupport::steps::WaitForScene("Tutorial", 300), Wait(10)});
    ASSERT_FALSE(Run("first", testsupport::Script(first)).is_discarded());
    json menu = ToTheMenu();
    ASSERT_FALSE(Run("menu", testsupport::Script(menu)).is_discarded());
    SeedGems(150);

    json s = ToTheMenu();
    // The grant dialog appearing shows the trade went through, and it is closed before the run
    // ends.
    Append(s, {Click(std::string(kMenu) + "TopUIMenu/Gem/BtnPlus"), WaitFor(P("BtnBack"), 60), Wait(20),
               Screenshot("shop_gems.png"), Click(P("Content/Tabs/Tab2")), Wait(10), Screenshot("shop_coins.png"),
               Click(P("Content/Coins/Pack0")), WaitFor("DialogManager/BuyMarevDialog/Content/BtnExit", 200), Wait(10),
               Click("DialogManager/BuyMarevDialog/Content/BtnExit"), Wait(30)});
    const json played = Run("played", testsupport::Script(s));
    ASSERT_FALSE(played.is_discarded());
    const json& shop = played["shop"];
    ASSERT_TRUE(shop.is_object()) << played.dump(1);
    EXPECT_EQ(shop["popup"]["shown"], true);
    EXPECT_EQ(shop["popup"]["tab"], 2) << "opened on the gems, moved to the coins";
    // Pack0 costs 100 gems and gives 10000 coins: 150 becomes 50, and 1000 becomes 11000.
    EXPECT_EQ(shop["gems"], 150 - 100);
    EXPECT_EQ(shop["coins"], 1000 + 10000);

    json chests = ToTheMenu();
    Append(chests, {Click(std::string(kMenu) + "Left/BtnChest"), WaitFor(P("BtnBack"), 60), Wait(20),
                    Screenshot("shop_chest_4x3.png")});
    const json chest = Run("chest", testsupport::Script(chests), "--screen 1440x1080");
    ASSERT_FALSE(chest.is_discarded());
    EXPECT_EQ(chest["shop"]["popup"]["shown"], true);
    // Tabs count from 1: gems 1, coins 2, chests 3.
    EXPECT_EQ(chest["shop"]["popup"]["tab"], 3);
    EXPECT_EQ(chest["shop"]["gems"], 50) << "the trade was kept across the relaunch";

    json back = ToTheMenu();
    Append(back, {Click(std::string(kMenu) + "TopUIMenu/Coin/BtnPlus"), WaitFor(P("BtnBack"), 60), Wait(20),
                  Screenshot("shop_coins_21x9.png"), Back(), Wait(30)});
    const json closed = Run("back", testsupport::Script(back), "--screen 2520x1080");
    ASSERT_FALSE(closed.is_discarded());
    EXPECT_EQ(closed["shop"]["popup"]["shown"], false) << "closed by the back key";
    // The dump still reports the last tab after the popup has closed.
    EXPECT_EQ(closed["shop"]["popup"]["tab"], 2) << "it had opened on the coins";
    EXPECT_EQ(closed["game"]["currentView"], 1);
}

TEST_F(ShopRun, FromTheTopBarsGemsADoubledGemPackGivesTheDoubleOnceThenTheNormalAmount) {
    json first = testsupport::steps::TapToPlay();
    Append(first, {testsupport::steps::WaitForScene("Tutorial", 300), Wait(10)});
    ASSERT_FALSE(Run("first", testsupport::Script(first)).is_discarded());
    json menu = ToTheMenu();
    ASSERT_FALSE(Run("menu", testsupport::Script(menu)).is_discarded());
    SeedGems(0);
    ConfirmPurchases();

    const std::string grantExit = "DialogManager/BuyMarevDialog/Content/BtnExit";
    json s = ToTheMenu();
    // Both purchases wait for the same dialog, so the first one must be closed and gone before the
    // second click; otherwise the second wait could be met by the old dialog.
    Append(s, {Click(std::string(kMenu) + "TopUIMenu/Gem/BtnPlus"), WaitFor(P("BtnBack"), 60), Wait(20),
               Screenshot("shop_gem_packs.png"), Click(P("Content/Gems/Pack1")), WaitFor(grantExit, 300), Wait(10),
               Click(grantExit), Wait(30), Click(P("Content/Gems/Pack1")), WaitFor(grantExit, 300), Wait(10),
               Click(grantExit), Wait(30)});
    const json played = Run("gem-packs", testsupport::Script(s));
    ASSERT_FALSE(played.is_discarded());
    const json& shop = played["shop"];
    ASSERT_TRUE(shop.is_object()) << played.dump(1);
    EXPECT_EQ(shop["popup"]["tab"], 1);
    // Starting from zero, the balance is just the two grants: twice 550, then 550, making 1650.
    EXPECT_EQ(shop["gems"], 1100 + 550) << "the doubled pack, then the same pack at its normal amount";
    EXPECT_EQ(shop["popup"]["gemPacks"][1]["doubled"], false);
    EXPECT_EQ(shop["popup"]["gemPacks"][1]["gems"], 550);
    EXPECT_EQ(played["purchases"]["count"], 2);
    // Both purchases use the same product id; the doubling changes the gems granted, not the
    // product bought.
    EXPECT_EQ(played["purchases"]["taken"], json::array({"brawl.gems.1", "brawl.gems.1"}));
    EXPECT_EQ(played["preferences"]["packgemx21"], 0);
}
