// The player is told once per run when progress cannot be saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/GameTypes.h"
#include "game/flow/GameScenes.h"
#include "game/flow/SaveProblemNotice.h"
#include "game/ui/DialogManager.h"
#include "game/ui/MessageDialog.h"
#include "tests/support/TempDir.h"

using namespace game;

namespace {

// Start must run before anything else in a test, because world and store are empty until then. The
// store pointer is borrowed from the World, so it is good only while that World lives.
class SaveNotice : public ::testing::Test {
protected:
    testsupport::TempDir dir{"brawl-save-notice"};
    std::unique_ptr<engine::World> world;
    engine::PreferenceStore* store = nullptr;

    void Start(const std::filesystem::path& prefsPath) {
        world = std::make_unique<engine::World>();
        // The store goes in before the game is registered and the boot scene loaded, so the first
        // frames already run against the test's own file.
        store = &engine::InstallPreferences(*world, engine::PreferenceStore::OpenFile(prefsPath));
        RegisterGame(*world);
        world->scenes().LoadScene(SceneIndex::BootScene);
    }
    [[nodiscard]] int MessagesShown() const {
        engine::World::Scope scope(*world);
        const auto& stack = DialogManager::I().dialogStack();
        return static_cast<int>(std::count_if(stack.begin(), stack.end(), [](const auto& d) {
            return d && d->dialogID == DialogIndex::MessageDialog;
        }));
    }
    [[nodiscard]] std::string ShownText() const {
        // The Scope has to be open before DialogManager::I() is asked for, so that the manager
        // belongs to this world. The text is returned by value and can outlive the Scope.
        engine::World::Scope scope(*world);
        auto* dialog = dynamic_cast<MessageDialog*>(DialogManager::I().Instance(DialogIndex::MessageDialog));
        return dialog != nullptr && dialog->msg != nullptr ? dialog->msg->text : std::string();
    }
    void FillTheDisk() {
        store->SimulateFullDisk(true);
        // The frame count at the end makes a later call write a different value from the earlier
        // one, so there is a real change waiting to be saved.
        store->SetString("big", std::string(200000, 'x') + std::to_string(world->clock().frameCount));
    }
};

}  // namespace

TEST_F(SaveNotice, AFullDiskIsToldOnceAndTheChangesAreSavedLater) {
    Start(dir / "prefs.db");
    world->StepFrames(3);
    EXPECT_EQ(MessagesShown(), 0);  // saving works: nothing to tell
    FillTheDisk();
    world->StepFrames(2);
    ASSERT_EQ(MessagesShown(), 1);
    EXPECT_NE(ShownText().find("cannot be saved right now (disk full)"), std::string::npos) << ShownText();
    // The failed write must leave the change marked dirty, or there would be nothing to save once
    // space returns.
    EXPECT_GT(store->DirtyCount(), 0u);
    {
        // The first message is closed here so that the count of 0 at the end proves no second one
        // came. Left open, it would still be counted.
        engine::World::Scope scope(*world);
        DialogManager::I().Hide();
    }
    store->SimulateFullDisk(false);
    world->Step();
    EXPECT_EQ(store->DirtyCount(), 0u);
    EXPECT_EQ(store->saveProblem(), engine::SaveProblem::None);
    FillTheDisk();  // a second spell in the same run is not told again
    world->StepFrames(5);
    EXPECT_EQ(MessagesShown(), 0);
    EXPECT_TRUE(world->Service<SaveProblemNotice>().Shown());
}

TEST_F(SaveNotice, AStoreThatCannotBeOpenedIsToldOnTheBootScreen) {
    // The temporary stream closes at the end of the statement, so a plain file stands where
    // Start's path needs a folder.
    std::ofstream(dir / "file") << "in the way";
    Start(dir / "file" / "prefs.db");  // no folder can be made there
    world->StepFrames(2);
    ASSERT_EQ(MessagesShown(), 1);
    EXPECT_NE(ShownText().find("(disk error)"), std::string::npos) << ShownText();
}

TEST_F(SaveNotice, NotShownDuringAFight) {
    Start(dir / "prefs.db");
    world->scenes().LoadScene(SceneIndex::Battle);
    world->Step();
    FillTheDisk();
    world->StepFrames(3);
    EXPECT_EQ(MessagesShown(), 0);
    // The notice has not used up its one showing, which is why the main scene can still give it.
    EXPECT_FALSE(world->Service<SaveProblemNotice>().Shown());
    world->scenes().LoadScene(SceneIndex::MainScene);
    world->StepFrames(2);
    EXPECT_EQ(MessagesShown(), 1);
}

// Trouble during a fight that is over before the next menu: saving works
// again, so there is nothing to tell.
TEST_F(SaveNotice, AProblemThatClearedBeforeAMenuIsNotTold) {
    Start(dir / "prefs.db");
    world->scenes().LoadScene(SceneIndex::Battle);
    world->Step();
    FillTheDisk();
    world->StepFrames(3);
    // This proves the trouble really occurred. Without it the final count of 0 could pass merely
    // because no save had failed.
    ASSERT_EQ(store->saveProblem(), engine::SaveProblem::DiskFull);
    store->SimulateFullDisk(false);
    world->Step();
    ASSERT_EQ(store->saveProblem(), engine::SaveProblem::None);
    world->scenes().LoadScene(SceneIndex::MainScene);
    world->StepFrames(3);
    EXPECT_EQ(MessagesShown(), 0);
    EXPECT_FALSE(world->Service<SaveProblemNotice>().Shown());
}
