// The reward-grant dialog: every record kind offered and credited once per
// showing, the bonus video (X2, every sixth offer X3) with its daily cap, and
// the answers that change nothing.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/LookLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shop/BuyMarevDialog.h"
#include "game/shop/BuyMarevDialogParams.h"
#include "game/ui/MessageDialog.h"
#include "tests/game/shop/RewardDialogFixture.h"

using namespace game;
using engine::AdOutcome;
using Kind = BuyMarevDialog::TypeItem;

namespace {

// One row of the table that drives the per-kind tests. make builds the dialog's record for an
// amount, with or without a video offer, and balance reads the holding that this kind pays into,
// so a test compares readings without knowing the kind.
struct KindCase {
    const char* name;
    Kind kind;
    std::function<std::shared_ptr<DialogParams>(int value, bool isX2)> make;
    std::function<int()> balance;
    const char* itemsID;  // of the earn event ("" for fragments: no earn event of that name)
};

// Row order matters: the crediting test checks its advert requests by position (0, 2 and 6), so a
// new row goes at the end or those indexes move. The stone and hero rows use the same number in
// make, balance and itemsID.
std::vector<KindCase> Kinds() {
    // Looks the manager up again at each call, so a row holds no reference to it and balance gives
    // the present amount.
    auto d = [] () -> DataManager& { return DataManager::I(); };
    return {
        {"coins", Kind::COIN, [](int v, bool x) { return std::make_shared<BuyMarevDialogParams>(v, x, "TabCoins"); },
         [d] { return d().marev(); }, "coin"},
        {"gems", Kind::GEM, [](int v, bool x) { return std::make_shared<GemDialogParams>(v, x, "TabGems_Free"); },
         [d] { return d().diamond(); }, "gem"},
        {"common keys", Kind::COMMON_KEY,
         [](int v, bool x) { return std::make_shared<CommonKeyDialogParams>(v, x, "DailyQuest"); },
         [d] { return d().commonkey(); }, "common_key"},
        {"epic keys", Kind::EPIC_KEY, [](int v, bool x) { return std::make_shared<EpicKeyDialogParams>(v, x, "Wheel"); },
         [d] { return d().epickey(); }, "epic_key"},
        {"stones", Kind::STONE, [](int v, bool x) { return std::make_shared<StoneDialogParams>(v, 3, x, "Merge"); },
         [d] { return d().GetStone(3); }, "stone_3"},
        {"hero fragments", Kind::HERO,
         [](int v, bool x) { return std::make_shared<HeroFragmentDialogParams>(v, 2, x, "Convert"); },
         [d] { return d().GetFragment(2); }, "hero_2"},
        {"spin tickets", Kind::TICKET_SPIN,
         [](int v, bool x) { return std::make_shared<TicketSpinDialogParams>(v, "Exchange", x); },
         [d] { return d().ticket_spin(); }, "ticket_spin"},
    };
}

class Grant : public reward_test::RewardDialogs {
protected:
    // A wrong dialog type comes back as null and is recorded with EXPECT, because a fatal ASSERT
    // needs a function that returns void.
    BuyMarevDialog* Show(std::shared_ptr<DialogParams> params) {
        auto* dialog = dynamic_cast<BuyMarevDialog*>(dialogs().Show(DialogIndex::BuyMarevDialog, std::move(params)));
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Asks for the whole parent chain, so a button that is active itself but sits under an
    // inactive group counts as hidden, as does a null one.
    static bool Shown(engine::Component* c) { return c != nullptr && c->gameObject().activeInHierarchy(); }
    static bool Shown(engine::GameObject* o) { return o != nullptr && o->activeInHierarchy(); }
    // Goes through the claim handler, as the player's press would, then runs one frame so that the
    // next Show starts from a settled stack.
    void Close(BuyMarevDialog* dialog) {
        dialog->OnClaim();
        world.Step();
    }
};

}  // namespace

// Runs each kind through the same path: 25 on showing, 25 more for the completed video, then a
// check that the events sent add up to the same 50.
TEST_F(Grant, EachKindIsCreditedOnceThenOnceMoreForTheVideo) {
    for (const KindCase& c : Kinds()) {
        SCOPED_TRACE(c.name);
        earned.clear();
        // The counter outlives a dialog. Counting on from zero through the table, the sixth row
        // (hero fragments) would be an X3 offer and end at 75, not 50.
        BuyMarevDialog::BuyMarevDialogCounter() = 0;  // every offer here doubles
        // Has to be read before Show: hero fragments are credited during setup, so a later reading
        // would already contain the 25.
        const int before = c.balance();
        BuyMarevDialog* dialog = Show(c.make(25, true));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->typeItem, c.kind);
        EXPECT_TRUE(dialog->VideoOffered());
        EXPECT_TRUE(Shown(dialog->btnVideo));
        EXPECT_FALSE(Shown(dialog->btnClaim));
        EXPECT_EQ(dialog->txtValue->text, "x25");
        EXPECT_EQ(Shown(dialog->objCardHero), c.kind == Kind::HERO);
        EXPECT_EQ(Shown(dialog->objGroupCoin), c.kind != Kind::HERO);
        Seconds(3);  // fly-to pieces land
        EXPECT_EQ(c.balance() - before, 25);
        dialog->OnX2Rward();
        EndVideo(AdOutcome::Completed);
        Seconds(3);
        EXPECT_EQ(c.balance() - before, 50);
        EXPECT_EQ(dialog->txtValue->text, "x50");
        EXPECT_FALSE(Shown(dialog->btnVideo));
        EXPECT_TRUE(Shown(dialog->btnClaim));
        int total = 0;
        for (const std::string& e : earned) {
            // An entry such as "stone_3 25 Merge" is cut at its first and last space, so neither
            // the id nor the location may contain one. stoi stops at the space after 25.
            EXPECT_EQ(e.substr(0, e.find(' ')), c.itemsID) << e;
            EXPECT_EQ(e.substr(e.rfind(' ') + 1), dialog->location) << e;
            total += std::stoi(e.substr(e.find(' ') + 1));
        }
        // The sum is checked and not the number of events, so a credit may be reported in parts.
        EXPECT_EQ(total, 50);
        Close(dialog);
        EXPECT_TRUE(dialogs().dialogStack().empty());
        // A completed video raises this saved count, so it is put back to give the next kind the
        // same start.
        engine::PlayerPrefs::SetInt(BuyMarevDialog::kRemainingKey, 0);
    }
    EXPECT_EQ(ads->Requests().size(), 7u);
    EXPECT_EQ(ads->Requests()[0].placement, "X2_COIN");
    EXPECT_EQ(ads->Requests()[2].placement, "X2_COMMON_KEY");
    EXPECT_EQ(ads->Requests()[6].placement, "X2_TICKET_SPIN");
}

