// The conversion dialog's trades in a running game on its data folder: what
// the database holds while the reward-grant dialog still shows the result is
// what a kill at that frame leaves, and the next launch pays nothing twice.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Host.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/serial/TimeSpan.h"
#include "engine/ui/UiSystem.h"
#include "game/core/DataManager.h"
#include "game/shop/BuyMarevDialog.h"
#include "game/shop/PopupConvert.h"
#include "game/ui/DialogManager.h"
#include "tests/game/rewards/GameLaunches.h"

using game::DataManager;
using game::DialogIndex;
using game::DialogManager;

namespace {

// Click puts this in front of its argument, so the paths in the test start inside the dialog.
constexpr const char* kRoot = "DialogManager/PopupConvert/";

// Drives the dialog by its buttons and compares the file with fixed amounts, which works because
// the test sets each balance it trades with.
class ConvertOnDisk : public ::testing::Test {
protected:
    testsupport::Launches launches{launches_test::GameLaunch()};

    void SetUp() override { launches.Start().StepFrames(3); }
    engine::World& world() { return launches.world(); }
    static DataManager& data() { return DataManager::I(); }
    // Runs a frame even when nothing was hit, so a press is handled before the next one. The
    // result goes to ASSERT_TRUE, which stops the test at the first missing button.
    bool Click(const std::string& part) {
        const bool clicked = world().Service<engine::UiSystem>().ClickPath(kRoot + part);
        world().Step();
        return clicked;
    }
    static std::string Card(int hero) { return "Content/ScrollFragment/Viewport/Grid/Card" + std::to_string(hero); }
    // The grant dialog on top, shown and not yet closed.
    static bool GrantShowing() {
        // Checked right before each Read, to prove that the file is read while the result is still
        // on screen.
        const game::BaseDialog* top = DialogManager::I().currentDialog();
        return top != nullptr && top->isShow && top->dialogID == DialogIndex::BuyMarevDialog;
    }

    // The -1 defaults keep a missing value apart from 0, which is a correct result for several
    // fields. heroA is the hero given up (2), heroB the one gained (3).
    struct Disk {
        int coins = -1;
        int gems = -1;
        int stone0 = -1;
        int stone1 = -1;
        int heroA = -1;
        int heroB = -1;
    };
    // The database as a game killed at this frame leaves it.
    Disk Read() {
        auto store = engine::PreferenceStore::OpenFile(launches.dataDir() / engine::kPreferencesFileName);
        Disk disk;
        const auto save = nlohmann::json::parse(store->GetString(DataManager::kSaveKey), nullptr, false);
        if (!save.is_discarded()) {
            // A key absent from the save also gives -1, so the test fails on it instead of reading
            // an empty balance.
            disk.coins = save.value("marev", -1);
            disk.gems = save.value("diamond", -1);
            disk.stone0 = save.value("stone_0", -1);
            disk.stone1 = save.value("stone_1", -1);
        }
        disk.heroA = store->GetInt("hero_2", 0);
        disk.heroB = store->GetInt("hero_3", 0);
        return disk;
    }
};

}  // namespace

TEST_F(ConvertOnDisk, AKillWhileTheGrantShowsKeepsEachTradeWholeAndTheNextLaunchPaysNothingTwice) {
    {
        DataManager::DeferSave oneSave(data());
        // Each call adds the target minus the present amount, which gives 5000 coins, 30 gems, two
        // stones of tier 0 and five fragments of hero 2. Stone tier 1 and hero 3 are emptied the
        // same way.
        data().AddMarev(5000 - data().marev(), "cheat");
        data().AddDiamond(30 - data().diamond(), "cheat");
        data().EarnStone(0, 2 - data().GetStone(0), "cheat");
        data().EarnStone(1, -data().GetStone(1), "cheat");
        data().AddFragment(2, 5 - data().GetFragment(2), "cheat");
        data().AddFragment(3, -data().GetFragment(3), "cheat");
        engine::PlayerPrefs::SetInt(game::PopupConvert::kTutorialKey, 2);
    }
    // The selected tab is static, so it is set before Show for the dialog to open on the
    // fragments.
    game::PopupConvert::idTab() = game::PopupConvert::kTabFragment;
    ASSERT_NE(DialogManager::I().Show(DialogIndex::PopupConvert), nullptr);
    world().StepFrames(2);
    // A slot is pressed first and the card after it fills that slot, so the order decides which
    // hero is spent (A) and which is gained (B).
    ASSERT_TRUE(Click("Content/Fragment/SlotA"));
    ASSERT_TRUE(Click(Card(2)));
    ASSERT_TRUE(Click("Content/Fragment/SlotB"));
    ASSERT_TRUE(Click(Card(3)));
    ASSERT_TRUE(Click("Content/Fragment/BtnConvertGold"));
    ASSERT_TRUE(GrantShowing());
    Disk disk = Read();
    // Five fragments of hero 2 and 3000 of the 5000 coins become three fragments of hero 3.
    EXPECT_EQ(disk.coins, 2000) << "hero 3 is of rank D: 3000 coins";
    EXPECT_EQ(disk.heroA, 0);
    EXPECT_EQ(disk.heroB, 3);

    auto* grant = dynamic_cast<game::BuyMarevDialog*>(DialogManager::I().currentDialog());
    ASSERT_NE(grant, nullptr);
    // The first grant has to be closed before the tabs of the dialog beneath it are pressed.
    grant->OnOK();
    world().Step();
    ASSERT_TRUE(Click("Content/Tabs/Tab1"));
    ASSERT_TRUE(Click("Content/MergeSplit/Stones/Stone0"));
    ASSERT_TRUE(Click("Content/MergeSplit/Merge/BtnMerge"));
    ASSERT_TRUE(GrantShowing());
    disk = Read();
    // The merge takes both tier 0 stones and all 30 gems for one stone of tier 1.
    EXPECT_EQ(disk.gems, 0);
    EXPECT_EQ(disk.stone0, 0);
    EXPECT_EQ(disk.stone1, 1);

    // Killed here: the next launch finds every trade whole, once.
    launches.Relaunch(engine::TimeSpan(0, 0, 5)).StepFrames(3);
    // Read from the relaunched game's memory. A grant paid again at launch would show as 6
    // fragments of hero 3 or 2 stones of tier 1.
    EXPECT_EQ(data().marev(), 2000);
    EXPECT_EQ(data().diamond(), 0);
    EXPECT_EQ(data().GetStone(0), 0);
    EXPECT_EQ(data().GetStone(1), 1);
    EXPECT_EQ(data().GetFragment(2), 0);
    EXPECT_EQ(data().GetFragment(3), 3);
}
