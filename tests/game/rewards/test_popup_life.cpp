// The energy refill dialog in the running game: its layout, the gem and
// video refills, the daily limit and the texts it shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/ScriptedAdService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/DataManager.h"
#include "game/rewards/PopupLife.h"
#include "game/ui/DialogManager.h"
#include "tests/game/rewards/GameLaunches.h"

using engine::TimeSpan;
using game::DataManager;
using game::DialogIndex;
using game::DialogManager;
using game::LifeSystemTask;
using game::PopupLife;

namespace {

// Click joins this prefix to a bare button name, so "BtnGem" becomes
// "DialogManager/PopupLife/Content/BtnGem". A change to the dialog's object path in its layout has
// to be followed here.
constexpr const char* kPopup = "DialogManager/PopupLife/Content/";

class PopupLifeInGame : public ::testing::Test {
protected:
    // Must stay declared above launches, whose initialiser takes this pointer and has it filled
    // in. Members are initialised in declaration order, so below launches this null would
    // overwrite what was filled in.
    engine::ScriptedAdService* ads = nullptr;
    testsupport::Launches launches{launches_test::GameLaunchWithScriptedAds(ads)};
    engine::World& world() { return launches.world(); }

    void SetUp() override { Start(); }
    // The 100 gems are the base of the sums below: the gem refill leaves 50 of them, and the test
    // without enough gems first spends 60 to be left with 40.
    void Start() {
        launches.Start().StepFrames(3);
        DataManager::I().AddDiamond(100, "cheat");
    }
    PopupLife& Open() {
        auto* popup = dynamic_cast<PopupLife*>(DialogManager::I().Show(DialogIndex::PopupLife));
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_NE(popup, nullptr);
        world().StepFrames(30);
        return *popup;
    }
    // Returns whether the button took the click, not whether the click achieved something. The
    // frame stepped afterwards lets what the click started be seen by the next check.
    bool Click(const std::string& button) {
        const bool clicked = world().Service<engine::UiSystem>().ClickPath(kPopup + button);
        world().Step();
        return clicked;
    }
    static int Energy() { return LifeSystemTask::LifeCurrent(); }
    static LifeSystemTask& life() { return game::CurrentUser::main()->lifeSystem; }
    // Searches the whole stack, not just its top, so a dialog covered by another one still counts
    // as showing.
    [[nodiscard]] bool Showing(DialogIndex id) const {
        for (const auto& d : DialogManager::I().dialogStack())
            if (d->dialogID == id) return true;
        return false;
    }
};

TEST_F(PopupLifeInGame, TellsWhetherTheEnergyIsFullOrWhenTheNextUnitComes) {
    PopupLife& popup = Open();
    ASSERT_NE(popup.txtDesc, nullptr);
    ASSERT_NE(popup.txtRemaining, nullptr);
    ASSERT_NE(popup.tfDogtag, nullptr);
    EXPECT_EQ(popup.txtDesc->text, "Dog tags full");
    EXPECT_EQ(popup.txtRemaining->text, "0/3");
    // Taking 60 units away brings the energy below full, so the countdown starts. The 62 frames
    // are a little over a second, enough for the text to change from the full message.
    life().AddLife(-60);
    world().StepFrames(62);
    EXPECT_EQ(popup.txtDesc->text, "Next dog tag in " + life().GetTimer());
    // The prefix accepts 00:02:50 to 00:02:59, so the check doesn't depend on the exact second at
    // which the text was last written.
    EXPECT_EQ(popup.txtDesc->text.rfind("Next dog tag in 00:02:5", 0), 0u) << popup.txtDesc->text;
}

TEST_F(PopupLifeInGame, TheGemRefillSpendsFiftyGemsAndFliesThirtyEnergyIn) {
    Open();
    const int before = Energy();
    ASSERT_TRUE(Click("BtnGem"));
    EXPECT_EQ(DataManager::I().diamond(), 50);
    // The gems and the energy they buy are stored together, before a piece flies.
    EXPECT_EQ(Energy(), before + 30);
    // No preference is left unsaved one frame after the click, so quitting during the flight loses
    // neither the gems spent nor the energy bought.
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);
    world().StepFrames(150);
    // The same sum after the flight shows that the arriving pieces add nothing; a second credit
    // would make it 60 above the start.
    EXPECT_EQ(Energy(), before + 30);
    EXPECT_TRUE(Showing(DialogIndex::PopupLife));
}

