// The hero-card reveal from its layout file: its fragments are the player's,
// saved, the moment it is shown (the video's share the moment the video
// pays), once per showing also when a dialog above it closes; it cannot be
// closed before its card has opened; and a reveal without a valid card
// credits nothing and closes itself, so its caller goes on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/rewards/CardItem.h"
#include "game/rewards/PopupShowCardHero.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/PopupShowCardHeroParams.h"
#include "tests/game/shop/RewardDialogFixture.h"

using namespace game;
using engine::AdOutcome;

namespace {

constexpr const char* kClose = "DialogManager/PopupShowCardHero/Content/BtnClose";
constexpr const char* kVideo = "DialogManager/PopupShowCardHero/Content/BtnVideoX2";
constexpr int kHero = 3;

class Reveal : public reward_test::RewardDialogs {
protected:
    // Takes any parameter record, or none, so that tests can also hand the dialog something it
    // can't use.
    PopupShowCardHero* Show(std::shared_ptr<DialogParams> params) {
        return dynamic_cast<PopupShowCardHero*>(dialogs().Show(DialogIndex::PopupShowCardHero, std::move(params)));
    }
    // The usual way in: builds the right record. With paid set, the caller has already credited
    // the fragments and the reveal only shows them.
    PopupShowCardHero* Show(int hero, int value, bool x2, bool paid = false) {
        return Show(std::make_shared<PopupShowCardHeroParams>(hero, value, x2, paid));
    }
    // Stricter than isShow alone: the reveal must also be the top dialog, so one that is covered
    // by another doesn't count as up.
    bool Up(const PopupShowCardHero* reveal) {
        return reveal != nullptr && reveal->isShow && dialogs().currentDialog() == reveal;
    }
    // Steps until the card has opened (at most five seconds).
    void Open(PopupShowCardHero& reveal) {
        // 300 frames at 60 a second are the five seconds; the loop ends early once the card has
        // opened. The bound turns a card that never opens into a failed assertion instead of a
        // hang.
        for (int i = 0; i < 300 && !reveal.completed(); ++i) world.Step();
        ASSERT_TRUE(reveal.completed());
    }
    // A null pointer counts as hidden, and so does an object whose parent is inactive. A true
    // result therefore also proves that the pointer can be followed.
    static bool Shown(const engine::Component* c) { return c != nullptr && c->gameObject().activeInHierarchy(); }
    static bool Shown(const engine::GameObject* o) { return o != nullptr && o->activeInHierarchy(); }
};

}  // namespace

TEST_F(Reveal, TheCardIsCreditedAndSavedWhenShownAndOnceMoreForItsVideo) {
    const int before = data().GetFragment(kHero);
    PopupShowCardHero* reveal = Show(kHero, 4, true);
    ASSERT_NE(reveal, nullptr);
    // The player's before the card moves, and on disk by the end of that
    // frame: a kill during the turn loses nothing.
    EXPECT_EQ(data().GetFragment(kHero), before + 4);
    world.Step();
    // One frame is enough for the save: nothing is left dirty while the card is still turning.
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);
    EXPECT_FALSE(reveal->completed());
    EXPECT_FALSE(reveal->isReadyClose);
    EXPECT_FALSE(Shown(reveal->btnVideoX2)) << "the video comes once the card has opened";
    Open(*reveal);
    EXPECT_EQ(data().GetFragment(kHero), before + 4) << "the card's face credits nothing more";
    EXPECT_TRUE(reveal->isReadyClose);
    ASSERT_TRUE(Shown(reveal->btnVideoX2));
    ASSERT_TRUE(Click(kVideo));
    EXPECT_FALSE(reveal->isReadyClose) << "not closable while its video plays";
    // The button takes the click, so this is true, yet the dialog stays up; the refusal lies in
    // the dialog's own closing rule, as the Up check below shows.
    EXPECT_TRUE(Click(kClose));
    world.Step();
    EXPECT_TRUE(Up(reveal));
    EndVideo(AdOutcome::Completed);
    // The video pays the card's amount a second time: 4 when shown and 4 for the video make 8.
    EXPECT_EQ(data().GetFragment(kHero), before + 8);
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);
    EXPECT_EQ(reveal->cardItem->txtAddValue->text, "x8") << "the card shows the doubled amount";
    EXPECT_FALSE(Shown(reveal->btnVideoX2));
    EXPECT_TRUE(reveal->isReadyClose);
    // Called directly because the button is hidden by now. The guard has to be in the method
    // itself, not only in the button's visibility.
    reveal->OnX2();  // a second video is never asked for
    world.Step();
    EXPECT_EQ(data().GetFragment(kHero), before + 8);
    EXPECT_EQ(reveal->creditedThisShowing(), 8);
    // Two entries of 4, not one of 8: each credit is reported when it happens. The source name is
    // the one the reward card popup uses too.
    EXPECT_EQ(earned, (std::vector<std::string>{"hero_3 4 PopupShowReward", "hero_3 4 PopupShowReward"}));
    ASSERT_TRUE(Click(kClose));
    world.Step();
    EXPECT_FALSE(reveal->isShow);
}

