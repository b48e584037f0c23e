// The talent dialog in the running game: the price of each upgrade, what a
// press charges and stores before the wheel moves, the wheel stopping on the
// talent that was stored, the draw's weights, the guided free upgrade, and
// the close control and back key held off while the wheel spins.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Host.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Layout.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/heroes/PopupTalent.h"
#include "game/heroes/TalentNode.h"
#include "game/ui/DialogManager.h"
#include "game/ui/ToolTip.h"
#include "game/shop/PopupIAP.h"
#include "tests/game/rewards/GameLaunches.h"
#include "tests/game/ui/FocusWalk.h"

using game::DataManager;
using game::DialogIndex;
using game::DialogManager;
using game::ETalent;
using game::PopupTalent;

namespace {

// Ends in a slash so that a button's path below the dialog can be appended as it stands, both for
// clicks and for the names the focus walk returns.
constexpr const char* kPopup = "DialogManager/PopupTalent/";

// Each test runs a launched game, with three frames stepped before its body starts. The helpers
// act either through the dialog's own controls or directly on the DataManager, and ReadDisk looks
// past both at the stored file.
class Talents : public ::testing::Test {
protected:
    testsupport::Launches launches{launches_test::GameLaunch()};

    void SetUp() override { launches.Start().StepFrames(3); }
    engine::World& world() { return launches.world(); }
    static DataManager& data() { return DataManager::I(); }

    // Slots are added to those already there, while coins end at exactly the given amount because
    // only the difference to the current balance is passed on. With 300 coins held, a target of
    // 999 adds 699.
    static void Give(int slots, int coins) {
        for (int i = 0; i < slots; ++i) data().AddSlotTalentUpgrade();
        data().AddMarev(coins - data().marev(), "cheat");
    }
    // Two frames pass after the dialog is shown, so that callers read its texts and states from a
    // dialog that has already been updated.
    PopupTalent& Open() {
        auto* popup = dynamic_cast<PopupTalent*>(DialogManager::I().Show(DialogIndex::popupTalent));
        EXPECT_NE(popup, nullptr);
        world().StepFrames(2);
        return *popup;
    }
    // Tells whether the click was taken, which is not whether the action behind it was allowed. A
    // refused purchase still returns true, so tests check balances separately. The frame stepped
    // here lets the press take effect before the caller looks.
    bool Click(const std::string& button) {
        const bool clicked = world().Service<engine::UiSystem>().ClickPath(kPopup + button);
        world().Step();
        return clicked;
    }
    // The key is down for one frame and up for the next, so a second call counts as a new press.
    // It uses two frames in all, which a test that counts frames has to add.
    void PressBack() {
        auto& kit = world().Service<engine::TouchControls>();
        kit.PressButton(engine::TouchControls::kBackButton);
        world().Step();
        kit.ReleaseButton(engine::TouchControls::kBackButton);
        world().Step();
    }
    // Steps until the wheel rests; the frames it took.
    int SpinToTheEnd(PopupTalent& popup, std::vector<int>* resting = nullptr) {
        // The limit of 60 * 30 = 1800 frames ends the loop if the wheel never stops, so such a
        // failure shows up in the caller's checks instead of hanging the run.
        int frames = 0;
        while (popup.isSpin && frames < 60 * 30) {
            world().Step();
            ++frames;
            // Samples the highlighted node on the first frame that the result panel is up. The
            // empty() check keeps it to one sample, so a highlight that moved on afterwards could
            // not replace it.
            if (resting != nullptr && popup.objTalentUpgrade->activeSelf() && resting->empty())
                resting->push_back(popup.highlighted());
        }
        return frames;
    }
    // Searches the whole stack and not just its top, and also asks for isShow, because an entry in
    // the stack need not be visible.
    static bool Shown(DialogIndex id) {
        for (const auto& d : DialogManager::I().dialogStack())
            if (d->dialogID == id && d->isShow) return true;
        return false;
    }

