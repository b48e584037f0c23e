// The older pack dialogs that nothing in the game opens: each is built from
// its own layout, its OK and buy close it and grant nothing; the 48-hour
// combo pack counts its window down and hides the count once it runs out.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/TrueTime.h"
#include "game/shop/BuyPoorComboPack1Dialog.h"
#include "game/shop/OlderComboPackDialogs.h"
#include "tests/game/shop/RewardDialogFixture.h"

namespace {

using game::BaseDialog;
using game::BuyPoorComboPack1Dialog;

// Adds the game clock to the reward fixture, because the combo pack works out its time left from a
// saved start and the present time.
class OlderPackDialogs : public reward_test::RewardDialogs {
protected:
    // The base set-up comes first, then the clock, then one frame. WindowBegan reads
    // TrueTime::Now(), so the clock has to be in place before a test body runs.
    void SetUp() override {
        RewardDialogs::SetUp();
        game::TrueTime::Install(world);
        world.Step();
    }
    // Gathers the balances into one array, so a single comparison shows that none of them moved.
    std::array<int, 7> Wallet() {
        return {data().marev(), data().diamond(), data().commonkey(), data().epickey(), data().ticket_spin(),
                data().freeRevival(), data().totalIapPurchased()};
    }
    // The window of the save record began that many seconds ago.
    void WindowBegan(long long secondsAgo) {
        // Writes the start into the save data directly. Call it before showing the combo pack,
        // which closes itself if the window is already over.
        data().saveData.starterPackTime_ = game::TrueTime::Now().AddSeconds(-static_cast<double>(secondsAgo));
    }
};

TEST_F(OlderPackDialogs, EachIsBuiltFromItsLayoutAndOkOrBuyClosesItGrantingNothing) {
    struct Case {
        const char* name;
        // Each row casts to its own class, so a layout that built a different pack dialog would
        // fail even though its name matched.
        bool (*isType)(BaseDialog&);
    };
    const Case cases[] = {
        {"BuyPoorComboPack1Dialog", [](BaseDialog& d) { return dynamic_cast<BuyPoorComboPack1Dialog*>(&d) != nullptr; }},
        {"BuyPoorComboPack2Dialog", [](BaseDialog& d) { return dynamic_cast<game::BuyPoorComboPack2Dialog*>(&d) != nullptr; }},
        {"BuyComboPack1Dialog", [](BaseDialog& d) { return dynamic_cast<game::BuyComboPack1Dialog*>(&d) != nullptr; }},
        {"BuyComboPack2Dialog", [](BaseDialog& d) { return dynamic_cast<game::BuyComboPack2Dialog*>(&d) != nullptr; }},
        {"BuyFighterPackDialog", [](BaseDialog& d) { return dynamic_cast<game::BuyFighterPackDialog*>(&d) != nullptr; }},
    };
    // A window that began just now keeps BuyPoorComboPack1Dialog open long enough for its buttons
    // to be pressed.
    WindowBegan(0);
    // Read once and compared after all ten showings, five dialogs with two buttons, so a grant by
    // any one of them would show.
    const auto before = Wallet();
    for (const Case& c : cases) {
        for (const char* button : {"BtnOk", "BtnBuy"}) {
            SCOPED_TRACE(std::string(c.name) + " " + button);
            // Shown anew for each button, since pressing the first one closes the dialog.
            BaseDialog* dialog = dialogs().ShowNamed(c.name);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(c.isType(*dialog));
            EXPECT_EQ(dialog->gameObject().name(), c.name);
            world.StepFrames(2);
            ASSERT_EQ(dialogs().currentDialog(), dialog);
            ASSERT_TRUE(Click(std::string("DialogManager/") + c.name + "/Content/" + button));
            world.StepFrames(2);
            EXPECT_FALSE(dialog->gameObject().activeSelf());
            EXPECT_TRUE(dialogs().dialogStack().empty());
        }
    }
    EXPECT_EQ(Wallet(), before);
}

TEST_F(OlderPackDialogs, AMissingTemplateIsRefusedAndNothingIsShown) {
    // An unknown name and an empty one both give null, and the stack must stay empty as well.
    EXPECT_EQ(dialogs().ShowNamed("NoSuchPackDialog"), nullptr);
    EXPECT_EQ(dialogs().ShowNamed(""), nullptr);
    EXPECT_TRUE(dialogs().dialogStack().empty());
}

TEST_F(OlderPackDialogs, TheComboWindowCountsDownFromTheStarterStart) {
    // 3661 of the 172800 seconds are gone. The 169139 left are 46 hours (165600), 58 minutes
    // (3480) and 59 seconds.
    WindowBegan(3600 + 61);  // 46:58:59 left
    auto* dialog = dynamic_cast<BuyPoorComboPack1Dialog*>(dialogs().ShowNamed("BuyPoorComboPack1Dialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->txtLimit, nullptr);
    EXPECT_EQ(dialog->txtLimit->text, "Limit time: 46:58:59");
    Seconds(2.0f);
    EXPECT_EQ(dialog->txtLimit->text, "Limit time: 46:58:57");
    EXPECT_TRUE(dialog->txtLimit->gameObject().activeSelf());
}

TEST_F(OlderPackDialogs, TheComboWindowOverAtWalkInClosesTheDialog) {
    // The first value is the exact end of the 48 hours, which already counts as over; the others
    // lie past it.
    for (long long ago : {172800LL, 172801LL, 400000LL}) {
        SCOPED_TRACE(ago);
        WindowBegan(ago);
        BaseDialog* dialog = dialogs().ShowNamed("BuyPoorComboPack1Dialog");
        // The dialog is still created and returned; it closes itself within the next two frames.
        ASSERT_NE(dialog, nullptr);
        world.StepFrames(2);
        EXPECT_FALSE(dialog->gameObject().activeSelf());
        EXPECT_TRUE(dialogs().dialogStack().empty());
    }
}

TEST_F(OlderPackDialogs, TheComboWindowRunningOutWhileShownHidesTheLabelAndKeepsTheDialog) {
    // Leaves two seconds, so the window is open on showing and runs out while the dialog is up.
    WindowBegan(172800 - 2);
    auto* dialog = dynamic_cast<BuyPoorComboPack1Dialog*>(dialogs().ShowNamed("BuyPoorComboPack1Dialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtLimit->text, "Limit time: 00:00:02");
    EXPECT_TRUE(dialog->txtLimit->gameObject().activeSelf());
    // Goes well past the two seconds left. Unlike a window already over on showing, this hides the
    // label and leaves the dialog open.
    Seconds(3.5f);
    EXPECT_FALSE(dialog->txtLimit->gameObject().activeSelf());
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    EXPECT_EQ(dialogs().currentDialog(), dialog);
    // The OK button must still close the dialog after its countdown has ended.
    ASSERT_TRUE(Click("DialogManager/BuyPoorComboPack1Dialog/Content/BtnOk"));
    world.StepFrames(2);
    EXPECT_TRUE(dialogs().dialogStack().empty());

    // Shown again with the window still over: it closes at once.
    EXPECT_NE(dialogs().ShowNamed("BuyPoorComboPack1Dialog"), nullptr);
    world.StepFrames(2);
    EXPECT_TRUE(dialogs().dialogStack().empty());
}

TEST(OlderPackCountdown, TimeLeftSplitsWholeSecondsIntoTwoDigitParts) {
    struct Case {
        long long seconds;
        const char* text;
    };
    // 3661 is one hour, one minute and one second. Hours are not wrapped at a day or cut to two
    // digits (360000 gives "100:00:00"), and a negative rest is shown as zero.
    const Case cases[] = {{0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {172800, "48:00:00"},
                          {360000, "100:00:00"}, {-5, "00:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(game::TimedPackDialog::TimeLeftText(c.seconds), c.text) << c.seconds;
}

}  // namespace
