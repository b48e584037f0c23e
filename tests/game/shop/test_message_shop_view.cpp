// The prompt for a hero with too few fragments, from its layout file in the
// whole game: the count and bar it shows, its chests red dot, and the ways
// out (the shop's chests tab, the fragment conversion, back).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CurrentUser.h"
#include "game/shop/MessageShopViewDialog.h"
#include "game/shop/PopupConvert.h"
#include "game/shop/PopupIAP.h"
#include "game/ui/MessageShopViewDialogParams.h"
#include "tests/game/shop/PurchaseFixture.h"
#include "tests/game/ui/FocusWalk.h"

using game::DialogIndex;
using game::MessageShopViewDialog;
using game::MessageShopViewDialogParams;

namespace {

// Ends in a slash because Press and the focus test join button names straight onto it.
constexpr const char* kRoot = "DialogManager/MessageShopViewDialog/Content/";

// Opens the prompt with chosen counts and presses its buttons by path. The user and save data
// persist between showings in one test, so tests set the values they depend on.
class ShortagePrompt : public purchase_test::Purchases {
public:
    // Passes the owned count, the needed count and the warning, then lets two frames pass before
    // looking. The result is null if the instance has another type, so tests that read several
    // fields assert it first.
    MessageShopViewDialog* Show(int current, int target, const std::string& warning = "Not enough Fragments!") {
        dialogs().Show(DialogIndex::MessageShopViewDialog, std::make_shared<MessageShopViewDialogParams>(current, target, warning));
        Frames(2);
        auto* prompt = dynamic_cast<MessageShopViewDialog*>(dialogs().Instance(DialogIndex::MessageShopViewDialog));
        EXPECT_NE(prompt, nullptr);
        EXPECT_EQ(Top(), DialogIndex::MessageShopViewDialog);
        return prompt;
    }
    // Unlike Show, this steps no frames; callers run Frames(2) before checking which dialog is on
    // top.
    bool Press(const std::string& part) { return Click(std::string(kRoot) + part); }
    static game::CurrentUser& user() { return *game::CurrentUser::main(); }
};

TEST_F(ShortagePrompt, ItShowsTheWarningTheCountAndTheBar) {
    // The warning holds a line break to check that the text reaches the label unchanged.
    MessageShopViewDialog* prompt = Show(3, 10, "Not enough Fragments!\nGet more now?");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->msg->text, "Not enough Fragments!\nGet more now?");
    EXPECT_EQ(prompt->txtValue->text, "3/10");
    // 3 of 10 fragments fill 0.3 of the bar.
    EXPECT_FLOAT_EQ(prompt->imgProgress->fillAmount, 0.3f);
    ASSERT_TRUE(Press("BtnBack"));
    Frames(2);
    EXPECT_EQ(Top(), DialogIndex::None);
    // Reused for another hero: the new counts.
    prompt = Show(19, 20);
    EXPECT_EQ(prompt->txtValue->text, "19/20");
    EXPECT_FLOAT_EQ(prompt->imgProgress->fillAmount, 0.95f);
}

TEST_F(ShortagePrompt, ANoughtTargetGivesAFullBarAndALogLine) {
    // Must exist before Show, since the line it looks for is logged while the prompt is being
    // shown.
    engine::LogCapture log;
    MessageShopViewDialog* prompt = Show(2, 0);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->txtValue->text, "2/0");
    // A target of 0 cannot be divided by, so the bar is full while the text still gives the raw
    // counts, "2/0".
    EXPECT_FLOAT_EQ(prompt->imgProgress->fillAmount, 1.0f);
    EXPECT_TRUE(log.Contains("[MessageShopViewDialog] a fragment target of 0"));
}