    // What the database on disk holds now, as a game killed at this frame leaves it.
    struct OnDisk {
        // The -1 values and the empty list remain when a record cannot be parsed, so an unreadable
        // save fails the comparisons instead of passing for a real balance of zero.
        int coins = -1;
        int upgradeCount = -1;
        std::vector<int> levels;
    };
    OnDisk ReadDisk() {
        // Opens the preference file through a second store instead of asking the running game, so
        // a change that is still only in memory is not seen here.
        auto store = engine::PreferenceStore::OpenFile(launches.dataDir() / engine::kPreferencesFileName);
        OnDisk disk;
        // With exceptions switched off, a text that is not JSON gives a discarded value, which the
        // checks below skip.
        const auto save = nlohmann::json::parse(store->GetString(DataManager::kSaveKey), nullptr, false);
        const auto talents = nlohmann::json::parse(store->GetString("veltara.talen.data"), nullptr, false);
        if (!save.is_discarded()) disk.coins = save.value("marev", -1);
        if (!talents.is_discarded()) {
            disk.upgradeCount = talents.value("upgradeCount", -1);
            // A missing level reads as -9, to keep it apart from -1, the stored level of a talent
            // not yet learned.
            for (const auto& node : talents["talents"]) disk.levels.push_back(node.value("level", -9));
        }
        return disk;
    }
};

TEST_F(Talents, EachUpgradeCostsAThousandCoinsAndAHundredMoreForEveryOneBefore) {
    struct Case {
        int done;
        int price;
    };
    // The price is 1000 + 100 * done, so seven earlier upgrades give 1700. The three cases share
    // one running game, and the count, slots and coins are therefore set again before each
    // opening.
    for (const Case c : {Case{0, 1000}, Case{1, 1100}, Case{7, 1700}}) {
        data().talentData.upgradeCount = c.done;
        // One slot more than the upgrades done, so the press is not refused for want of a slot at
        // any of the three counts.
        data().talentData.upgradeSlot = c.done + 1;
        Give(0, 5000);
        PopupTalent& popup = Open();
        EXPECT_EQ(popup.txtCoinUpgrade->text, std::to_string(c.price)) << c.done;
        EXPECT_EQ(popup.txtUpgradeNoti->text, "Upgraded " + std::to_string(c.done) + " times");
        ASSERT_TRUE(Click("Content/BtnUpgrade"));
        EXPECT_EQ(data().marev(), 5000 - c.price) << c.done;
        EXPECT_EQ(data().GetTalentUpgradeCount(), c.done + 1);
        // The wheel has to come to rest before the dialog is hidden, so that the next case opens
        // it idle and its press is accepted.
        SpinToTheEnd(popup);
        DialogManager::I().Hide(popup);
        world().Step();
    }
}

// The 5000 coins would cover the first price of 1000, which leaves the missing slot as the reason
// for the refusal. Level and map are counted from zero, so level 3 on map 1 is announced as level
// 4 of chapter 2.
TEST_F(Talents, WithoutASlotNothingIsSpentAndTheBubbleSaysWhereTheNextIsEarned) {
    Give(0, 5000);
    data().SetLevelCurrent(3);
    data().SetMapCurrent(1);
    PopupTalent& popup = Open();
    EXPECT_TRUE(popup.imgBtnUpgrade->grey);
    ASSERT_TRUE(Click("Content/BtnUpgrade"));
    EXPECT_EQ(data().marev(), 5000);
    EXPECT_EQ(data().GetTalentUpgradeCount(), 0);
    EXPECT_FALSE(popup.isSpin);
    game::ToolTip* tip = DialogManager::I().toolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->gameObject().activeSelf());
    EXPECT_EQ(tip->txtTitle->text, "TO CONTINUE");
    EXPECT_EQ(tip->txtInfo->text, "Completed level 4 Chapter 2");
}

