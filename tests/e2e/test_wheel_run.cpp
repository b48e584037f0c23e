// The reward wheel on the real executable, by clicks and keys alone: from the
// main menu's Wheel through the day's free spin, whose prize the dump's
// "wheel" section and the balances show; a run that ends in the middle of the
// turn leaves the prize credited once for the next launch; on a 4:3 screen the
// keyboard takes a coin spin (the free spin stays) and Escape does nothing
// while the wheel turns; and the top bar's ticket button opens the offer,
// bought by Enter and the store's confirm panel.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Host.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/AppRun.h"

namespace {

using nlohmann::json;
using testsupport::steps::Append;
using testsupport::steps::Axis;
using testsupport::steps::Back;
using testsupport::steps::Click;
using testsupport::steps::Press;
using testsupport::steps::Screenshot;
using testsupport::steps::Wait;
using testsupport::steps::WaitFor;

constexpr const char* kWheel = "ViewManager/CasinoView/";
constexpr const char* kGrant = "DialogManager/BuyMarevDialog/Content/";
constexpr int kCoins = 10000;
constexpr int kGems = 500;

json Live(const char* view, int maxFrames) { return {{"waitUntil", {{"liveScreen", view}}}, {"maxFrames", maxFrames}}; }

std::string W(const std::string& part) { return kWheel + part; }

// A later launch of the day: the day's gift is taken, and the first walk-in's
// sale offer is put away.
json ToTheWheel() {
    json s = testsupport::steps::TapToPlay();
    Append(s, {WaitFor("ViewManager/MenuView/Right/BtnCasino", 600), Live("MenuView", 600)});
    Append(s, testsupport::steps::PutAwaySaleOffer());
    Append(s, {Wait(30), Click("ViewManager/MenuView/Right/BtnCasino"), Live("CasinoView", 300), Wait(20)});
    return s;
}

// The turn and the payout, then the grant dialog left by its exit once that shows.
json PaidOut() {
    return json::array({WaitFor(std::string(kGrant) + "BtnExit", 600), Wait(20), Click(std::string(kGrant) + "BtnExit"),
                        Wait(100)});
}

std::string FreeSpinFromTheMenu() {
    json s = ToTheWheel();
    Append(s, {Screenshot("wheel_16x9.png"), Click(W("Mid/Buttons/Free/BtnFree")), Wait(120),
               Screenshot("wheel_turning.png")});
    Append(s, PaidOut());
    Append(s, {Screenshot("wheel_after.png"), Click(W("Top/BtnBack")), Live("MenuView", 300), Wait(10)});
    return testsupport::Script(s);
}

std::string CutOffMidTurn() {
    json s = ToTheWheel();
    Append(s, {Click(W("Mid/Buttons/Free/BtnFree")), Wait(150)});
    return testsupport::Script(s);
}

std::string KeysAtFourThree() {
    json s = ToTheWheel();
    // The highlight starts on the free spin; one step right is the coin spin.
    Append(s, {Screenshot("wheel_4x3.png"), Axis("Horizontal", 1), Wait(2), Axis("Horizontal", 0), Wait(2),
               Press("SUBMIT"), Wait(60), Back(), Wait(30)});
    Append(s, PaidOut());
    // The ticket offer from the top bar: Enter asks the store, whose panel
    // the script confirms; the five tickets show in the reward dialog.
    Append(s, {Click(W("Top/Bar/TopUIMenu/TicketSpin/BtnPlus")), WaitFor("DialogManager/PopupTicketSpin/Content/BtnBuy", 60),
               Wait(20), Screenshot("ticket_offer_4x3.png"), Press("SUBMIT"),
               WaitFor("PurchaseCanvas/Panel/BtnConfirm", 60), Wait(10), Click("PurchaseCanvas/Panel/BtnConfirm")});
    Append(s, PaidOut());
    return testsupport::Script(s);
}

class WheelRun : public ::testing::Test {
protected:
    testsupport::AppRun app{"e2e-wheel"};