TEST_F(ShortagePrompt, ItsRedDotFollowsTheChestsTab) {
    struct Case {
        const char* name;
        // True puts the free chest on its timer; false leaves it ready to open.
        bool freeChestWaits;
        int commonKeys, epicKeys;
        bool dot;
    };
    // Any one reason lights the dot: a ready free chest, a common key or an epic key. The second
    // row has none of them and is the one case without a dot.
    const Case cases[] = {
        {"the free chest ready", false, 0, 0, true},
        {"waiting, no key", true, 0, 0, false},
        {"waiting, a common key", true, 1, 0, true},
        {"waiting, an epic key", true, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the expiry makes the free chest ready again, undoing the timer of the case
        // before; OnResetTimer then starts the wait where the row asks for it.
        user()._CommonChestSchedule.ExpiredTime.reset();
        if (c.freeChestWaits) user()._CommonChestSchedule.OnResetTimer();
        // Adds the difference to reach the row's exact count, so a key from an earlier row is
        // taken away again.
        data().AddCommonKey(c.commonKeys - data().commonkey(), "test");
        data().AddEpicKey(c.epicKeys - data().epickey(), "test");
        MessageShopViewDialog* prompt = Show(1, 5);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->objChestNote->activeSelf(), c.dot);
        // Closing the prompt makes the next row's Show work the dot out afresh.
        ASSERT_TRUE(Press("BtnBack"));
        Frames(2);
    }
}

TEST_F(ShortagePrompt, ChestsOpensTheShopOnItsChestsTabAndConvertTheConversion) {
    Show(1, 5);
    ASSERT_TRUE(Press("BtnOK"));
    Frames(2);
    ASSERT_EQ(Top(), DialogIndex::PopupIAP);
    auto* shop = dynamic_cast<game::PopupIAP*>(dialogs().Instance(DialogIndex::PopupIAP));
    EXPECT_EQ(shop->targetPanel, static_cast<int>(game::PopupIapParams::TypePopup::CHEST));
    EXPECT_FALSE(Shown(DialogIndex::MessageShopViewDialog)) << "the prompt closed first";
    // The shop is closed first, so the second half starts from the prompt alone.
    dialogs().Hide(*shop);
    Frames(2);

    Show(1, 5);
    ASSERT_TRUE(Press("BtnConvert"));
    Frames(2);
    EXPECT_EQ(Top(), DialogIndex::PopupConvert);
    EXPECT_FALSE(Shown(DialogIndex::MessageShopViewDialog));
}

// Asked from the conversion, Convert leads back to that same conversion, the heroes chosen kept.
TEST_F(ShortagePrompt, TheConversionsOwnShortageReturnsToIt) {
    // Gives a balance in which a wrongly made charge would show up.
    data().AddMarev(10000, "test");
    // Leaves hero 2 with exactly 3 fragments, whatever was owned before; the prompt then reads
    // "3/5".
    data().AddFragment(2, 3 - data().GetFragment(2), "test");
    dialogs().Show(DialogIndex::PopupConvert);
    Frames(2);
    auto* convert = dynamic_cast<game::PopupConvert*>(dialogs().Instance(DialogIndex::PopupConvert));
    ASSERT_NE(convert, nullptr);
    // The heroes are set on the cards directly, skipping the picker, and are read again at the end
    // through the same popup pointer.
    convert->cardConvert1.idHero = 2;
    convert->cardConvert2.idHero = 4;
    convert->OnConvertGold();
    Frames(2);
    ASSERT_EQ(Top(), DialogIndex::MessageShopViewDialog);
    auto* prompt = dynamic_cast<MessageShopViewDialog*>(dialogs().Instance(DialogIndex::MessageShopViewDialog));
    EXPECT_EQ(prompt->txtValue->text, "3/5");
    // rfind with position 0 can match only at the start, so this tests the opening words and
    // leaves the rest of the message free.
    EXPECT_EQ(prompt->msg->text.rfind("Not enough Fragments!", 0), 0u) << prompt->msg->text;
    EXPECT_EQ(data().marev(), 10000) << "nothing charged";
    ASSERT_TRUE(Press("BtnConvert"));
    Frames(2);
    EXPECT_EQ(Top(), DialogIndex::PopupConvert);
    EXPECT_EQ(convert->cardConvert1.idHero, 2);
    EXPECT_EQ(convert->cardConvert2.idHero, 4);
}

TEST_F(ShortagePrompt, TheKeysReachEveryButton) {
    Show(1, 5);
    // Collects the paths of the buttons that keyboard focus lands on; a button missing from the
    // set could not be reached without a pointer.
    const std::set<std::string> reached = focus_test::Walk(world(), 12);
    for (const char* part : {"BtnOK", "BtnConvert", "BtnBack"})
        EXPECT_EQ(reached.count(std::string(kRoot) + part), 1u) << part;
}

}  // namespace