// A slot is there and the balance is one coin below the price of 1000, so this is the edge at
// which coins alone stop the upgrade.
TEST_F(Talents, TooFewCoinsOpenTheShopOnItsCoinsAndSpendNothing) {
    Give(1, 999);
    PopupTalent& popup = Open();
    EXPECT_EQ(popup.txtCoinUpgrade->color, (engine::Color{1.0f, 0.25f, 0.2f, 1.0f})) << "the price shows red";
    ASSERT_TRUE(Click("Content/BtnUpgrade"));
    EXPECT_EQ(data().marev(), 999);
    EXPECT_EQ(data().GetTalentUpgradeCount(), 0);
    EXPECT_FALSE(popup.isSpin);
    auto* shop = dynamic_cast<game::PopupIAP*>(DialogManager::I().currentDialog());
    ASSERT_NE(shop, nullptr) << "the shop opens over the talents";
    EXPECT_EQ(shop->targetPanel, static_cast<int>(game::PopupIapParams::TypePopup::COINS));
    DialogManager::I().Hide(*shop);
    EXPECT_EQ(DialogManager::I().currentDialog(), &popup) << "closing the shop returns to the talents";
}

TEST_F(Talents, TheUpgradeIsStoredWhenPressedAndTheWheelStopsOnIt) {
    Give(1, 3000);
    PopupTalent& popup = Open();
    ASSERT_TRUE(popup.nodesInOrder());
    ASSERT_TRUE(Click("Content/BtnUpgrade"));
    ASSERT_TRUE(popup.isSpin);
    // The target is already known one frame after the press, long before the wheel stops. It is
    // kept here to be compared with the disk, the node and the resting place.
    const int target = popup._targetId;
    ASSERT_GE(target, 0);
    ASSERT_LT(target, game::kTalentCount);

    // Killed now, the game would keep both the charge and the talent.
    const OnDisk disk = ReadDisk();
    EXPECT_EQ(disk.coins, 2000);
    EXPECT_EQ(disk.upgradeCount, 1);
    // The size is asserted first because the loop below indexes nine entries. A first upgrade
    // raises a talent from -1 to 0 on disk, while the label shows that level as 1.
    ASSERT_EQ(disk.levels.size(), 9u);
    for (int t = 0; t < 9; ++t) EXPECT_EQ(disk.levels[static_cast<std::size_t>(t)], t == target ? 0 : -1) << t;

    // The wheel only presents it: the node still shows its lock until the end.
    game::TalentNode* node = popup.talentNodes[static_cast<std::size_t>(target)];
    EXPECT_TRUE(node->objLock->activeSelf());
    // While it spins the close control and the back key leave the dialog up.
    Click("BtnBack");
    PressBack();
    EXPECT_TRUE(Shown(DialogIndex::popupTalent));
    EXPECT_FALSE(node->btnTalent->interactable());

    std::vector<int> resting;
    // The 4 are the frames stepped since the press: one in the click on the upgrade, one in the
    // click on BtnBack and two in PressBack. At 60 frames a second the bounds of 600 and 780
    // frames stand for 10 and 13 seconds.
    const int frames = SpinToTheEnd(popup, &resting) + 4;
    EXPECT_GT(frames, 60 * 10) << "about eleven seconds";
    EXPECT_LT(frames, 60 * 13);
    ASSERT_EQ(resting.size(), 1u);
    EXPECT_EQ(resting[0], target) << "the wheel rests on the talent stored";
    EXPECT_FALSE(node->objLock->activeSelf());
    EXPECT_EQ(node->txtLevel->text, "1");
    EXPECT_TRUE(popup.objTalentUpgrade->activeSelf());
    EXPECT_FALSE(popup.txtTitleTalentUpgrade->text.empty());
    EXPECT_EQ(popup.txtLevelTalentUpgrade->text, "1");
    EXPECT_EQ(data().marev(), 2000) << "charged once";
    EXPECT_EQ(data().GetTalentUpgradeCount(), 1);
    EXPECT_TRUE(node->btnTalent->interactable());

    // At rest the close control works again.
    ASSERT_TRUE(Click("BtnBack"));
    world().Step();
    EXPECT_FALSE(Shown(DialogIndex::popupTalent));
}