    json Run(const std::string& name, const std::string& script, const std::string& flags = "") {
        const testsupport::AppResult run = app.Run(name, script, "--frames 6000 " + flags);
        EXPECT_TRUE(run.ok()) << run.Why();
        return run.dump;
    }
    // Past the first launch's tutorial, with coins and gems, and the menu's
    // own guided overlays seen, so they leave the Wheel button free.
    void ToAPlayersData() {
        json first = testsupport::steps::TapToPlay();
        Append(first, {testsupport::steps::WaitForScene("Tutorial", 300), Wait(10)});
        ASSERT_FALSE(Run("first", testsupport::Script(first)).is_discarded());
        json menu = testsupport::steps::TapToPlay();
        Append(menu, {Live("MenuView", 900)});
        // The first visit of the day: the calendar takes the day's gift.
        Append(menu, testsupport::steps::TakeDailyGift());
        ASSERT_FALSE(Run("menu", testsupport::Script(menu)).is_discarded());
        auto store = engine::PreferenceStore::OpenFile(app.dataDir() / engine::kPreferencesFileName);
        json save = json::parse(store->GetString("SAVE_GAME_DATA"), nullptr, false);
        ASSERT_TRUE(save.is_object());
        save["marev"] = kCoins;
        save["diamond"] = kGems;
        store->SetString("SAVE_GAME_DATA", save.dump());
        store->SetInt("MenuView", 2);
        store->SetInt("epic_key_tutorial", 2);
        store->Save();
    }
    static int CoinsOf(const json& wheel) { return wheel["last"]["kind"] == "MAREVE" ? wheel["last"]["amount"].get<int>() : 0; }
};

}  // namespace

TEST_F(WheelRun, FromTheMenusWheelThroughTheDaysFreeSpin) {
    ASSERT_NO_FATAL_FAILURE(ToAPlayersData());
    const json played = Run("played", FreeSpinFromTheMenu());
    ASSERT_FALSE(played.is_discarded());
    const json& wheel = played["wheel"];
    ASSERT_TRUE(wheel.is_object()) << played.dump(1);
    EXPECT_EQ(wheel["freeToday"], 1);
    EXPECT_EQ(wheel["shown"], false) << "back on the menu";
    ASSERT_TRUE(wheel["last"].is_object());
    EXPECT_GE(wheel["last"]["slot"], 0);
    EXPECT_LE(wheel["last"]["slot"], 7);
    EXPECT_EQ(played["game"]["balances"]["coin"], kCoins + CoinsOf(wheel));
    EXPECT_EQ(played["game"]["currentView"], 1);
}

TEST_F(WheelRun, ARunEndingMidTurnLeavesThePrizeCreditedOnce) {
    ASSERT_NO_FATAL_FAILURE(ToAPlayersData());
    const json cut = Run("cut", CutOffMidTurn());
    ASSERT_FALSE(cut.is_discarded());
    EXPECT_EQ(cut["wheel"]["spinning"], true) << "ended in the middle of the turn";
    const int coins = cut["game"]["balances"]["coin"];
    EXPECT_EQ(coins, kCoins + CoinsOf(cut["wheel"]));

    json again = ToTheWheel();
    Append(again, {Wait(30)});
    const json next = Run("next", testsupport::Script(again));
    ASSERT_FALSE(next.is_discarded());
    EXPECT_EQ(next["game"]["balances"]["coin"], coins);
    EXPECT_EQ(next["wheel"]["freeToday"], 1);
    EXPECT_EQ(next["wheel"]["spinning"], false);
    const json* free = testsupport::FindObject(next, W("Mid/Buttons/Free"));
    ASSERT_NE(free, nullptr);
    EXPECT_FALSE(free->value("active", true)) << "the free spin is used";
}

TEST_F(WheelRun, TheKeyboardTakesACoinSpinAtFourThreeAndBuysTheTicketOfferFromTheTopBar) {
    ASSERT_NO_FATAL_FAILURE(ToAPlayersData());
    const json keys = Run("keys", KeysAtFourThree(), "--screen 1440x1080");
    ASSERT_FALSE(keys.is_discarded());
    const json& wheel = keys["wheel"];
    EXPECT_EQ(wheel["freeToday"], 0) << "a coin spin leaves the free spin";
    EXPECT_EQ(wheel["shown"], true) << "Escape during the turn did not leave";
    EXPECT_EQ(keys["game"]["balances"]["coin"], kCoins - 4000 + CoinsOf(wheel));
    EXPECT_TRUE(keys["game"]["dialogs"].empty()) << keys["game"].dump();
    EXPECT_EQ(wheel["tickets"], 5 + (wheel["last"]["kind"] == "TICKET_SPIN" ? 1 : 0)) << "five bought, once";
    EXPECT_EQ(keys["purchases"]["count"], 1);
}
