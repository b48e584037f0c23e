/*
 * Drives the view manager through switches, backs, refusals and popups, and checks what it is left
 * with: the current view, the back stack, the actions that ran and the order of the walks.
 * Switching sequences are rows of a table run by one parameterized test, while the other tests set
 * up their situations by hand. Settle() lets a switch finish, and stepping a few frames instead
 * breaks in on it halfway. Recording views write into one journal per test, which is cleared where
 * only the later entries count.
 */
#include <gtest/gtest.h>

#include <variant>

#include "engine/core/Log.h"
#include "engine/render/RenderTextureRegistry.h"
#include "game/modes/MenuView.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadUIView.h"
#include "game/ui/TopUIMenu.h"
#include "tests/game/ui/ScreensFixture.h"

using namespace game;
using screens_test::Journal;
using screens_test::RecordingView;

namespace {

class Views : public screens_test::Screens {};

// One step of a switching sequence.
struct Switch {
    ViewIndex to;
    const char* action = nullptr;  // recorded when the action runs
    bool settle = true;            // false: the next step comes before the switch has finished
};
struct Back {
    ViewIndex viewDefault;  // SwitchPrevious(viewDefault)
};
struct BackTo {
    const char* action = nullptr;  // SwitchPrevious(params, action)
};
struct Fresh {
    ViewIndex to;  // BackEmptyWithView
};
struct Frames {
    int count;  // steps without letting the switch finish
};
using Op = std::variant<Switch, Back, BackTo, Fresh, Frames>;

// One row of the table: the ops run in order, then the view, the stack and the actions they have
// to end with. The stack is written from the bottom up, so in {M, S} the shop is on top and is
// what back opens next.
struct SequenceCase {
    const char* name;
    std::vector<Op> ops;
    ViewIndex current;
    std::vector<ViewIndex> stack;
    Journal actions;
};

constexpr ViewIndex E = ViewIndex::EmptyView, M = ViewIndex::MenuView, S = ViewIndex::ShopView,
                    H = ViewIndex::HelpView, L = ViewIndex::SelectMapView;

}  // namespace

class Sequences : public screens_test::Screens, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(Sequences, EndOnTheRightViewWithTheRightStackAndActions) {
    const SequenceCase& c = GetParam();
    Journal actions;
    // A null name gives an empty function, the same as passing no action. The journal is captured
    // by reference and outlives the loop; the name is a copied pointer to a string literal of the
    // table.
    auto record = [&actions](const char* name) -> std::function<void()> {
        if (name == nullptr) return nullptr;
        return [&actions, name] { actions.push_back(name); };
    };
    for (const Op& op : c.ops) {
        if (auto* s = std::get_if<Switch>(&op)) {
            views().SwitchView(s->to, nullptr, record(s->action));
            if (s->settle) Settle();
        } else if (auto* b = std::get_if<Back>(&op)) {
            views().SwitchPrevious(b->viewDefault);
            Settle();
        } else if (auto* t = std::get_if<BackTo>(&op)) {
            views().SwitchPrevious(nullptr, record(t->action));
            Settle();
        } else if (auto* f = std::get_if<Fresh>(&op)) {
            views().BackEmptyWithView(f->to);
            Settle();
        } else if (auto* n = std::get_if<Frames>(&op)) {
            world.StepFrames(n->count);
        }
    }
    EXPECT_EQ(views().CurrentView(), c.current);
    ASSERT_NE(views().currentView(), nullptr);
    EXPECT_EQ(views().currentView()->viewID, c.current);
    EXPECT_TRUE(views().currentView()->gameObject().activeSelf());
    EXPECT_EQ(views().stackView(), c.stack);
    EXPECT_EQ(actions, c.actions);
}