// The expected weights follow 10 minus the level: 11 at level -1 and 6 at level 4. A talent at its
// maximum, or one without an entry in the record, gets zero instead.
TEST_F(Talents, TheDrawFavoursTheLessDevelopedTalentsAndNeverOneThatCannotRise) {
    const game::ConfigTalentData* table = game::ConfigDataManager::configTalentData();
    ASSERT_NE(table, nullptr);
    auto weights = game::GameManager::TalentWeights();
    for (float w : weights) EXPECT_EQ(w, 11.0f) << "none learned: each has 1/9";

    auto& talents = data().talentData.talents;
    talents[2].level = 4;
    talents[5].level = table->GetTalentMaxLevel(ETalent::ENERGY);
    talents.resize(8);  // a damaged record without the last talent
    weights = game::GameManager::TalentWeights();
    EXPECT_EQ(weights[2], 6.0f);
    EXPECT_EQ(weights[5], 0.0f) << "at its maximum";
    EXPECT_EQ(weights[8], 0.0f) << "not in the record: an upgrade could not store it";
    EXPECT_EQ(weights[0], 11.0f);
    // The six untouched talents weigh 11 each and talent 2 weighs 6, 72 in all. Were 5 or 8 given
    // even a weight of 6, 200 draws would be very unlikely to miss it.
    for (int i = 0; i < 200; ++i) {
        const int drawn = game::GameManager::I().RandomTalentID();
        EXPECT_NE(drawn, 5);
        EXPECT_NE(drawn, 8);
    }
}

// Slot and coins are both sufficient here, so the press gets as far as the draw and is refused
// because all nine talents stand at their maximum.
TEST_F(Talents, NothingIsChargedWhenNoTalentCanRise) {
    const game::ConfigTalentData* table = game::ConfigDataManager::configTalentData();
    for (int t = 0; t < game::kTalentCount; ++t)
        data().talentData.talents[static_cast<std::size_t>(t)].level = table->GetTalentMaxLevel(static_cast<ETalent>(t));
    data().talentData.upgradeSlot = 1;  // a slot left over (the table shrank since)
    Give(0, 5000);
    PopupTalent& popup = Open();
    // Capturing starts after the dialog has opened, so the message found below comes from the
    // press.
    engine::LogCapture log;
    ASSERT_TRUE(Click("Content/BtnUpgrade"));
    EXPECT_EQ(data().marev(), 5000);
    EXPECT_EQ(data().GetTalentUpgradeCount(), 0);
    EXPECT_FALSE(popup.isSpin);
    EXPECT_TRUE(log.Contains("nothing is charged"));
}

TEST_F(Talents, TheGuidedFirstUpgradeIsFreeOnce) {
    Give(1, 0);
    // Has to be set before the dialog opens. At 1 the price reads Free and the coin icon is
    // hidden, and the press then moves the key on to 2, which ends the offer.
    engine::PlayerPrefs::SetInt(PopupTalent::kTutorialKey, 1);
    PopupTalent& popup = Open();
    EXPECT_EQ(popup.txtCoinUpgrade->text, "Free");
    EXPECT_FALSE(popup.objCoin->activeSelf());
    ASSERT_TRUE(Click("Content/BtnUpgrade"));
    ASSERT_TRUE(popup.isSpin);
    EXPECT_EQ(data().marev(), 0);
    EXPECT_EQ(data().GetTalentUpgradeCount(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PopupTalent::kTutorialKey), 2) << "the overlay is done";
    // Read while the wheel still spins, so neither the wheel's end nor the result panel is needed
    // for the upgrade to be kept.
    EXPECT_EQ(ReadDisk().upgradeCount, 1) << "stored with the overlay's key";
    SpinToTheEnd(popup);
    ASSERT_TRUE(Click("Content/Result/BtnOk"));
    EXPECT_FALSE(popup.objTalentUpgrade->activeSelf());
    // A second press finds no slot and no free upgrade.
    ASSERT_TRUE(Click("Content/BtnUpgrade"));
    EXPECT_FALSE(popup.isSpin);
    EXPECT_EQ(data().GetTalentUpgradeCount(), 1);
    // With one upgrade done and the offer used, the ordinary price is back: 1000 + 100 * 1.
    EXPECT_EQ(popup.txtCoinUpgrade->text, "1100");
    EXPECT_TRUE(popup.objCoin->activeSelf());
}