// No frame is run between Show and the balance check, which is what proves the credit happens in
// setup and not when flying pieces land.
TEST_F(Grant, HeroFragmentsAreCreditedAtSetupSoTheCardCountsThem) {
    const int before = data().GetFragment(2);
    auto* dialog = Show(std::make_shared<HeroFragmentDialogParams>(4, 2, false, "Convert"));
    EXPECT_EQ(data().GetFragment(2), before + 4);
    const std::string progress = dialog->txtPogress->text;
    // The text has the form held/needed. With 1 fragment held before, the part ahead of the slash
    // must read 5, the 4 new ones included.
    EXPECT_EQ(progress.substr(0, progress.find('/')), std::to_string(before + 4));
    EXPECT_FALSE(dialog->VideoOffered());
    EXPECT_TRUE(Shown(dialog->btnClaim));
}

TEST_F(Grant, TheSixthOfferTriplesAndShowingsWithoutAnOfferDoNotCount) {
    BuyMarevDialog::BuyMarevDialogCounter() = 0;
    for (int i = 1; i <= 6; ++i) {
        // Plain showings in between never advance the count.
        Close(Show(std::make_shared<BuyMarevDialogParams>(10, false, "TabCoins")));
        auto* dialog = Show(std::make_shared<GemDialogParams>(10, true, "TabGems_Free"));
        EXPECT_EQ(dialog->txtX2->text, i == 6 ? "X3" : "X2") << "offer " << i;
        // The sixth dialog stays open, because its tripled video is played after the loop.
        if (i < 6) Close(dialog);
    }
    // The sixth offer has put the count back to zero, so the next one starts a new round of six.
    EXPECT_EQ(BuyMarevDialog::BuyMarevDialogCounter(), 0);
    auto* dialog = dynamic_cast<BuyMarevDialog*>(dialogs().CurrentDialog());
    Seconds(3);  // the base amounts have landed
    // Read after the base 10 has landed, so the difference is the bonus alone: X3 adds 20, while
    // the label shows the full 30.
    const int before = data().diamond();
    dialog->OnX2Rward();
    EndVideo(AdOutcome::Completed);
    Seconds(3);
    EXPECT_EQ(data().diamond() - before, 20);
    EXPECT_EQ(dialog->txtValue->text, "x30");
}