// Leaving a view pushes it, but going to the view on top of the stack pops that one instead. M, S,
// H leave {M, S}; S is then on top, so switching to it gives {M} and H is not pushed. The default
// of SwitchPrevious counts when the empty view is on top: E, S, Back{M} opens M and gives {E, S}.
// For the fresh history M, S, L leave {M, S}, which is dropped, and L, the view being left,
// becomes the one entry.
INSTANTIATE_TEST_SUITE_P(
    Views, Sequences,
    ::testing::Values(
        SequenceCase{"ForwardThenBackPopsWhatItPushed", {Switch{M}, Switch{S}, BackTo{"back"}}, M, {}, {"back"}},
        SequenceCase{"ForwardTwiceStacksBoth", {Switch{M}, Switch{S}, Switch{H}}, H, {M, S}, {}},
        SequenceCase{"SwitchingToTheTopOfTheStackPopsIt", {Switch{M}, Switch{S}, Switch{H}, Switch{S}}, S, {M}, {}},
        SequenceCase{"TheCurrentViewAgainPushesItself", {Switch{M}, Switch{M, "again"}}, M, {M}, {"again"}},
        SequenceCase{"PreviousWithTheEmptyViewOnTopOpensTheDefault", {Switch{E}, Switch{S}, Back{M}}, M, {E, S}, {}},
        SequenceCase{"PreviousWithAMenuViewOnTopOpensIt", {Switch{M}, Switch{S}, Back{H}}, M, {}, {}},
        SequenceCase{"TwoQuickSwitchesRunOnlyTheSecondAction",
                     {Switch{M, "first"}, Switch{S, "lost", false}, Frames{4}, Switch{H, "second"}},
                     H, {M, S}, {"first", "second"}},
        SequenceCase{"BackOnAnEmptyStackDoesNothing", {Switch{M}, Back{S}, BackTo{"never"}}, M, {}, {}},
        SequenceCase{"AFreshHistoryKeepsOnlyTheViewBeingLeft", {Switch{M}, Switch{S}, Switch{L}, Fresh{H}}, H, {L}, {}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

// After 4 frames the shop is still walking in when the help view is asked for. It gets WalkedOut
// without having had WalkedIn, and gets it before the help view's Setup, so work done in WalkedOut
// must not count on WalkedIn having run.
TEST_F(Views, AnInterruptedViewNeverWalksInAndTheWalkOrderHolds) {
    views().SwitchView(M);
    Settle();
    journal.clear();
    views().SwitchView(S);
    world.StepFrames(4);
    views().SwitchView(H);
    Settle();
    RecordingView* shop = ViewNamed("ShopView");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->walkedIn, 0);
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_EQ(journal, (Journal{"ShopView.Setup", "ShopView.PreWalkIn", "ShopView.WalkedOut", "HelpView.Setup",
                                "HelpView.PreWalkIn", "HelpView.WalkedIn"}));
}

// Switching to the view on show makes a full walk out and in on one object. walkedIn is counted on
// that object, so the 2 also shows that it was not built anew.
TEST_F(Views, TheSameInstanceWalksOutAndInAgain) {
    views().SwitchView(S);
    Settle();
    RecordingView* shop = ViewNamed("ShopView");
    ASSERT_NE(shop, nullptr);
    views().SwitchView(S);
    Settle();
    EXPECT_EQ(ViewNamed("ShopView"), shop);
    EXPECT_EQ(shop->walkedIn, 2);
    EXPECT_EQ(shop->transform().localPosition.x, 0);  // on screen, not at the stand-by place
}

// A switch to a screen that is not there: one "Not found" line, the screen
// and its back stack as they were, no curtain left up, and back still works.
class Unbuilt : public screens_test::Screens, public ::testing::WithParamInterface<ViewIndex> {};

// The refusal has to come before the shop starts to walk out and before the stack changes. The
// live view is compared by pointer, so a shop closed and rebuilt under the same index would be
// noticed.
TEST_P(Unbuilt, ASwitchThatCannotBeMadeKeepsTheScreenAndTheBackKey) {
    const ViewIndex target = GetParam();
    views().SwitchView(M);
    Settle();
    views().SwitchView(S);
    Settle();
    View* shop = views().currentView();
    ASSERT_NE(shop, nullptr);
    journal.clear();
    engine::LogCapture log;
    bool ran = false;
    LoadUIView& curtain = GlobalGUI::I().loadUIView();
    views().SwitchViewBehindCurtain(target, nullptr, [&ran] { ran = true; });
    for (int i = 0; i < 60; ++i) world.Step();
    EXPECT_TRUE(log.Contains("[ViewManager] Not found " + ViewIndexName(target)));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(curtain.gameObject().activeSelf());
    EXPECT_EQ(views().CurrentView(), S);
    EXPECT_EQ(views().currentView(), shop);
    EXPECT_TRUE(shop->gameObject().activeSelf());
    EXPECT_EQ(views().stackView(), (std::vector<ViewIndex>{M}));
    EXPECT_TRUE(journal.empty()) << journal.front();  // the shop never walked out
    // The plain switch is refused the same way, and back still leads home.
    views().SwitchView(target);
    Settle();
    EXPECT_EQ(views().currentView(), shop);
    views().SwitchPrevious(nullptr, nullptr);
    Settle();
    EXPECT_EQ(views().CurrentView(), M);
}

INSTANTIATE_TEST_SUITE_P(Views, Unbuilt,
                         ::testing::Values(ViewIndex::UnlockFighterView, ViewIndex::IAPShopView),
                         [](const auto& info) { return ViewIndexName(info.param); });

// Unlike the unbuilt screens above, this template can be instantiated, so the lack of a view comes
// to light when the object has been made. The shop has to be on show again and off the stack,
// which leaves {M} and not {M, S}.
TEST_F(Views, ATemplateThatShowsNoViewReturnsToTheViewLeft) {
    world.Service<engine::Resources>().RegisterTemplate(
        std::string(ViewManager::kViewRoot) + "/RewardView",
        [](engine::World& w) -> engine::GameObject& { return FullScreen(w, "RewardView"); });
    views().SwitchView(M);
    Settle();
    views().SwitchView(S);
    Settle();
    engine::LogCapture log;
    views().SwitchView(ViewIndex::RewardView);
    Settle();
    EXPECT_TRUE(log.Contains("[ViewManager] Not found RewardView"));
    EXPECT_EQ(views().CurrentView(), S);
    ASSERT_NE(views().currentView(), nullptr);
    EXPECT_TRUE(views().currentView()->gameObject().activeSelf());
    EXPECT_EQ(views().stackView(), (std::vector<ViewIndex>{M}));
}

// CanShow answers without logging, so a caller can ask ahead of a switch and leave no "Not found"
// line. One capture spans the questions, and the last check covers them together.
TEST_F(Views, TheAskIsSilentAndKnowsBuiltFromUnbuilt) {
    engine::LogCapture log;
    EXPECT_TRUE(views().CanShow(S));
    EXPECT_TRUE(views().CanShow(M));
    EXPECT_TRUE(views().CanShow(ViewIndex::CasinoView));
    EXPECT_FALSE(views().CanShow(ViewIndex::IAPShopView));
    EXPECT_FALSE(views().CanShow(ViewIndex::UnlockFighterView));
    EXPECT_FALSE(views().CanShow(ViewIndex::None));
    EXPECT_TRUE(dialogs().CanShow(DialogIndex::PopupIAP));
    EXPECT_TRUE(dialogs().CanShow(DialogIndex::AchievementDialog));
    EXPECT_FALSE(dialogs().CanShow(DialogIndex::NoelGiftDialog));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Views, TheMenuCarriesTheTopBarAndHidesTheCurtainBehindASwitch) {
    views().SwitchView(S);
    Settle();
    LoadUIView& curtain = GlobalGUI::I().loadUIView();
    views().SwitchViewBehindCurtain(M);
    EXPECT_TRUE(curtain.gameObject().activeSelf());
    // Waits until the menu is current, the manager is idle and the curtain is down. The limit of
    // 120 frames lets a curtain that stays up fail a check below instead of hanging the test.
    for (int i = 0; i < 120 && (views().CurrentView() != M || !views().IsIdle() || curtain.gameObject().activeSelf()); ++i)
        world.Step();
    EXPECT_EQ(views().CurrentView(), M);
    EXPECT_FALSE(curtain.gameObject().activeSelf());
    auto* menu = dynamic_cast<MenuView*>(views().currentView());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->topUIMenu, nullptr);
    EXPECT_TRUE(menu->topUIMenu->isActiveAndEnabled());
}

// ---------------------------------------------------------------- the device back key

TEST_F(Views, TheBackKeyClosesADialogFirstThenRunsTheViewsBack) {
    views().SwitchView(S);
    Settle();
    dialogs().Show(DialogIndex::PopupIAP);
    PressBack();
    EXPECT_TRUE(dialogs().dialogStack().empty());
    // The journal still holds the entries of the shop's walk in, so the last one is what counts.
    // empty() is asked first because back() must not be called on an empty container.
    EXPECT_TRUE(journal.empty() || journal.back() != "ShopView.OnBack");
    PressBack();
    EXPECT_EQ(journal.back(), "ShopView.OnBack");
}

TEST_F(Views, ADialogMarkedToSkipTheKeyStaysAndTheViewDoesNotGoBack) {
    views().SwitchView(S);
    Settle();
    BaseDialog* dialog = dialogs().Show(DialogIndex::PopupIAP);
    // The flag keeps the dialog open, yet the press is still used up: it does not fall through to
    // the view's OnBack.
    dialog->isSkipDevice = true;
    journal.clear();
    PressBack();
    EXPECT_TRUE(dialog->isShow);
    EXPECT_TRUE(journal.empty());
    dialog->isSkipDevice = false;
}

// The first press closes the gift calendar and opens nothing, the second reaches the menu and
// opens the quit question, the third closes that. Closing the question is not a yes, so no quit is
// requested.
TEST_F(Views, BackOnTheMenuAsksToQuitAndAgainClosesTheQuestion) {
    views().SwitchView(M);
    Settle();
    // The day's first visit opens the gift calendar, which takes the first press for itself.
    ASSERT_TRUE(views().DailyGiftShown());
    PressBack();
    EXPECT_FALSE(views().DailyGiftShown());
    EXPECT_EQ(dialogs().currentDialog(), nullptr) << "one press, one close";
    PressBack();
    ASSERT_NE(dialogs().currentDialog(), nullptr);
    EXPECT_EQ(dialogs().currentDialog()->dialogID, DialogIndex::ExitGameDialog);
    EXPECT_TRUE(dialogs().currentDialog()->isShow);
    PressBack();
    EXPECT_FALSE(dialogs().currentDialog()->isShow);
    EXPECT_FALSE(world.QuitRequested());
}

// ---------------------------------------------------------------- popups

TEST_F(Views, TheFightPopupsAreMadeOnceUntilReset) {
    engine::GameObject* win = views().ShowWin();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(views().ShowWin(), win);
    EXPECT_EQ(win->parent(), &views().gameObject());
    ASSERT_NE(views().ShowLose(), nullptr);
    ASSERT_NE(views().ShowRevive(), nullptr);
    // Makes the manager forget its popups. From here on win may point at a destroyed object, so
    // the test goes on with the new pointer.
    views().OnResetPopup();
    world.Step();
    engine::GameObject* again = views().ShowWin();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(views().ShowWin(), again);
}

TEST_F(Views, OneDailyGiftPopupAtATimeAndAClosedOneGoesBeforeTheNext) {
    int made = 0;
    world.Service<engine::Resources>().RegisterTemplate(ViewManager::kPopupDailyGiftPath,
                                                        [&made](engine::World& w) -> engine::GameObject& {
                                                            ++made;
                                                            return FullScreen(w, "PopupDailyGift");
                                                        });
    engine::GameObject* first = views().ShowPopupDailyGift(nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(views().ShowPopupDailyGift(nullptr, nullptr), first);  // still up: no second
    EXPECT_EQ(made, 1);
    // The popup is switched off without a word to the manager, which has to notice that at the
    // next call and make a new one.
    first->SetActive(false);  // it closed itself
    engine::GameObject* second = views().ShowPopupDailyGift(nullptr, nullptr);
    ASSERT_NE(second, nullptr);
    // The frame gives the closed popup time to go before the children are counted. The count is by
    // name and includes inactive objects, so a closed popup left behind would make it 2.
    world.Step();
    EXPECT_EQ(made, 2);
    int alive = 0;
    for (engine::GameObject* child : views().gameObject().children())
        if (child->name() == "PopupDailyGift") ++alive;
    EXPECT_EQ(alive, 1);
}

TEST_F(Views, AViewWalkingOutReleasesTheTexturesItLists) {
    auto& registry = world.Service<engine::RenderTextureRegistry>();
    ASSERT_NE(registry.GetOrCreate("shop_preview", 64, 64), nullptr);
    ASSERT_NE(registry.GetOrCreate("kept", 64, 64), nullptr);
    views().SwitchView(S);
    Settle();
    RecordingView* shop = ViewNamed("ShopView");
    ASSERT_NE(shop, nullptr);
    // The entry carries the prefix rt:, while the registry knows the texture as shop_preview. The
    // texture named kept is registered but not listed, so it has to survive the shop's walk out.
    shop->texturesUnloadWhenDestroy = {"rt:shop_preview", ""};
    EXPECT_NE(registry.Find("shop_preview"), nullptr);  // kept while shown
    views().SwitchView(H);
    Settle();
    EXPECT_EQ(registry.Find("shop_preview"), nullptr);
    EXPECT_NE(registry.Find("kept"), nullptr);
}