TEST_F(Reveal, AVideoThatPaysNothingChangesNothingAndMayBeTriedAgain) {
    const int before = data().GetFragment(kHero);
    PopupShowCardHero* reveal = Show(kHero, 2, true);
    ASSERT_NE(reveal, nullptr);
    Open(*reveal);
    ASSERT_TRUE(Click(kVideo));
    // A skipped video hands the choice back: the credit stays at 2, the dialog can be closed again
    // and the button works, so the second try brings the total to 4.
    EndVideo(AdOutcome::Skipped);
    EXPECT_EQ(data().GetFragment(kHero), before + 2);
    EXPECT_TRUE(reveal->isReadyClose);
    ASSERT_TRUE(Shown(reveal->btnVideoX2));
    EXPECT_TRUE(reveal->btnVideoX2->interactable());
    ASSERT_TRUE(Click(kVideo));
    EndVideo(AdOutcome::Completed);
    EXPECT_EQ(data().GetFragment(kHero), before + 4);
}

TEST_F(Reveal, ADialogClosingAboveItCreditsNothingMore) {
    const int before = data().GetFragment(kHero);
    PopupShowCardHero* reveal = Show(kHero, 3, false);
    ASSERT_NE(reveal, nullptr);
    // A dialog on top and its closing make the reveal walk in a second time during the same
    // showing, the case in which a credit tied to walking in would be paid twice.
    BaseDialog* above = dialogs().Show(DialogIndex::MessageDialog, std::make_shared<MessageDialogParams>("hello"));
    ASSERT_NE(above, nullptr);
    world.Step();
    dialogs().Hide(*above);
    EXPECT_TRUE(Up(reveal));
    // Proves that the second walk-in took place; without it the unchanged fragment count below
    // would show nothing.
    EXPECT_GE(reveal->walkInsThisShowing(), 2);
    Open(*reveal);
    EXPECT_EQ(data().GetFragment(kHero), before + 3);
    EXPECT_EQ(reveal->creditedThisShowing(), 3);
    EXPECT_FALSE(Shown(reveal->btnVideoX2)) << "no video was asked for";
}

TEST_F(Reveal, NeitherTheButtonNorTheBackKeyClosesItBeforeItsCardHasOpened) {
    PopupShowCardHero* reveal = Show(kHero, 2, false);
    ASSERT_NE(reveal, nullptr);
    bool closed = false;
    // Records whether the close action ran, so that a refused close can be told from one that
    // merely left the dialog visible.
    reveal->onClose = [&closed] { closed = true; };
    world.Step();
    ASSERT_FALSE(reveal->completed());
    EXPECT_TRUE(Click(kClose));
    // True means that the key was used up here, so it isn't passed on to do something else while
    // the card turns.
    EXPECT_TRUE(dialogs().HideOnBackKey()) << "the key is taken, and does nothing";
    world.Step();
    EXPECT_TRUE(Up(reveal));
    EXPECT_FALSE(closed);
    Open(*reveal);
    EXPECT_FALSE(Shown(reveal->objTaptap)) << "the hint comes a second after the card";
    // 61 frames are just over one second at 60 a second, which brings up the hint that was hidden
    // when the card opened.
    world.StepFrames(61);
    EXPECT_TRUE(Shown(reveal->objTaptap));
    // The same key that did nothing before the card opened now closes the dialog and runs its
    // close action.
    EXPECT_TRUE(dialogs().HideOnBackKey());
    EXPECT_FALSE(reveal->isShow);
    EXPECT_TRUE(closed);
}

TEST_F(Reveal, ACardPaidBeforeIsOnlyShown) {
    data().AddFragment(kHero, 6, "cheat");  // what the caller credited with the win
    PopupShowCardHero* reveal = Show(kHero, 6, false, /*paid=*/true);
    ASSERT_NE(reveal, nullptr);
    Open(*reveal);
    // The six are those added above; a reveal that credited them again would make it 12.
    EXPECT_EQ(data().GetFragment(kHero), 6);
    EXPECT_EQ(reveal->creditedThisShowing(), 0);
    EXPECT_EQ(reveal->cardItem->txtAddValue->text, "x6");
    EXPECT_TRUE(earned.empty());
}

TEST_F(Reveal, AShowingWithoutAValidCardCreditsNothingAndClosesItself) {
    // Each row breaks one condition for a valid card: no record, the wrong record type, a hero
    // below or past the table, or an amount of zero.
    struct Case {
        const char* name;
        std::shared_ptr<DialogParams> params;
    };
    const std::vector<Case> cases = {
        {"no parameters", nullptr},
        {"parameters of another dialog", std::make_shared<MessageDialogParams>("?")},
        {"no hero", std::make_shared<PopupShowCardHeroParams>(-1, 2, true)},
        {"a hero past the table", std::make_shared<PopupShowCardHeroParams>(999, 2, true)},
        {"no fragments", std::make_shared<PopupShowCardHeroParams>(kHero, 0, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = data().GetFragment(kHero);
        PopupShowCardHero* reveal = Show(c.params);
        ASSERT_NE(reveal, nullptr);
        bool closed = false;
        // The action is set only after Show has returned, as a real caller would do. The reveal
        // therefore must not close itself inside Show, or the action would be missed and the
        // caller would never go on.
        reveal->onClose = [&closed] { closed = true; };  // the caller's next step
        // An invalid showing can be closed from the start, since there is no card whose opening it
        // would have to wait for.
        EXPECT_TRUE(reveal->isReadyClose);
        world.StepFrames(2);
        EXPECT_TRUE(closed) << "it closed through the manager; the caller goes on";
        EXPECT_FALSE(reveal->isShow);
        // Holds both when no dialog is left and when the current one is no longer shown.
        EXPECT_EQ(dialogs().currentDialog() != nullptr && dialogs().currentDialog()->isShow, false);
        EXPECT_EQ(data().GetFragment(kHero), before);
        EXPECT_EQ(reveal->creditedThisShowing(), 0);
    }
    // Checked once after the loop, so it covers all five cases together.
    EXPECT_TRUE(earned.empty());
}