TEST_F(PopupLifeInGame, WithoutEnoughGemsNothingIsSpentAndTheShopIsOffered) {
    // The shop is not built yet: a plain dialog in its place shows that it was asked for.
    world().Service<engine::Resources>().RegisterTemplate("ui/Popup/PopupIAP", [](engine::World& w) -> engine::GameObject& {
        auto& root = w.CreateObject("PopupIAP");
        root.AddComponent<engine::RectTransform>().Stretch();
        root.AddComponent<game::BaseDialog>();
        return root;
    });
    // 100 - 60 leaves 40 gems, ten short of the 50 that a refill costs.
    DataManager::I().SpendDiamond(60, "cheat");
    Open();
    const int before = Energy();
    ASSERT_TRUE(Click("BtnGem"));
    EXPECT_EQ(DataManager::I().diamond(), 40);
    world().StepFrames(150);
    EXPECT_EQ(Energy(), before);
    ASSERT_TRUE(Showing(DialogIndex::MessageWithOptionDialog));
    auto* offer = dynamic_cast<game::MessageWithOptionDialog*>(DialogManager::I().currentDialog());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->msg->text, "Not enough Gems!\nGet more now?");
    EXPECT_EQ(offer->optionText->text, "OK");
    // The option is called directly, as its button would; the frames after it give the shop time
    // to come up.
    offer->OnOption();
    world().StepFrames(30);
    EXPECT_TRUE(Showing(DialogIndex::PopupIAP));
    EXPECT_TRUE(Showing(DialogIndex::PopupLife));  // the energy dialog stays open under the shop
}

TEST_F(PopupLifeInGame, AWatchedVideoRefillsThirtyAndCountsTowardsTheDay) {
    ads->videoAvailable = true;
    PopupLife& popup = Open();
    const int before = Energy();
    ASSERT_TRUE(Click("BtnFree"));
    EXPECT_EQ(ads->showVideoCalls, 1);
    // EndWith plays the end of the video. It must return true, which shows that a video was really
    // up to be ended.
    ASSERT_TRUE(ads->EndWith(engine::AdOutcome::Completed));
    world().StepFrames(150);
    EXPECT_EQ(Energy(), before + 30);
    EXPECT_EQ(PopupLife::VideoRefillsUsed(), 1);
    EXPECT_EQ(popup.txtRemaining->text, "1/3");
}

TEST_F(PopupLifeInGame, AVideoWithoutItsRewardChangesNothing) {
    ads->videoAvailable = true;
    Open();
    const int before = Energy();
    ASSERT_TRUE(Click("BtnFree"));
    ASSERT_TRUE(ads->EndWith(engine::AdOutcome::Skipped));
    world().StepFrames(150);
    EXPECT_EQ(Energy(), before);
    EXPECT_EQ(PopupLife::VideoRefillsUsed(), 0);

    // The same open dialog is used again: the button still takes the click with no video on offer,
    // but neither the energy nor the day's count moves.
    ads->videoAvailable = false;  // none to show
    ASSERT_TRUE(Click("BtnFree"));
    world().StepFrames(150);
    EXPECT_EQ(Energy(), before);
    EXPECT_EQ(PopupLife::VideoRefillsUsed(), 0);
}

TEST_F(PopupLifeInGame, TheFourthVideoOfADayIsRefusedUntilTheNewDay) {
    ads->videoAvailable = true;
    PopupLife& popup = Open();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Click("BtnFree"));
        ASSERT_TRUE(ads->EndWith(engine::AdOutcome::Completed));
        // Each refill is given time to finish before the next click, so the three videos are
        // counted one after another.
        world().StepFrames(150);
    }
    EXPECT_EQ(popup.txtRemaining->text, "3/3");
    const int energy = Energy();
    ASSERT_TRUE(Click("BtnFree"));
    // The button still takes the fourth click, so the limit shows only in the number of videos
    // asked for, which stays at 3.
    EXPECT_EQ(ads->showVideoCalls, 3);  // no fourth video
    world().StepFrames(150);
    EXPECT_EQ(Energy(), energy);

    // Quit, come back the next day: the new-day reset gives three more.
    launches.Relaunch(TimeSpan(1, 1, 0, 0)).StepFrames(3);
    // The relaunch moves the clock on by more than a day, and this call then performs the reset.
    // The popup reference from the first launch must not be used after it, so the dialog is opened
    // anew below.
    DataManager::I().CheckResetNewDay();
    EXPECT_EQ(PopupLife::VideoRefillsUsed(), 0);
    EXPECT_EQ(Open().txtRemaining->text, "0/3");
}

TEST_F(PopupLifeInGame, TheCloseButtonClosesIt) {
    Open();
    ASSERT_TRUE(Click("BtnClose"));
    world().StepFrames(30);
    EXPECT_FALSE(Showing(DialogIndex::PopupLife));
}

}  // namespace
