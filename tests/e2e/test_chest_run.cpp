// The chests tab on the real executable, by clicks and presses alone: the
// menu's Chests opens the shop on its chests; the epic chest's guided overlay
// lifts the key opening (the back key walks it on, the shop stays); the key
// opens the chest and the card popup turns its cards; the common chest opens
// for gems on a 4:3 screen, and ten epic chests with too few gems move the
// shop to its gems tab. The dump's "shop" section shows what is stored.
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
using testsupport::steps::Press;
using testsupport::steps::Screenshot;
using testsupport::steps::Wait;
using testsupport::steps::WaitFor;

constexpr const char* kShop = "DialogManager/PopupIAP/";
constexpr const char* kCards = "DialogManager/PopupShowReward/Content/";
constexpr const char* kMenu = "ViewManager/MenuView/";

std::string P(const std::string& part) { return kShop + part; }
std::string C(const std::string& part) { return kCards + part; }

json ToTheChests() {
    json s = testsupport::steps::TapToPlay();
    Append(s, {WaitFor(std::string(kMenu) + "Left/BtnChest", 600), Wait(60), Click(std::string(kMenu) + "Left/BtnChest"),
               WaitFor(P("BtnBack"), 60), Wait(40)});
    return s;
}

// The card popup's cards turned by the keyboard's Enter, the extra-card offer
// declined, and the summary closed.
json TurnEveryCard(int cards, const std::string& summaryShot) {
    json s = json::array({WaitFor(C("CardArea"), 60)});
    for (int i = 1; i < cards; ++i) Append(s, {Wait(100), Press("SUBMIT")});
    Append(s, {WaitFor(C("NoThanks"), 400), Wait(10), Click(C("NoThanks")), WaitFor(C("AllReward/BtnClose"), 120),
               Wait(20)});
    if (!summaryShot.empty()) s.push_back(Screenshot(summaryShot));
    Append(s, {Click(C("AllReward/BtnClose")), Wait(30)});
    return s;
}

int Fragments(const json& dump) {
    int sum = 0;
    for (const json& hero : dump["heroes"]["heroes"]) sum += hero.value("fragments", 0);
    return sum;
}

class ChestRun : public ::testing::Test {
protected:
    testsupport::AppRun app{"e2e-chests"};

    json Run(const std::string& name, const std::string& script, const std::string& flags = "") {
        const testsupport::AppResult run = app.Run(name, script, "--frames 8000 " + flags);
        EXPECT_TRUE(run.ok()) << run.Why();
        return run.dump;
    }
    // One epic key and some gems; the menu's own overlays seen, so the chest
    // tab's overlay is the next one due.
    void Seed(int gems, int epicKeys) {
        auto store = engine::PreferenceStore::OpenFile(app.dataDir() / engine::kPreferencesFileName);
        json save = json::parse(store->GetString("SAVE_GAME_DATA"), nullptr, false);
        ASSERT_TRUE(save.is_object());
        save["diamond"] = gems;
        save["epickey"] = epicKeys;
        save["commonkey"] = 0;
        store->SetString("SAVE_GAME_DATA", save.dump());
        store->SetInt("MenuView", 2);
        store->SetInt("epic_key_tutorial", 2);
        store->Save();
    }
};

}  // namespace

TEST_F(ChestRun, FromTheMenusChestsThroughTheEpicTutorialToOpenedChestsAndTheirCards) {
    json first = testsupport::steps::TapToPlay();
    Append(first, {testsupport::steps::WaitForScene("Tutorial", 300), Wait(10)});
    ASSERT_FALSE(Run("first", testsupport::Script(first)).is_discarded());
    json menu = testsupport::steps::TapToPlay();
    Append(menu, {WaitFor(std::string(kMenu) + "Left/BtnChest", 600), Wait(30)});
    const json before = Run("menu", testsupport::Script(menu));
    ASSERT_FALSE(before.is_discarded());
    Seed(3699, 1);

    // The overlay lifts the key opening; the back key walks it on and the shop stays.
    json s = ToTheChests();
    Append(s, {Wait(30), Screenshot("chest_tutorial.png"), Back(), Wait(30)});
    const json walked = Run("tutorial", testsupport::Script(s));
    ASSERT_FALSE(walked.is_discarded());
    const json& chests = walked["shop"]["chests"];
    ASSERT_TRUE(chests.is_object()) << walked["shop"].dump(1);
    EXPECT_EQ(walked["shop"]["popup"]["shown"], true) << "the back key only walked the overlay on";
    EXPECT_EQ(walked["shop"]["popup"]["tab"], 3);
    EXPECT_EQ(chests["tutorial"]["epic_key_tutorial"], 33);
    EXPECT_EQ(chests["tutorial"]["TabChestEpic"], 2);
    EXPECT_EQ(chests["tutorial"]["running"], false);
    EXPECT_EQ(chests["epic"]["group"], "haskey");
    EXPECT_EQ(chests["epic"]["free"], false) << "the epic chest's first wait runs from the first launch";
    EXPECT_EQ(chests["keys"]["epic"], 1) << "nothing opened yet";

    // The key opens the epic chest; its five cards turn by Enter.
    json open = ToTheChests();
    Append(open, {Screenshot("chest_16x9.png"), Click(P("Content/Chest/Epic/KeySlot/HasKey"))});
    Append(open, TurnEveryCard(5, "chest_cards.png"));
    const json opened = Run("epic", testsupport::Script(open));
    ASSERT_FALSE(opened.is_discarded());
    EXPECT_EQ(opened["shop"]["epicKeys"], 0);
    EXPECT_EQ(opened["shop"]["gems"], 3699);
    EXPECT_EQ(opened["shop"]["chests"]["epic"]["group"], "nokey");
    EXPECT_EQ(opened["game"]["dialogs"], json::array({25})) << "the card popup closed, the shop under it stays";
    // Three hero cards of 6 to 11 fragments each are the player's.
    const int gained = Fragments(opened) - Fragments(walked);
    EXPECT_GE(gained, 18);
    EXPECT_LE(gained, 33);

    // On a 4:3 screen: the common chest for 100 gems, then ten epic chests
    // with one gem short move the shop to its gems tab.
    json common = ToTheChests();
    Append(common, {Screenshot("chest_4x3.png"), Click(P("Content/Chest/Common/BtnGem"))});
    Append(common, TurnEveryCard(3, ""));
    Append(common, {Click(P("Content/Chest/Epic/BtnGemx10")), Wait(20)});
    const json gems = Run("common", testsupport::Script(common), "--screen 1440x1080");
    ASSERT_FALSE(gems.is_discarded());
    EXPECT_EQ(gems["shop"]["gems"], 3599);
    EXPECT_EQ(gems["shop"]["popup"]["tab"], 1) << "too few gems for ten chests: the gems tab";
    EXPECT_EQ(gems["shop"]["chests"]["common"]["free"], true) << "a paid opening starts no wait";
}
