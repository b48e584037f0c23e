// The daily gift in a running game on its data folder: what the database
// holds while the reward-grant dialog still shows the day's gift is what a
// kill at that frame leaves, and the next launch neither loses nor repeats it.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Host.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/serial/TimeSpan.h"
#include "game/core/DataManager.h"
#include "game/rewards/PopupDailyGift.h"
#include "game/ui/DialogManager.h"
#include "game/ui/ViewManager.h"
#include "tests/game/rewards/GameLaunches.h"

using game::DataManager;

namespace {

class DailyGiftOnDisk : public launches_test::GameLaunches {
protected:
    struct Disk {
        int commonKeys = -1;
        int collected = -1;
    };
    // The database as a game killed at this frame leaves it.
    Disk Read() {
        auto store = engine::PreferenceStore::OpenFile(launches.dataDir() / engine::kPreferencesFileName);
        Disk disk;
        const auto save = nlohmann::json::parse(store->GetString(DataManager::kSaveKey), nullptr, false);
        if (!save.is_discarded()) disk.commonKeys = save.value("commonkey", -1);
        disk.collected = store->GetInt("isCollectDailyGift", 0);
        return disk;
    }
    void OpenCalendar() {
        ASSERT_NE(game::ViewManager::I().ShowPopupDailyGift(nullptr, nullptr), nullptr);
        world().StepFrames(70);
    }
};

}  // namespace

TEST_F(DailyGiftOnDisk, AKillWhileTheGiftShowsKeepsItPaidOnceAndTheNextLaunchPaysNothingAgain) {
    Launch();
    OpenCalendar();
    const game::BaseDialog* top = game::DialogManager::I().currentDialog();
    ASSERT_TRUE(top != nullptr && top->isShow && top->dialogID == game::DialogIndex::BuyMarevDialog);
    const Disk disk = Read();
    EXPECT_EQ(disk.commonKeys, 1) << "the day's chest key, stored before the dialog's figure plays";
    EXPECT_EQ(disk.collected, 1) << "with the day's mark, in the same save";

    // Killed here: the next launch has the key once, and today's calendar pays nothing more.
    Relaunch(engine::TimeSpan(0, 0, 5));
    EXPECT_EQ(DataManager::I().commonkey(), 1);
    EXPECT_TRUE(DataManager::I().isCollectDailyGift());
    OpenCalendar();
    EXPECT_EQ(DataManager::I().commonkey(), 1);
}
