// A chest opened in a running game on its data folder: what the database
// holds while the card popup still turns the first card is what a kill at
// that frame leaves, and the next launch pays nothing twice.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Host.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/serial/TimeSpan.h"
#include "engine/ui/UiSystem.h"
#include "game/core/DataManager.h"
#include "game/core/GameTypes.h"
#include "game/rewards/PopupShowReward.h"
#include "game/shop/TabChestEpic.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PopupIapParams.h"
#include "tests/game/rewards/GameLaunches.h"

using game::DataManager;
using game::DialogIndex;
using game::DialogManager;

namespace {

// Holds the same totals from two sources, the file and the running game, so that a test can set
// what a kill would leave against what was paid.
class ChestOnDisk : public ::testing::Test {
protected:
    testsupport::Launches launches{launches_test::GameLaunch()};

    void SetUp() override { launches.Start().StepFrames(3); }
    engine::World& world() { return launches.world(); }
    static DataManager& data() { return DataManager::I(); }

    // Gems start at -1 so that a missing or unreadable save cannot pass for the 0 the test
    // expects.
    struct Disk {
        int gems = -1;
        int fragments = 0;
        int stones = 0;
    };
    // The database as a game killed at this frame leaves it.
    Disk Read() {
        // Opens a second store on the live file, so amounts held only in the game's memory do not
        // show up.
        auto store = engine::PreferenceStore::OpenFile(launches.dataDir() / engine::kPreferencesFileName);
        Disk disk;
        // With exceptions turned off, bad or empty text gives a discarded value, and the gems stay
        // at -1.
        const auto save = nlohmann::json::parse(store->GetString(DataManager::kSaveKey), nullptr, false);
        if (!save.is_discarded()) {
            disk.gems = save.value("diamond", -1);
            for (int t = 0; t < game::kStoneTierCount; ++t) disk.stones += save.value("stone_" + std::to_string(t), 0);
        }
        // Fragments have keys of their own, while gems and stones sit inside the one save text, so
        // a whole opening needs both places written.
        for (int h = 0; h < game::kHeroCount; ++h) disk.fragments += store->GetInt("hero_" + std::to_string(h), 0);
        return disk;
    }
    static Disk Held() {
        Disk held{data().diamond(), 0, 0};
        for (int h = 0; h < game::kHeroCount; ++h) held.fragments += data().GetFragment(h);
        for (int t = 0; t < game::kStoneTierCount; ++t) held.stones += data().GetStone(t);
        return held;
    }
};

}  // namespace

TEST_F(ChestOnDisk, AKillWhileTheFirstCardTurnsKeepsTheOpeningWholeAndTheNextLaunchPaysNothingTwice) {
    {
        DataManager::DeferSave oneSave(data());
        // Adding the difference makes the balance exactly 400 whatever it was: with 150 held, 250
        // are added. The opening spends all of it.
        data().AddDiamond(400 - data().diamond(), "cheat");
        engine::PlayerPrefs::SetInt(game::TabChestEpic::kMenuTutorialKey, 0);
    }
    // Read after the setup above, so later differences come from the chest alone.
    const Disk before = Held();
    ASSERT_NE(DialogManager::I().Show(DialogIndex::PopupIAP,
                                      std::make_shared<game::PopupIapParams>(game::PopupIapParams::TypePopup::CHEST)),
              nullptr);
    world().StepFrames(2);
    ASSERT_TRUE(world().Service<engine::UiSystem>().ClickPath("DialogManager/PopupIAP/Content/Chest/Epic/BtnGem"));
    // A single frame, so the popup is still on its cards when the file is read; the SummaryShown
    // check confirms it.
    world().Step();
    auto* cards = dynamic_cast<game::PopupShowReward*>(DialogManager::I().currentDialog());
    ASSERT_NE(cards, nullptr);
    ASSERT_FALSE(cards->SummaryShown());
    // The expected amounts come from the cards actually drawn, as the fragment total is only known
    // to be at least 18. The stones are always 4.
    int fragments = 0;
    int stones = 0;
    for (const auto& card : cards->listCardData) {
        if (card.itemType == game::reward::CardItem::ItemType::HERO) fragments += card.value;
        if (card.itemType == game::reward::CardItem::ItemType::STONE) stones += card.value;
    }
    ASSERT_GE(fragments, 3 * 6);
    ASSERT_EQ(stones, 2 * 2);
    const Disk disk = Read();
    EXPECT_EQ(disk.gems, 0);
    EXPECT_EQ(disk.fragments, before.fragments + fragments);
    EXPECT_EQ(disk.stones, before.stones + stones);

    // Killed here: the next launch finds the opening whole, once.
    launches.Relaunch(engine::TimeSpan(0, 0, 5)).StepFrames(3);
    // These are the relaunched game's own balances. A reward paid again at launch would add the
    // card totals a second time.
    const Disk after = Held();
    EXPECT_EQ(after.gems, 0);
    EXPECT_EQ(after.fragments, before.fragments + fragments);
    EXPECT_EQ(after.stones, before.stones + stones);
}