TEST_F(Talents, AWheelNodeHoldingAnotherTalentIsSetRightWhenTheDialogIsMade) {
    auto& resources = world().Service<engine::Resources>();
    // The ordered kind keeps the members in the order of the file when the layout is written out
    // again, so the talent of one node is the only thing changed.
    nlohmann::ordered_json layout;
    {
        const std::filesystem::path file = resources.AssetRoot() / "ui/Popup/PopupTalent.json";
        std::ifstream in(file);
        layout = nlohmann::ordered_json::parse(in);
    }
    // Node 3 of the wheel made to hold talent 5.
    for (auto& child : layout["children"]) {
        if (child["name"] != "Content") continue;
        for (auto& part : child["children"]) {
            if (part["name"] != "Wheel") continue;
            for (auto& node : part["children"]) {
                if (node["name"] != "Node3") continue;
                for (auto& component : node["components"])
                    if (component["type"] == "TalentNode") component["talent"] = "ENERGY";
            }
        }
    }
    auto parsed = engine::Layout::Parse("ui/Popup/PopupTalentMixed", layout.dump());
    ASSERT_TRUE(parsed);
    // Must exist before the dialog is instantiated, because the wrong node is reported while the
    // dialog is being made.
    engine::LogCapture log;
    engine::GameObject& made = world().Instantiate(*engine::Layout::AsTemplate(parsed));
    auto* popup = made.GetComponent<PopupTalent>();
    ASSERT_NE(popup, nullptr);
    // Stays false although the loop below finds the talents put right: it tells how the layout
    // held them, not how they stand after the correction.
    EXPECT_FALSE(popup->nodesInOrder());
    EXPECT_TRUE(log.Contains("wheel node 3 holds talent 5"));
    for (int i = 0; i < game::kTalentCount; ++i)
        EXPECT_EQ(popup->talentNodes[static_cast<std::size_t>(i)]->talent, static_cast<ETalent>(i));
}

// Covers the keyboard's whole way: the first focus, the reach of the nine wheel nodes and the
// close control, and Enter doing what a click does, with 3000 - 1000 = 2000 coins left.
TEST_F(Talents, TheKeysReachEveryTalentAndEnterBuysTheUpgrade) {
    Give(1, 3000);
    PopupTalent& popup = Open();
    world().Step();
    ASSERT_NE(focus_test::Focused(), nullptr);
    EXPECT_EQ(focus_test::Focused()->gameObject().name(), "BtnUpgrade") << "the keys start on the upgrade";
    const std::set<std::string> reached = focus_test::Walk(world(), 12);
    for (int i = 0; i < game::kTalentCount; ++i)
        EXPECT_TRUE(reached.count(std::string(kPopup) + "Content/Wheel/Node" + std::to_string(i))) << i;
    EXPECT_TRUE(reached.count(std::string(kPopup) + "BtnBack"));
    ASSERT_TRUE(focus_test::FocusOn(world(), std::string(kPopup) + "Content/BtnUpgrade"));
    focus_test::PressEnter(world());
    EXPECT_TRUE(popup.isSpin);
    EXPECT_EQ(data().marev(), 2000);
}

}  // namespace
