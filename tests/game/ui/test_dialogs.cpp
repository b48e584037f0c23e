/*
 * Drives the dialog manager inside a live World and checks what opens, closes, walks in and runs,
 * and in what order. The fixture registers recording dialogs for PopupIAP (journal name A),
 * PopupLife (B) and PopupConvert (Tutorial); they append their calls to one shared journal, which
 * tests clear once their set-up is done. Each dialog is a single reused instance, so a pointer
 * taken from one Show stays good across Hide and the next Show, and state left on a dialog carries
 * over unless Show resets it. Later tests cover what sits beside the stack: the keyboard focus,
 * the tooltip, the language picker and the top bar.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
#include "engine/input/TouchControls.h"
#include "engine/render/RenderTextureRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/ExitGameDialog.h"
#include "game/ui/PopupLanguage.h"
#include "game/ui/ToolTip.h"
#include "game/ui/TopUIMenu.h"
#include "tests/game/ui/ScreensFixture.h"

using namespace game;
using screens_test::Journal;
using screens_test::RecordingDialog;

namespace {

// Adds nothing to the shared fixture; the separate type gives these tests their own suite name.
class Dialogs : public screens_test::Screens {};

// Takes only dialogs built from the fixture's recording templates. The expectation reports a wrong
// type but does not end the test, and the pointer is dereferenced right after it.
RecordingDialog& AsRecording(BaseDialog* dialog) {
    auto* recording = dynamic_cast<RecordingDialog*>(dialog);
    EXPECT_NE(recording, nullptr);
    return *recording;
}

}  // namespace

// The closing dialog finishes first (walk-out, then its close action), the one below walks in
// next, and the caller's action comes last, so an action that looks at the manager already finds A
// on top.
TEST_F(Dialogs, HidingTheTopDialogWalksTheOneBelowInThenRunsTheAction) {
    RecordingDialog& a = AsRecording(dialogs().Show(DialogIndex::PopupIAP));
    RecordingDialog& b = AsRecording(dialogs().Show(DialogIndex::PopupLife));
    b.onClose = [this] { journal.push_back("B.onClose"); };
    // Drops the Setup and WalkIn entries of the two shows, so the comparison below holds only what
    // the hide causes.
    journal.clear();
    dialogs().HideAndRun(&b, [this] { journal.push_back("action"); });
    EXPECT_EQ(journal, (Journal{"B.WalkOut", "B.onClose", "A.WalkIn", "action"}));
    EXPECT_EQ(dialogs().currentDialog(), &a);
    EXPECT_FALSE(b.isShow);
    EXPECT_FALSE(b.gameObject().activeSelf());
    // Uncovered: its walk-in ran again, but what it credits happened once for this showing.
    EXPECT_EQ(a.walkInsThisShowing(), 2);
    // The recording dialog credits only when IsFirstWalkInOfShowing() is true: two walk-ins, one
    // credit.
    EXPECT_EQ(a.credited, 1);
}

TEST_F(Dialogs, TheLanguageIsFollowedOncePerShowingUntilWalkOut) {
    auto& language = Localisation().OnLanguageChanged;
    // A baseline, because the event may have other listeners than the dialogs.
    const std::size_t before = language.Count();
    BaseDialog* a = dialogs().Show(DialogIndex::PopupIAP);
    dialogs().Show(DialogIndex::PopupLife);
    dialogs().Hide();  // A walks in a second time
    EXPECT_TRUE(language.Has(a));
    // Has() alone could not see a double subscription. The count can: A walked in twice and B came
    // and went, yet only one listener is added.
    EXPECT_EQ(language.Count(), before + 1);
    dialogs().Hide();
    EXPECT_FALSE(language.Has(a));
    EXPECT_EQ(language.Count(), before);
}

// currentDialog() keeps pointing at the last dialog after the stack empties, so a caller that
// wants to know whether something is open has to look at isShow or the stack, not at the pointer.
TEST_F(Dialogs, AfterTheLastDialogClosesTheCurrentOneIsItNoLongerShown) {
    BaseDialog* a = dialogs().Show(DialogIndex::PopupIAP);
    dialogs().Hide();
    EXPECT_TRUE(dialogs().dialogStack().empty());
    EXPECT_EQ(dialogs().currentDialog(), a);
    EXPECT_FALSE(a->isShow);
    journal.clear();
    dialogs().Hide();  // nothing left to close
    EXPECT_TRUE(journal.empty());
}

// Hiding a dialog that has already closed still runs the follow-up action, so the caller's flow
// goes on. This holds for the current dialog; one that is merely covered is refused, and its
// action is dropped.
TEST_F(Dialogs, HidingTheClosedCurrentDialogStillRunsTheAction) {
    BaseDialog* a = dialogs().Show(DialogIndex::PopupIAP);
    int closes = 0;
    bool shownDuringClose = false;
    a->onClose = [&] {
        ++closes;
        shownDuringClose = a->isShow;
    };
    dialogs().Hide();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(shownDuringClose);  // onClose runs before the dialog reads as closed
    EXPECT_FALSE(a->isShow);
    ASSERT_EQ(dialogs().currentDialog(), a);
    bool ran = false;
    dialogs().HideAndRun(a, [&ran] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(closes, 1);  // already deactivated: its close does not run twice
    EXPECT_EQ(dialogs().currentDialog(), a);
}

// The new Show arrives from inside the Hide that is still running. The rest of that Hide must
// leave the dialog alone, or it would switch off what was just shown again.
TEST_F(Dialogs, ADialogShownAgainByItsOwnCloseActionStaysShown) {
    BaseDialog* a = dialogs().Show(DialogIndex::PopupIAP);
    a->onClose = [this] { dialogs().Show(DialogIndex::PopupIAP); };
    dialogs().Hide();
    EXPECT_TRUE(a->isShow);
    EXPECT_TRUE(a->gameObject().activeSelf());
}

// A dialog that asks to be hidden while it sets itself up, by either call:
// the hide is its own, applied once it is shown; the dialog below stays.
class HideInSetup : public screens_test::Screens, public ::testing::WithParamInterface<bool> {};

// The parameter picks the call made inside Setup: true for HideAndRun naming the dialog itself,
// false for a plain Hide(). During Setup the dialog below could still pass for the top one, so
// both forms must end up closing B and not A.
TEST_P(HideInSetup, AppliesToTheDialogBeingSetUpOnceItIsShown) {
    const bool byName = GetParam();
    RecordingDialog& a = AsRecording(dialogs().Show(DialogIndex::PopupIAP));
    RecordingDialog& b = AsRecording(dialogs().Show(DialogIndex::PopupLife));
    // The hook can only be set on a dialog that exists, so B is shown once to create it and closed
    // again. The later Show reuses the same instance and runs the hook.
    dialogs().Hide();  // B made, then closed: A on top again
    bool ran = false;
    b.onSetup = [this, byName, &ran](RecordingDialog& self) {
        if (byName) {
            dialogs().HideAndRun(&self, [&ran] { ran = true; });
        } else {
            dialogs().Hide();
        }
    };
    journal.clear();
    dialogs().Show(DialogIndex::PopupLife);
    // The hook refers to the local `ran`, while the dialog lives in the fixture's world and
    // outlasts the test body.
    b.onSetup = nullptr;
    // The hide waits until B has walked in; only then does B walk out and A walk in again. There
    // is no A.WalkOut, since A never closed.
    EXPECT_EQ(journal, (Journal{"B.Setup", "B.WalkIn", "B.WalkOut", "A.WalkIn"}));
    // Only HideAndRun carries an action, so `ran` is expected to equal the parameter.
    EXPECT_EQ(ran, byName);
    EXPECT_TRUE(a.isShow);
    EXPECT_TRUE(a.gameObject().activeSelf());
    EXPECT_FALSE(b.isShow);
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_EQ(StackIds(), (std::vector<DialogIndex>{DialogIndex::PopupIAP}));
    EXPECT_EQ(dialogs().currentDialog(), &a);
}

// The lambda turns the bool into a readable test name suffix in place of an index.
INSTANTIATE_TEST_SUITE_P(Dialogs, HideInSetup, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "HideAndRunThis" : "Hide"; });

TEST_F(Dialogs, ADialogThatPutsItselfAwayLeavesTheStackAndNeverTakesTheBackKeyUnseen) {
    RecordingDialog& a = AsRecording(dialogs().Show(DialogIndex::PopupIAP));
    RecordingDialog& b = AsRecording(dialogs().Show(DialogIndex::PopupLife));
    journal.clear();
    // Switches the object off directly, without asking the manager, which must still notice and
    // drop it from the stack.
    b.gameObject().SetActive(false);
    EXPECT_EQ(StackIds(), (std::vector<DialogIndex>{DialogIndex::PopupIAP}));
    EXPECT_EQ(dialogs().currentDialog(), &a);
    // No B.WalkOut here: a dialog that switches itself off skips the manager's walk-out, but the
    // one it uncovers is walked in as after a normal hide.
    EXPECT_EQ(journal, (Journal{"A.WalkIn"}));
    // A covered dialog that goes away is only dropped from under the top one.
    dialogs().Show(DialogIndex::PopupLife);
    // The stack is A, B at this point. Dropping A from underneath leaves B current.
    a.gameObject().SetActive(false);
    EXPECT_EQ(StackIds(), (std::vector<DialogIndex>{DialogIndex::PopupLife}));
    EXPECT_EQ(dialogs().currentDialog(), &b);
    // Closing the top one leaves nothing that could swallow the back key.
    dialogs().Hide();
    EXPECT_TRUE(dialogs().dialogStack().empty());
    EXPECT_FALSE(a.isShow);
    // False means the key was not used up, so it stays free for whatever handles it next.
    EXPECT_FALSE(dialogs().HideOnBackKey());
}

// The first three flags say what is open before the call, the last three what is expected to
// close. At most one of the closing flags is true in a case, as one Hide() closes one thing.
struct PriorityCase {
    const char* name;
    bool language;
    bool tutorialOnTop;
    bool tooltip;
    // What one Hide() closes.
    bool languageCloses;
    bool tooltipCloses;
    bool topCloses;
};

TEST_F(Dialogs, HideClosesOneThingInPriorityOrder) {
    const std::vector<PriorityCase> cases = {
        {"language picker first", true, true, true, true, false, false},
        {"tutorial refuses, even the tooltip", false, true, true, false, false, false},
        {"tooltip before the dialog", false, false, true, false, true, false},
        {"else the top dialog", false, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left open. The tutorial flag has to come down first, or
        // Hide() would refuse and the loop would not end. One dialog can take more than one pass:
        // after the tutorial case the first Hide() closes the tooltip, the second PopupConvert and
        // the third PopupIAP.
        while (!dialogs().dialogStack().empty()) {
            BaseDialog* top = dialogs().dialogStack().back().get();
            if (top->IsTutorial()) {
                AsRecording(top).tutorial = false;
            }
            dialogs().Hide();
        }
        dialogs().HidePopupLanguage();
        // Called for its effect: it closes an open tooltip as well as answering whether there was
        // one.
        dialogs().IsCloseToolTip();
        BaseDialog* under = dialogs().Show(DialogIndex::PopupIAP);
        BaseDialog* top = c.tutorialOnTop ? dialogs().Show(DialogIndex::PopupConvert) : under;
        // The template sets this flag only when the dialog is created. Later cases get the same
        // instance back with the flag lowered by the clean-up, so it is raised again.
        if (c.tutorialOnTop) AsRecording(top).tutorial = true;
        bool hideRan = false;
        if (c.tooltip) dialogs().ShowToolTip({0, 0, 0}, "t", "i", [&hideRan] { hideRan = true; }, 0);
        if (c.language) dialogs().ShowPopupLanguage(nullptr);

        dialogs().Hide();
        if (c.language) {
            EXPECT_EQ(!dialogs().HasPopupLanguage(), c.languageCloses);
        }
        if (c.tooltip) {
            EXPECT_EQ(!dialogs().toolTip()->gameObject().activeSelf(), c.tooltipCloses);
        }
        EXPECT_FALSE(hideRan);  // this path never runs the tooltip's hide action
        // Without a tutorial `top` is the PopupIAP dialog itself, so this checks whichever dialog
        // was uppermost.
        EXPECT_EQ(!top->isShow, c.topCloses);
        if (c.tutorialOnTop) AsRecording(top).tutorial = false;
    }
}

TEST_F(Dialogs, HidingADialogThatIsNotOnTopLogsThreeLinesAndDoesNothing) {
    BaseDialog* a = dialogs().Show(DialogIndex::PopupIAP);
    dialogs().Show(DialogIndex::PopupLife);
    // Starts after both shows, so the count of three covers the lines of the refused hide alone.
    engine::LogCapture log;
    bool ran = false;
    dialogs().HideAndRun(a, [&ran] { ran = true; });
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "[DialogManager] Hide wrong dialog!!!");
    EXPECT_EQ(log.Lines()[1].text, "Current dialog: PopupLife");
    EXPECT_EQ(log.Lines()[2].text, "Hide dialog: PopupIAP");
    EXPECT_FALSE(ran);
    EXPECT_EQ(StackIds(), (std::vector{DialogIndex::PopupIAP, DialogIndex::PopupLife}));
}

// Tries both ways in, by name and by a plain Hide(). The refusal comes before the action, so the
// action is dropped, not postponed.
TEST_F(Dialogs, ATutorialDialogCannotBeClosedAndTheActionDoesNotRun) {
    BaseDialog* tutorial = dialogs().Show(DialogIndex::PopupConvert);
    bool ran = false;
    dialogs().HideAndRun(tutorial, [&ran] { ran = true; });
    dialogs().Hide();
    EXPECT_TRUE(tutorial->isShow);
    EXPECT_FALSE(ran);
}

// The instance is reused, so a close action left on it would fire for a later caller. Show clears
// it, which is why onClose has to be set after Show returns, not before.
TEST_F(Dialogs, ACloseActionIsClearedWhenTheDialogIsShownAgain) {
    int closes = 0;
    dialogs().Show(DialogIndex::PopupIAP)->onClose = [&closes] { ++closes; };
    dialogs().Hide();
    EXPECT_EQ(closes, 1);
    dialogs().Show(DialogIndex::PopupIAP);  // a caller that sets no close action
    dialogs().Hide();
    EXPECT_EQ(closes, 1);
}

// Show on an open dialog returns the same instance and moves its entry: the stack goes from IAP,
// Life to Life, IAP, with no duplicate.
TEST_F(Dialogs, ShowingAnOpenDialogMovesItToTheTopAndHidingRemovesIt) {
    BaseDialog* a = dialogs().Show(DialogIndex::PopupIAP);
    BaseDialog* b = dialogs().Show(DialogIndex::PopupLife);
    EXPECT_EQ(dialogs().Show(DialogIndex::PopupIAP), a);
    EXPECT_EQ(StackIds(), (std::vector{DialogIndex::PopupLife, DialogIndex::PopupIAP}));
    dialogs().Hide();
    EXPECT_EQ(StackIds(), (std::vector{DialogIndex::PopupLife}));
    EXPECT_EQ(dialogs().currentDialog(), b);
    EXPECT_FALSE(a->isShow);
}

TEST_F(Dialogs, ADialogWithoutATemplateLogsAndShowsNothing) {
    // Something is open beforehand, so the failed show can be seen to leave the stack as it was.
    dialogs().Show(DialogIndex::PopupIAP);
    engine::LogCapture log;
    EXPECT_EQ(dialogs().Show(DialogIndex::NoelGiftDialog), nullptr);
    EXPECT_TRUE(log.Contains("View prefab not found NoelGiftDialog"));
    EXPECT_TRUE(log.Contains("khong tim thay prefab: Resources/ui/PopupNoelGiftDialog"));
    EXPECT_EQ(StackIds(), (std::vector{DialogIndex::PopupIAP}));
    // Callers that set the close action at once get a harmless stand-in.
    dialogs().ShowDialog(DialogIndex::NoelGiftDialog).onClose = [] {};
    EXPECT_EQ(StackIds(), (std::vector{DialogIndex::PopupIAP}));
}

TEST_F(Dialogs, ThePoolFindsATemplateByItsExactName) {
    // A pool of its own, apart from the manager's, so only the two entries listed here can match.
    UIPooling pool;
    pool.strRoot = DialogManager::kDialogRoot;
    // The longer name comes first and "Popup" begins both, so a prefix or substring match would
    // pick a wrong entry in either lookup below.
    pool.uIPoolObjects = {{"PopupIAPX", false, {}}, {"PopupIAP", false, {}}};
    engine::LogCapture log;
    EXPECT_EQ(pool.Spawn("Popup"), nullptr);
    EXPECT_TRUE(log.Contains("not found"));
    engine::GameObject* made = pool.Spawn("PopupIAP");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "PopupIAP");
    EXPECT_EQ(pool.Spawn("PopupIAP"), made);  // one instance per template
}

// ---------------------------------------------------------------- the generic dialogs

TEST_F(Dialogs, MessageWithOptionClosesItselfBeforeEitherAction) {
    // BtnOk and BtnClose both lead to OnBackButton; only BtnOption runs OnOptionButton.
    for (const char* button : {"BtnOption", "BtnOk", "BtnClose"}) {
        SCOPED_TRACE(button);
        Journal order;
        auto params = std::make_shared<MessageWithOptionDialogParams>();
        params->msg = "update?";
        params->option = "Update";
        // Records the stack size at the moment the action runs: "option:0" proves the dialog had
        // already left the stack, so an action may open another dialog straight away.
        params->OnOptionButton = [&order] { order.push_back("option:" + std::to_string(DialogManager::I().dialogStack().size())); };
        params->OnBackButton = [&order] { order.push_back("back:" + std::to_string(DialogManager::I().dialogStack().size())); };
        dialogs().ShowDialog(DialogIndex::MessageWithOptionDialog, params).onClose = [&order] { order.push_back("close"); };
        ASSERT_TRUE(Click(std::string("DialogManager/MessageWithOptionDialog/Content/") + button));
        const std::string expected = std::string(button) == "BtnOption" ? "option:0" : "back:0";
        EXPECT_EQ(order, (Journal{"close", expected}));
    }
}

// OnYes hides its own dialog by identity. While covered, it closes nothing and its action is not
// run. Once on top, it closes even under a language picker, which a plain Hide() would have closed
// in its place.
TEST_F(Dialogs, AGenericButtonClosesItsOwnDialogNotTheOneOnTop) {
    auto params = std::make_shared<YesNoDialogParams>();
    bool yes = false;
    params->OnYesOption = [&yes] { yes = true; };
    auto* question = dynamic_cast<YesNoDialog*>(dialogs().Show(DialogIndex::YesNoDialog, params));
    ASSERT_NE(question, nullptr);
    BaseDialog* top = dialogs().Show(DialogIndex::PopupIAP);
    engine::LogCapture log;
    question->OnYes();  // a covered dialog's button
    EXPECT_TRUE(top->isShow);
    EXPECT_FALSE(yes);
    // A language picker over the question does not take the question's click.
    dialogs().Hide();
    dialogs().ShowPopupLanguage(nullptr);
    question->OnYes();
    EXPECT_FALSE(question->isShow);
    EXPECT_TRUE(yes);
    EXPECT_TRUE(dialogs().HasPopupLanguage());
}

TEST_F(Dialogs, AnEmptyOkTextKeepsTheOneShownBefore) {
    auto first = std::make_shared<MessageWithOptionDialogParams>();
    first->defaultOption = "Later";
    auto* dialog = dynamic_cast<MessageWithOptionDialog*>(dialogs().Show(DialogIndex::MessageWithOptionDialog, first));
    ASSERT_NE(dialog, nullptr);
    dialogs().Hide();
    // These params leave defaultOption unset. The reused dialog must then keep the label from its
    // last showing and not blank the button.
    dialogs().Show(DialogIndex::MessageWithOptionDialog, std::make_shared<MessageWithOptionDialogParams>());
    EXPECT_EQ(dialog->okText->text, "Later");
}

// Neither callback is set in the params, so each button has to close the dialog without one.
TEST_F(Dialogs, AYesNoWithoutActionsClosesOnEitherButton) {
    for (const char* button : {"BtnYes", "BtnNo"}) {
        auto params = std::make_shared<YesNoDialogParams>();
        params->msg = "sure?";
        BaseDialog* dialog = dialogs().Show(DialogIndex::YesNoDialog, params);
        ASSERT_TRUE(Click(std::string("DialogManager/YesNoDialog/Content/") + button));
        EXPECT_FALSE(dialog->isShow) << button;
        EXPECT_TRUE(dialogs().dialogStack().empty());
    }
}

TEST_F(Dialogs, TheMessageShowsItsTextAndItsButtonClosesIt) {
    auto* dialog = dynamic_cast<MessageDialog*>(
        dialogs().Show(DialogIndex::MessageDialog, std::make_shared<MessageDialogParams>("Hello")));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->msg->text, "Hello");
    ASSERT_TRUE(Click("DialogManager/MessageDialog/Content/BtnOk"));
    EXPECT_FALSE(dialog->isShow);
}

TEST_F(Dialogs, TheExitDialogQuitsOrCloses) {
    dialogs().Show(DialogIndex::ExitGameDialog);
    // Cancel goes first, while the quit request is still down, so the check after it means
    // something.
    ASSERT_TRUE(Click("DialogManager/ExitGameDialog/Content/BtnCancel"));
    EXPECT_TRUE(dialogs().dialogStack().empty());
    EXPECT_FALSE(world.QuitRequested());
    dialogs().Show(DialogIndex::ExitGameDialog);
    ASSERT_TRUE(Click("DialogManager/ExitGameDialog/Content/BtnOk"));
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(Dialogs, TheKeyboardMovesTheFocusThroughADialogsButtonsAndPressesIt) {
    auto& kit = world.Service<engine::TouchControls>();
    dialogs().Show(DialogIndex::ExitGameDialog);
    // The focus is read only after a step, which lets DialogFocus see the new dialog.
    world.Step();
    auto* focus = dialogs().gameObject().GetComponent<DialogFocus>();
    ASSERT_NE(focus, nullptr);
    ASSERT_NE(focus->focused(), nullptr);
    EXPECT_EQ(focus->focused()->gameObject().name(), "BtnCancel");  // a stray Enter never quits
    EXPECT_TRUE(focus->focused()->IsHighlighted());
    engine::Button* cancel = focus->focused();
    kit.SetAxis(engine::TouchControls::kHorizontal, 1, engine::InputSource::Keyboard);
    world.StepFrames(3);  // held: one step, not one per frame
    // The axis has to return to zero for a step before the next push counts as a new one.
    kit.SetAxis(engine::TouchControls::kHorizontal, 0, engine::InputSource::Keyboard);
    world.Step();
    ASSERT_NE(focus->focused(), cancel);
    EXPECT_EQ(focus->focused()->gameObject().name(), "BtnOk");
    EXPECT_FALSE(cancel->IsHighlighted());
    kit.SetAxis(engine::TouchControls::kHorizontal, -1, engine::InputSource::Keyboard);
    world.Step();
    kit.SetAxis(engine::TouchControls::kHorizontal, 0, engine::InputSource::Keyboard);
    world.Step();
    EXPECT_EQ(focus->focused(), cancel);
    kit.PressButton("SUBMIT", engine::InputSource::Keyboard);
    world.Step();
    kit.ReleaseButton("SUBMIT", engine::InputSource::Keyboard);
    world.Step();
    EXPECT_TRUE(dialogs().dialogStack().empty());  // Cancel was pressed
    EXPECT_FALSE(world.QuitRequested());
    // With no dialog left there is no focus, and the button that had it must lose its highlight
    // too, since the same button returns with the next showing.
    EXPECT_EQ(focus->focused(), nullptr);
    EXPECT_FALSE(cancel->IsHighlighted());

    // Space (the screen tap) presses the focused button too.
    dialogs().Show(DialogIndex::ExitGameDialog);
    world.Step();
    // The vertical axis walks the same buttons: one push from BtnCancel reaches BtnOk, which the
    // quit request below confirms.
    kit.SetAxis(engine::TouchControls::kVertical, -1, engine::InputSource::Keyboard);
    world.Step();
    kit.SetAxis(engine::TouchControls::kVertical, 0, engine::InputSource::Keyboard);
    kit.PressButton("SCREEN_TAB", engine::InputSource::Keyboard);
    world.Step();
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(Dialogs, AHiddenDialogReleasesItsTexturesAndTheDataNothingUses) {
    auto& registry = world.Service<engine::RenderTextureRegistry>();
    ASSERT_NE(registry.GetOrCreate("reward_card", 32, 32), nullptr);
    BaseDialog* a = dialogs().Show(DialogIndex::PopupIAP);
    // Despite the field's name, the textures listed here are released when the dialog is hidden;
    // the object itself is kept for reuse.
    a->texturesUnloadWhenDestroy = {"reward_card"};
    auto& resources = world.Service<engine::Resources>();
    (void)resources.Load<engine::TextAsset>("Localization");  // read once, then held by nothing
    const std::size_t cached = resources.cachedCount();
    // The cache must hold something, or the drop checked below could not happen.
    ASSERT_GT(cached, 0u);
    dialogs().Hide();
    EXPECT_EQ(registry.Find("reward_card"), nullptr);
    EXPECT_LT(resources.cachedCount(), cached);
}

// ---------------------------------------------------------------- beside the stack

TEST_F(Dialogs, TheTooltipsTimedCloseIsCancelledWhenShownAgain) {
    // Steps run at 60 a second. The first timer is due at frame 60, the second showing comes at
    // frame 30 and the wait ends at frame 120, so a timer that survived would have closed the
    // tooltip. A delay of 0 means no timer at all.
    int hides = 0;
    dialogs().ShowToolTip({0, 0, 0}, "Power", "More damage", [&hides] { ++hides; }, 1.0f);
    world.StepFrames(30);
    dialogs().ShowToolTip({0, 0, 0}, "Power", "More damage", [&hides] { ++hides; }, 0);
    world.StepFrames(90);
    EXPECT_TRUE(dialogs().toolTip()->gameObject().activeSelf());
    EXPECT_EQ(hides, 0);
    // Closed by the manager: the timer of a later showing starts afresh.
    dialogs().ShowToolTip({0, 0, 0}, "a", "b", [&hides] { ++hides; }, 1.0f);
    EXPECT_TRUE(dialogs().IsCloseToolTip());
    dialogs().ShowToolTip({0, 0, 0}, "a", "b", [&hides] { ++hides; }, 0);
    world.StepFrames(90);
    EXPECT_TRUE(dialogs().toolTip()->gameObject().activeSelf());
    // Its own button runs the hide action.
    dialogs().toolTip()->OnClose();
    // Exactly one: neither the manager's own close above nor the cancelled timers ran the hide
    // action.
    EXPECT_EQ(hides, 1);
}

TEST_F(Dialogs, TheTooltipIsPlacedAgainstTheScreenWhateverItsLastShowing) {
    // Half the canvas width in its own units; x runs from -half to half around the centre.
    const float half = dialogs().gameObject().GetComponent<engine::RectTransform>()->rect().width * 0.5f;
    struct Case {
        engine::Vec3 at;
        engine::Vec2 bubble;  // before the clamp of x
        float bgScaleY;
        engine::Vec2 bg;
    };
    // The bubble sits 100 above a point in the lower half (-200 gives -100) and 80 below one in
    // the upper half (150 gives 70). Lower and upper points alternate, so a flipped pointer or an
    // offset left over from the showing before would be caught.
    const std::vector<Case> cases = {
        {{100, -200, 0}, {100, -100}, 1, {0, -25}},   // lower half: above the point
        {{-50, 150, 0}, {-50, 70}, -1, {0, -10}},     // upper half: below it, pointer flipped
        {{100, -200, 0}, {100, -100}, 1, {0, -25}},   // the same point again gives the same place
        {{5000, -10, 0}, {5000, 90}, 1, {0, -25}},    // far right: kept on screen
        {{-5000, 10, 0}, {-5000, -70}, -1, {0, -10}}, // far left
    };
    for (const Case& c : cases) {
        dialogs().ShowToolTip(c.at, "t", "i", nullptr, 0);
        ToolTip* tip = dialogs().toolTip();
        // Taken from the tooltip just shown, so the limit follows its present width. With a
        // background 300 wide and a canvas 1280 wide, the margin is 130 and x stays within -510
        // and 510, so a point at 5000 lands at 510.
        const float margin = tip->rtfBg->rect().width * 0.5f - 20;
        const float x = std::clamp(c.bubble.x, margin - half, half - margin);
        const engine::Vec2 placed = tip->rtfToolTip->anchoredPosition();
        EXPECT_NEAR(placed.x, x, 0.01f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(placed.y, c.bubble.y, 0.01f) << c.at.x << "," << c.at.y;
        EXPECT_FLOAT_EQ(tip->rtfBg->transform().localScale.y, c.bgScaleY);
        EXPECT_NEAR(tip->rtfBg->anchoredPosition().y, c.bg.y, 0.01f);
    }
}

TEST_F(Dialogs, TheTooltipClosesByItsTimerWithItsHideAction) {
    int hides = 0;
    dialogs().ShowToolTip({0, 0, 0}, "t", "i", [&hides] { ++hides; }, 0.5f);
    // The timer is due after 30 frames; the other ten are slack.
    world.StepFrames(40);
    EXPECT_FALSE(dialogs().toolTip()->gameObject().activeSelf());
    EXPECT_EQ(hides, 1);
}

// ---------------------------------------------------------------- the top bar

TEST_F(Dialogs, TheTopBarFollowsTheBalancesOnceAndStopsWhenDisabled) {
    auto tmpl = world.Service<engine::Resources>().Load<engine::Template>("ui/View/MenuView");
    ASSERT_NE(tmpl, nullptr);
    engine::GameObject& menu = world.Instantiate(*tmpl, &views().gameObject());
    auto* bar = menu.GetComponentInChildren<TopUIMenu>();
    ASSERT_NE(bar, nullptr);
    DataManager& data = DataManager::I();
    EXPECT_EQ(bar->txtGem->text, std::to_string(data.diamond()));
    EXPECT_EQ(bar->txtTicket->text, "150/100");
    bar->gameObject().SetActive(false);
    bar->gameObject().SetActive(true);
    EXPECT_TRUE(data.OnItemChange.Has(bar));
    // Counted after one full off-and-on, so the next cycle must give the same number. A bar that
    // subscribed on enable without leaving on disable would add one.
    const std::size_t subscribers = data.OnItemChange.Count();
    bar->gameObject().SetActive(false);
    bar->gameObject().SetActive(true);
    EXPECT_EQ(data.OnItemChange.Count(), subscribers);  // once per showing
    data.AddDiamond(500, "test");
    data.SpendDiamond(120, "test");
    EXPECT_EQ(bar->txtGem->text, std::to_string(data.diamond()));
    bar->gameObject().SetActive(false);
    EXPECT_FALSE(data.OnItemChange.Has(bar));
    // The balance changes while the bar is off, so its text must stay at the old amount and differ
    // from the store.
    data.AddMarev(7, "test");
    EXPECT_NE(bar->txtCoin->text, std::to_string(data.marev()));
}

// The bar writes its landing points into the dialog manager when it is enabled. The comparisons
// check their order from left to right and not exact places, so small layout changes do not break
// them.
TEST_F(Dialogs, TheTopBarPublishesWhereThePiecesLand) {
    auto tmpl = world.Service<engine::Resources>().Load<engine::Template>("ui/View/MenuView");
    engine::GameObject& menu = world.Instantiate(*tmpl, &views().gameObject());
    auto* bar = menu.GetComponentInChildren<TopUIMenu>();
    ASSERT_NE(bar, nullptr);
    DialogManager& d = dialogs();
    // Coins land on the coin block, gems on the gem icon inside its block.
    EXPECT_LT(d.vtTargetCoin.x, d.vtTargetDiamond.x);
    EXPECT_GT(d.vtTargetCoin.y, 0);
    EXPECT_LT(d.vtTargetDiamond.x, d.vtTargetDogtag.x);
    EXPECT_LT(d.vtTargetDogtag.x, d.vtTargetTicketSpin.x);
    // A bar without the optional anchors leaves those two targets as they were.
    const engine::Vec3 spin = d.vtTargetTicketSpin;
    const engine::Vec3 energy = d.vtTargetDogtag;
    // The anchors are removed while the bar is off, because enabling it again is what publishes
    // the targets.
    bar->gameObject().SetActive(false);
    bar->vtTicket = nullptr;
    bar->vtDogtag = nullptr;
    // Zeroed so that a non-zero value afterwards proves the bar did publish again, and that the
    // two unchanged targets were skipped rather than never reached.
    d.vtTargetCoin = {};
    bar->gameObject().SetActive(true);
    EXPECT_EQ(d.vtTargetTicketSpin.x, spin.x);
    EXPECT_EQ(d.vtTargetDogtag.x, energy.x);
    EXPECT_NE(d.vtTargetCoin.x, 0);
}