TEST_F(Grant, TheDailyCapEndsTheOffer) {
    // One below the cap of 7, so a single completed video uses up the day.
    engine::PlayerPrefs::SetInt(BuyMarevDialog::kRemainingKey, 6);
    auto* dialog = Show(std::make_shared<GemDialogParams>(5, true, "TabGems_Free"));
    EXPECT_TRUE(dialog->VideoOffered());
    EXPECT_TRUE(Shown(dialog->objRemaining));
    EXPECT_EQ(dialog->txtRemaining->text, "6/7");
    dialog->OnX2Rward();
    EndVideo(AdOutcome::Completed);
    EXPECT_EQ(dialog->txtRemaining->text, "7/7");
    Close(dialog);
    const int counter = BuyMarevDialog::BuyMarevDialogCounter();
    // Kept in a variable because the dialog clears isX2 on this shared record, and the test reads
    // it afterwards.
    auto params = std::make_shared<GemDialogParams>(5, true, "TabGems_Free");
    dialog = Show(params);
    EXPECT_FALSE(dialog->VideoOffered());
    EXPECT_FALSE(params->isX2);  // the record is told too
    EXPECT_FALSE(Shown(dialog->btnVideo));
    EXPECT_FALSE(Shown(dialog->objRemaining));
    EXPECT_TRUE(Shown(dialog->btnClaim));
    // A refused offer must not move the player towards the X3, so the count stays where it was
    // before this showing.
    EXPECT_EQ(BuyMarevDialog::BuyMarevDialogCounter(), counter);
}

TEST_F(Grant, ADeclinedOrFailedVideoChangesNothing) {
    for (AdOutcome outcome : {AdOutcome::Skipped, AdOutcome::FailedToShow}) {
        SCOPED_TRACE(engine::AdOutcomeName(outcome));
        auto* dialog = Show(std::make_shared<EpicKeyDialogParams>(2, true, "Wheel"));
        const int keys = data().epickey();
        EXPECT_FALSE(Shown(dialog->btnExit));  // the exit waits two seconds
        dialog->OnX2Rward();
        if (outcome == AdOutcome::FailedToShow) ads->settings().outcomes = {};
        EndVideo(outcome);
        EXPECT_EQ(data().epickey(), keys);
        // Only a completed video uses up one of the day's offers; a skipped or failed one leaves
        // the count at zero.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(BuyMarevDialog::kRemainingKey, 0), 0);
        // EndVideo ran just three frames, far short of the two-second wait of 120, so it is the
        // video's answer that brings the exit up.
        EXPECT_TRUE(Shown(dialog->btnExit));  // at once
        EXPECT_TRUE(Shown(dialog->btnVideo));
        Seconds(3);
        EXPECT_TRUE(Shown(dialog->btnExit));
        Close(dialog);
    }
    // No video at all: the same.
    ads->videoAvailable = false;
    auto* dialog = Show(std::make_shared<EpicKeyDialogParams>(2, true, "Wheel"));
    const int keys = data().epickey();
    dialog->OnX2Rward();
    world.Step();
    EXPECT_EQ(data().epickey(), keys);
    EXPECT_TRUE(Shown(dialog->btnVideo));
}

// Presses, answers and showings are each repeated here, and the balance may move just twice: to 3
// on showing and to 6 for the video.
TEST_F(Grant, EveryCreditIsOneShot) {
    auto* dialog = Show(std::make_shared<CommonKeyDialogParams>(3, true, "DailyQuest"));
    const int keys = data().commonkey();
    EXPECT_EQ(keys, 3);
    dialog->OnX2Rward();
    dialog->OnX2Rward();  // a double press asks for one video
    EXPECT_EQ(ads->showVideoCalls, 1);
    EndVideo(AdOutcome::Completed);
    // Calls the result handler directly, since the scripted video has already ended and cannot
    // answer a second time.
    dialog->OnVideoResult(true);  // a second completion pays nothing
    EXPECT_EQ(data().commonkey(), 6);
    // Uncovered again after a dialog above it closed: nothing more.
    dialogs().Show(DialogIndex::MessageDialog, std::make_shared<MessageDialogParams>("above"));
    dialogs().Hide();
    world.Step();
    // The walk-in did run again when the dialog was uncovered, so the unchanged balance below
    // shows the credit is guarded and not merely skipped with it.
    EXPECT_EQ(dialog->walkInsThisShowing(), 2);
    EXPECT_EQ(data().commonkey(), 6);
    // A double close closes this dialog only.
    dialogs().Show(DialogIndex::MessageDialog, std::make_shared<MessageDialogParams>("below"));
    auto* again = Show(std::make_shared<CommonKeyDialogParams>(1, false, "DailyQuest"));
    again->OnClaim();
    again->OnOK();
    // Had the second close acted too, the message dialog would be gone and the stack empty. A size
    // of one also shows that the repeated Show left no second grant dialog behind.
    ASSERT_EQ(dialogs().dialogStack().size(), 1u);
    EXPECT_EQ(dialogs().dialogStack()[0]->dialogID, DialogIndex::MessageDialog);
}

TEST_F(Grant, AnUnknownStoneTierOrHeroGrantsNothing) {
    // The lowest tier is watched to catch an unknown tier 9 that falls back to index 0.
    const int stones = data().GetStone(0);
    auto* dialog = Show(std::make_shared<StoneDialogParams>(5, 9, true, "Merge"));
    EXPECT_FALSE(dialog->HasKind());
    EXPECT_FALSE(Shown(dialog->btnVideo));
    Seconds(1);
    EXPECT_EQ(data().GetStone(0), stones);
    Close(dialog);
    // No wait is needed for the hero, as fragments are credited in setup. The empty event list
    // then covers both records.
    Show(std::make_shared<HeroFragmentDialogParams>(5, 99, true, "Convert"));
    EXPECT_TRUE(earned.empty());
}

TEST_F(Grant, TheExitButtonAppearsAfterTwoSeconds) {
    auto* dialog = Show(std::make_shared<BuyMarevDialogParams>(10, false, "TabCoins"));
    // At 60 frames a second this is 114 frames, and the next wait adds 12, so the two checks stand
    // on either side of frame 120.
    Seconds(1.9f);
    EXPECT_FALSE(Shown(dialog->btnExit));
    Seconds(0.2f);
    EXPECT_TRUE(Shown(dialog->btnExit));
    // Pressed by its path in the layout and not by calling the handler, so the button must also be
    // reachable and wired up.
    EXPECT_TRUE(Click("DialogManager/BuyMarevDialog/Content/BtnExit"));
    world.Step();
    EXPECT_TRUE(dialogs().dialogStack().empty());
}

// The chest opens on the reward itself: each kind its own look, in its own
// colours (a tint of the chest's skin once turned the whole icon into a blank
// square of one colour), and a hero's fragments its own fragment look.
TEST_F(Grant, TheChestShowsEachRewardKindsOwnLook) {
    // Keyed by the names in Kinds(), so a row added there needs a partner here or the lookup below
    // fails the test.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"coins", "icon_coin"},          {"gems", "icon_gem"},     {"common keys", "icon_key"},
        {"epic keys", "icon_key_epic"},  {"stones", "icon_stone_3"}, {"hero fragments", "fragment_h02"},
        {"spin tickets", "icon_ticket"},
    };
    auto& looks = world.Service<engine::LookLibrary>();
    std::set<std::string> seen;
    for (const KindCase& c : Kinds()) {
        SCOPED_TRACE(c.name);
        // One side becomes a std::string because comparing two const char pointers would compare
        // addresses, not text.
        const auto want = std::find_if(expected.begin(), expected.end(),
                                       [&c](const auto& e) { return std::string(e.first) == c.name; });
        ASSERT_NE(want, expected.end());
        BuyMarevDialog* dialog = Show(c.make(5, false));
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->imgFigure, nullptr);
        EXPECT_EQ(dialog->imgFigure->look, want->second);
        EXPECT_EQ(dialog->imgFigure->color, engine::Color::White()) << "tinted into one flat colour";
        // The right name is not enough: it must also exist in the look library.
        EXPECT_NE(looks.Find(dialog->imgFigure->look), nullptr);
        if (c.kind == Kind::HERO) {
            EXPECT_EQ(dialog->imgIconHero->look, want->second) << "the card shows the hero's fragment";
        } else {
            EXPECT_EQ(dialog->imgMoney->look, want->second);
        }
        // insert reports false for a look already seen, so two kinds sharing one icon fail here.
        EXPECT_TRUE(seen.insert(dialog->imgFigure->look).second);
        Close(dialog);
    }
}
