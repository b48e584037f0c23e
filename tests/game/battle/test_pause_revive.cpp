// The two interruptions of a running fight: the revive offer of a beaten
// player (its variants, its ways to pay, its countdown in real time) and the
// pause view (stopped time, resume and exit behind an interstitial).
#include <string>

#include "engine/platform/ScriptedAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Localization.h"
#include "game/battle/PauseView.h"
#include "game/battle/PopupRevive.h"
#include "game/core/ConfigDailyMission.h"
#include "game/modes/TounamentView.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/DialogManager.h"
#include "game/ui/ViewManager.h"
#include "tests/game/battle/BattleFixture.h"

namespace battle_test {
namespace {

using game::PopupRevive;
using Mission = game::ConfigDailyMissionRecord::TypeMission;

// Adds to the battle fixture an advert service under the test's control: a video or interstitial
// stays up until the test calls EndWith with an outcome. Tests prepare the player's data, bring
// the match to isFighting, then interrupt it by a death or by opening the pause view.
class Interruptions : public Battle {
protected:
    // Borrowed: SetService takes the unique_ptr, so the world owns the service.
    engine::ScriptedAdService* ads = nullptr;

    void SetUp() override {
        Battle::SetUp();
        // The scripted service goes in before AdsManager is first touched below, so the manager
        // comes up with it already in place. The cast holds because the object passed in is of
        // that type.
        ads = &static_cast<engine::ScriptedAdService&>(
            world.SetService<engine::AdService>(std::make_unique<engine::ScriptedAdService>(world)));
        game::AnalyticsManager::instance().IsInit = true;
        (void)game::AdsManager::I();
        // The game's own text table is loaded because tests compare exact wording, such as "Revive
        // with 30% HP".
        ASSERT_TRUE(world.Service<engine::Localization>().LoadFile(world.Service<engine::Resources>().AssetRoot() /
                                                                    "Localization.csv"));
        (void)game::ViewManager::I();  // the menus' view manager, kept across scenes in the game
    }
    // Runs the whole pre-fight and returns on the frame the fight begins. Settings that shape the
    // battle, such as the game mode, must be made before this call.
    game::InGameManager& Fighting() {
        game::InGameManager& battle = StartBattle();
        // An EXPECT is used because ASSERT macros return without a value and so do not compile in
        // a function that returns a reference.
        EXPECT_GE(StepUntil([&] { return battle.isFighting; }), 0);
        return battle;
    }
    // The player beaten: the revive offer is up.
    PopupRevive& Offered(game::InGameManager& battle) {
        battle.Player->SetHP(0);
        // The flow needs frames to notice the death and raise the popup. A caller that measures
        // the countdown has therefore already spent up to two of them.
        Steps(2);
        PopupRevive* popup = world.FindObjectOfType<PopupRevive>();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Looks at the whole parent chain: a button that is active itself but sits in a hidden panel
    // does not count as shown.
    static bool Shown(const engine::Button* b) { return b != nullptr && b->gameObject().activeInHierarchy(); }
    // Fires the click handler directly, bypassing the pointer and visibility. This lets a test
    // press a button after its popup has closed; whether the pointer can reach a button is tested
    // separately.
    static void Press(engine::Button* b) {
        ASSERT_NE(b, nullptr);
        b->onClick.Invoke();
    }
    int Missions(Mission kind) { return data.GetDailyMission(static_cast<int>(kind)).number_; }
    // A normal (not first-ever) offer.
    void SeenBefore() { engine::PlayerPrefs::SetInt(PopupRevive::kFirstOfferKey, 1); }
    // The interstitial's gate open and one loaded.
    void InterstitialReady() {
        data.SetLevelCurrent(3);
        game::AdsManager::I().timeShowInter = 0;
        ads->interstitialLoaded = true;
    }
};

TEST_F(Interruptions, TheFirstOfferEverIsFreeEvenWithTokensAndDecliningUsesItUp) {
    // Two tokens are held so that the free variant has something to win over; the count must still
    // be 2 after declining.
    data.AddFreeRevival(2, "test");
    game::InGameManager& battle = Fighting();
    PopupRevive& popup = Offered(battle);
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_FALSE(battle.isFighting);
    ASSERT_NE(popup.objTutorial, nullptr);
    EXPECT_TRUE(popup.objTutorial->activeSelf());
    EXPECT_FALSE(popup.objNormal->activeSelf());
    // The key is already written while the offer is up, so no answer to it can bring the free
    // offer back.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PopupRevive::kFirstOfferKey, 0), 1);
    EXPECT_EQ(popup.txtDesc->text, "Revive with 30% HP");
    EXPECT_EQ(popup.txtTitle->text, "Revive");
    Steps(60 * 3 + 2);
    Press(popup.btnNoThank);
    EXPECT_EQ(popup.outcome, "declined");
    EXPECT_EQ(world.timeScale(), 1.0f);
    ASSERT_TRUE(battle.result().has_value());
    EXPECT_FALSE(*battle.result());
    // The outcome was settled by the first press. If this one counted too, the lose effect and the
    // end of the fight would each be counted twice below.
    Press(popup.btnNoThank);  // a late second press
    Steps(10);
    EXPECT_EQ(game::InGameGUI::I().loseFxCalls, 1);
    EXPECT_EQ(game::InGameGUI::I().endFightCalls, 1);
    EXPECT_EQ(data.freeRevival(), 2);
    EXPECT_EQ(game::DumpBattle()["reviveCount"], 1);
}

TEST_F(Interruptions, TheFreeReviveBringsThePlayerBack) {
    game::InGameManager& battle = Fighting();
    PopupRevive& popup = Offered(battle);
    // Read before the press, since the revive is checked as a rise of exactly one and not as an
    // absolute number.
    const int missions = Missions(Mission::REVIVE);
    Press(popup.btnFree);
    EXPECT_EQ(popup.outcome, "free");
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_EQ(Missions(Mission::REVIVE), missions + 1);
    EXPECT_FALSE(battle.Player->isDead());
    // The revived player goes through the pre-fight again, about 5.2 s, so the limit of 600 frames
    // leaves ample room.
    EXPECT_GE(StepUntil([&] { return battle.isFighting; }, 600), 0);
    EXPECT_FALSE(battle.result().has_value());
}

TEST_F(Interruptions, ATokenIsOfferedInPlaceOfGems) {
    SeenBefore();
    data.AddFreeRevival(1, "test");
    // Plenty of gems are given so that a hidden gem button can only be due to the token. The
    // balance must stay at 500.
    data.AddDiamond(500, "test");
    game::InGameManager& battle = Fighting();
    PopupRevive& popup = Offered(battle);
    EXPECT_TRUE(popup.objNormal->activeSelf());
    EXPECT_TRUE(Shown(popup.btnFreeRevival));
    EXPECT_FALSE(Shown(popup.btnReviveGem));
    EXPECT_EQ(popup.txtFreeRevival->text, "x1");
    Press(popup.btnFreeRevival);
    EXPECT_EQ(popup.outcome, "token");
    EXPECT_EQ(data.freeRevival(), 0);
    EXPECT_EQ(data.diamond(), 500);
    EXPECT_FALSE(battle.Player->isDead());
}

TEST_F(Interruptions, GemsPayWhenThereAreEnough) {
    SeenBefore();
    // The price is 100, so 99 is one short: the first press must change nothing. One more gem
    // makes it exactly enough and leaves 0.
    data.AddDiamond(99, "test");
    game::InGameManager& battle = Fighting();
    PopupRevive& popup = Offered(battle);
    EXPECT_TRUE(Shown(popup.btnReviveGem));
    EXPECT_FALSE(Shown(popup.btnFreeRevival));
    EXPECT_EQ(popup.txtGem->color, engine::Color::Red());
    Steps(60);
    const float left = popup.timer;
    Press(popup.btnReviveGem);
    // An empty outcome means the offer is still open, so a failed payment neither closes the popup
    // nor loses the match.
    EXPECT_EQ(popup.outcome, "");
    EXPECT_EQ(data.diamond(), 99);
    Steps(60);
    EXPECT_NEAR(popup.timer, left - 1.0f, 0.05f) << "the countdown keeps running";
    data.AddDiamond(1, "test");
    Press(popup.btnReviveGem);
    EXPECT_EQ(popup.outcome, "gems");
    EXPECT_EQ(data.diamond(), 0);
    EXPECT_FALSE(battle.Player->isDead());
}

TEST_F(Interruptions, AVideoThatDoesNotRewardResumesTheCountdownAndOneThatDoesRevives) {
    SeenBefore();
    ads->videoAvailable = true;
    game::InGameManager& battle = Fighting();
    PopupRevive& popup = Offered(battle);
    Steps(120);
    Press(popup.btnRevive);
    EXPECT_TRUE(popup.isPause);
    const float left = popup.timer;
    Steps(120);
    // Exact equality is right here, as a halted timer is not touched at all. Two seconds of frames
    // would otherwise show plainly.
    EXPECT_EQ(popup.timer, left) << "halted while the video plays";
    // Skipped ends the video without a reward: the popup must stay up and its countdown go on.
    ASSERT_TRUE(ads->EndWith(engine::AdOutcome::Skipped));
    Steps(3);
    EXPECT_FALSE(popup.isPause);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    // Three frames were stepped but about two are expected off the timer, since one goes on
    // handling the outcome. The tolerance of 0.04 s is a little over two frames.
    EXPECT_NEAR(popup.timer, left - 2.0f / 60.0f, 0.04f) << "from where it stopped";
    Press(popup.btnRevive);
    ASSERT_TRUE(ads->EndWith(engine::AdOutcome::Completed));
    Steps(3);
    EXPECT_EQ(popup.outcome, "video");
    EXPECT_FALSE(battle.Player->isDead());
    EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(Interruptions, TheCountdownRunsInRealTimeAndLosesTheMatchOnce) {
    SeenBefore();
    game::InGameManager& battle = Fighting();
    PopupRevive& popup = Offered(battle);
    // With game time stopped, a countdown on scaled time would never move, so the rest of this
    // test depends on real time.
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_FALSE(Shown(popup.btnNoThank));
    Steps(60 * 3 + 2);
    EXPECT_TRUE(Shown(popup.btnNoThank)) << "after 3 real seconds";
    // The countdown lasts 10 s. After 182 frames, about 3.03 s, the bar stands near 0.697, which
    // is within 0.01 of 0.7.
    EXPECT_NEAR(popup.imgProgress->fillAmount, 0.7f, 0.01f);
    const float clock = battle.fightTime;
    // This brings the total to 182 + 410 = 592 frames, about 9.87 s, just short of the end. The
    // next 15 frames make 607, about 10.12 s, and pass it.
    Steps(60 * 7 - 10);
    EXPECT_FALSE(battle.result().has_value());
    EXPECT_EQ(battle.fightTime, clock) << "game time stands still";
    Steps(15);
    EXPECT_EQ(popup.outcome, "timedOut");
    ASSERT_TRUE(battle.result().has_value());
    EXPECT_FALSE(*battle.result());
    EXPECT_EQ(world.timeScale(), 1.0f);
    // Seven more seconds let the ending play through to its hand-over. A loss triggered again in
    // that time would raise the counts above one.
    Steps(60 * 7);
    EXPECT_EQ(game::InGameGUI::I().endFightCalls, 1);
    EXPECT_EQ(game::InGameGUI::I().loseFxCalls, 1);
    EXPECT_EQ(game::InGameGUI::I().handOver, "PopupLose");
}

// Both fighters down in one frame, in either order: the match has its
// result, and no revive is offered over it.
class DoubleKnockOut : public Interruptions, public ::testing::WithParamInterface<bool> {};

TEST_P(DoubleKnockOut, OffersNoRevive) {
    game::InGameManager& battle = Fighting();
    // True downs the player first. No frame is stepped between the two calls, so both are already
    // at 0 HP when the flow next runs.
    if (GetParam()) {
        battle.Player->SetHP(0);
        battle.Npc->SetHP(0);
    } else {
        battle.Npc->SetHP(0);
        battle.Player->SetHP(0);
    }
    Steps(5);
    PopupRevive* popup = world.FindObjectOfType<PopupRevive>();
    // Either no popup was created or one exists but is hidden; both mean nothing is offered.
    EXPECT_TRUE(popup == nullptr || !popup->gameObject().activeInHierarchy());
    EXPECT_EQ(battle.RebornCounter, 0) << "the free revive is not spent";
    EXPECT_EQ(world.timeScale(), 1.0f);
    // Which side is given the match is left open; the rule checked is that there is a result and
    // that the fight ended once.
    ASSERT_TRUE(battle.result().has_value());
    EXPECT_EQ(game::InGameGUI::I().endFightCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, DoubleKnockOut, ::testing::Bool());

// Every road to a loss ends with the winner in its win state: a declined
// offer, a countdown run out, and a loss with no offer left.
class RoadToALoss : public Interruptions, public ::testing::WithParamInterface<std::string> {};

TEST_P(RoadToALoss, EndsWithTheOpponentInItsWinState) {
    SeenBefore();
    game::InGameManager& battle = Fighting();
    const std::string how = GetParam();
    // Setting the counter to its maximum uses up the offers in advance, so the death leads
    // straight to the loss without a popup.
    if (how == "noOffer") battle.RebornCounter = game::InGameManager::sMaxReborn;
    // The opponent is on its way in when the player falls.
    battle.Npc->ChangeState(battle.Npc->moveState.get());
    if (how == "noOffer") {
        battle.Player->SetHP(0);
        Steps(2);
    } else {
        PopupRevive& popup = Offered(battle);
        if (how == "declined") {
            // The give-up button appears after 3 real seconds, so the wait is needed for a press a
            // player could really make.
            Steps(60 * 3 + 2);
            Press(popup.btnNoThank);
        } else {
            // 605 frames is just past the 10 s countdown, so the offer runs out by itself.
            Steps(60 * 10 + 5);
        }
        // The parameter strings double as the popup's outcome names, so the names in the suite
        // below must match them exactly.
        EXPECT_EQ(popup.outcome, how);
    }
    Steps(60);
    ASSERT_TRUE(battle.result().has_value());
    EXPECT_FALSE(*battle.result());
    // Compares with the opponent's own win state object, so it must have left the move state it
    // was put in before the player fell.
    EXPECT_EQ(battle.Npc->currentState(), battle.Npc->winState.get());
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadToALoss, ::testing::Values("declined", "timedOut", "noOffer"));

// ---------------------------------------------------------------- the pause view

TEST_F(Interruptions, ThePauseViewStopsTheFightAndResumesOnlyAfterTheInterstitialCloses) {
    game::InGameManager& battle = Fighting();
    ASSERT_TRUE(game::PauseView::Open());
    // The view is given a few frames to come up before currentView is read.
    Steps(3);
    auto* view = dynamic_cast<game::PauseView*>(game::ViewManager::I().currentView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_TRUE(battle.pause);
    const float clock = battle.fightTime;
    InterstitialReady();
    view->OnResume();
    // Half a second passes with the advert up. Were the fight released when resume is pressed, the
    // clock would have moved by now.
    Steps(30);
    EXPECT_EQ(world.timeScale(), 0.0f) << "the fight stays stopped while the advert is up";
    EXPECT_TRUE(battle.pause);
    EXPECT_EQ(battle.fightTime, clock);
    ASSERT_TRUE(ads->EndWith(engine::AdOutcome::Completed));
    Steps(5);
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_FALSE(battle.pause);
    EXPECT_EQ(game::ViewManager::I().CurrentView(), game::ViewIndex::EmptyView);
    // The clock is read afresh here because a few frames of the fight have already run since the
    // advert closed.
    const float resumed = battle.fightTime;
    Steps(60);
    EXPECT_NEAR(battle.fightTime, resumed + 1.0f, 0.05f);
}

// The pointer reaches every button of the pause view, and of the revive
// offer, at every screen shape: the battle HUD's pause button and on-screen
// controls lie below the views, never over them.
TEST_F(Interruptions, ThePauseViewAndTheReviveOfferTakeThePointerAboveTheHud) {
    auto& ui = world.Service<engine::UiSystem>();
    // Returns an empty string when the button takes the pointer at the tested points, or else a
    // sentence naming what is in the way, so a failed comparison explains itself.
    const auto reaches = [&ui](const engine::GameObject& root, const char* path, engine::Vec2 screen) {
        // The size has to be set before the rectangle is read, because the button's place on the
        // screen depends on the shape.
        ui.SetScreenSize(screen);
        const engine::GameObject* button = root.Find(path);
        if (button == nullptr || !button->activeInHierarchy()) return std::string(path) + " is not shown";
        const engine::Rect r = button->GetComponent<engine::RectTransform>()->ScreenRect();
        // The centre and a point near each corner of the button.
        for (engine::Vec2 at : {engine::Vec2{r.x + r.width / 2, r.y + r.height / 2}, engine::Vec2{r.x + 6, r.y + 6},
                                engine::Vec2{r.x + r.width - 6, r.y + r.height - 6}}) {
            const engine::GameObject* hit = ui.Raycast(at);
            // The ray may hit a child of the button, such as its label, so the search climbs the
            // parents. Reaching the top without meeting the button means something else took the
            // pointer.
            const engine::GameObject* up = hit;
            while (up != nullptr && up != button) up = up->parent();
            if (up == nullptr) return std::string(path) + " is covered by " + (hit ? hit->Path() : "nothing");
        }
        return std::string();
    };
    // The shapes are 4:3, 16:9 and 21:9 at one height, so what varies is the width.
    const engine::Vec2 shapes[] = {{1440, 1080}, {1920, 1080}, {2520, 1080}};
    game::InGameManager& battle = Fighting();
    ASSERT_TRUE(game::PauseView::Open());
    Steps(3);
    auto* view = dynamic_cast<game::PauseView*>(game::ViewManager::I().currentView());
    ASSERT_NE(view, nullptr);
    for (engine::Vec2 shape : shapes)
        for (const char* path : {"Content/BtnResume", "Content/BtnHelp", "Content/BtnExit"})
            EXPECT_EQ(reaches(view->gameObject(), path, shape), "") << shape.x << "x" << shape.y;
    // No interstitial was made ready in this test, so resume takes effect within a few frames. The
    // view must be gone before the player is beaten, or it would lie over the offer.
    view->OnResume();
    Steps(5);
    ASSERT_EQ(game::ViewManager::I().CurrentView(), game::ViewIndex::EmptyView);

    // Without this the first-ever variant would be shown, and the buttons under Content/Normal
    // looked up below would be hidden.
    SeenBefore();
    PopupRevive& popup = Offered(battle);
    world.StepFrames(200);  // the give-up button comes after 3 real seconds
    for (engine::Vec2 shape : shapes)
        for (const char* path : {"Content/Normal/BtnVideo", "Content/Normal/BtnGem", "Content/BtnNoThank"})
            EXPECT_EQ(reaches(popup.gameObject(), path, shape), "") << shape.x << "x" << shape.y;
}

// The help page stands over the stopped fight; its close button and the
// back key both go back to the pause view, never straight into the fight.
TEST_F(Interruptions, TheHelpPageOpensFromThePauseViewAndGoesBackToIt) {
    game::InGameManager& battle = Fighting();
    ASSERT_TRUE(game::PauseView::Open());
    Steps(3);
    auto* pause = dynamic_cast<game::PauseView*>(game::ViewManager::I().currentView());
    ASSERT_NE(pause, nullptr);
    auto& ui = world.Service<engine::UiSystem>();
    const std::string help = pause->gameObject().Path() + "/Content/BtnHelp";
    ASSERT_TRUE(ui.ClickPath(help));
    Steps(5);
    ASSERT_EQ(game::ViewManager::I().CurrentView(), game::ViewIndex::HelpView);
    // Built while the help page is up and used again when it is opened a second time, so this
    // relies on the page having the same path on both occasions.
    const std::string close = game::ViewManager::I().currentView()->gameObject().Path() + "/Content/BtnClose";
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_TRUE(battle.pause);
    // The button is held across one frame and then released, so the game sees one full press. It
    // must close the help page alone and leave the pause view up.
    controls->PressButton(engine::TouchControls::kBackButton);
    Steps(1);
    controls->ReleaseButton(engine::TouchControls::kBackButton);
    Steps(5);
    EXPECT_EQ(game::ViewManager::I().CurrentView(), game::ViewIndex::PauseView);
    // The second round goes back through the close button, clicked through the UI system, to check
    // the other way out.
    ASSERT_TRUE(ui.ClickPath(help));
    Steps(5);
    ASSERT_TRUE(ui.ClickPath(close));
    Steps(5);
    EXPECT_EQ(game::ViewManager::I().CurrentView(), game::ViewIndex::PauseView);
    EXPECT_EQ(world.timeScale(), 0.0f) << "still paused";
    EXPECT_TRUE(battle.pause);
}

// Keys and pad buttons under the pause view reach no fighter: a teleport
// there would spend KI and start the dash at time scale 0.
TEST_F(Interruptions, PressesUnderThePauseChangeNothing) {
    game::InGameManager& battle = Fighting();
    // A full gauge makes sure a teleport could be paid for. With too little KI the press would
    // fail anyway and the test would prove nothing.
    battle.Player->SetKI(battle.Player->maxKI);
    ASSERT_TRUE(game::PauseView::Open());
    Steps(3);
    const float ki = battle.Player->KI();
    const game::BasicState* state = battle.Player->currentState();
    for (const char* button : {"TELEPORT", "ATK", "KI", "WAVO", "BLOCK", "CHARGE"}) {
        controls->PressButton(button);
        world.Step();
        controls->ReleaseButton(button);
        // A frame after the release separates the presses, so the next button starts from a clean
        // input state.
        world.Step();
    }
    controls->SetAxis("Horizontal", 1);
    Steps(3);
    controls->SetAxis("Horizontal", 0);
    EXPECT_EQ(battle.Player->KI(), ki);
    // The state object is compared by address, so even a move into another state that keeps KI
    // unchanged would be caught.
    EXPECT_EQ(battle.Player->currentState(), state);
}

// The pause view's buttons take the keyboard: the focus starts on resume,
// the arrows move it, Enter presses, Escape resumes.
TEST_F(Interruptions, ThePauseViewsButtonsTakeTheKeyboard) {
    (void)game::DialogManager::I();
    Fighting();
    ASSERT_TRUE(game::PauseView::Open());
    Steps(3);
    auto* focus = world.FindObjectOfType<game::DialogFocus>();
    ASSERT_NE(focus, nullptr);
    ASSERT_NE(focus->focused(), nullptr);
    EXPECT_EQ(focus->focused()->gameObject().name(), "BtnResume");
    // One frame of the axis followed by one at zero makes a single step of the focus, from
    // BtnResume to BtnHelp. Holding it longer could move the focus further.
    controls->SetAxis("Vertical", -1);
    world.Step();
    controls->SetAxis("Vertical", 0);
    world.Step();
    ASSERT_NE(focus->focused(), nullptr);
    EXPECT_EQ(focus->focused()->gameObject().name(), "BtnHelp");
    // Opening the help page proves that the press went to the focused button, since resume, the
    // starting focus, would have closed the view.
    controls->PressButton("SUBMIT");
    world.Step();
    controls->ReleaseButton("SUBMIT");
    Steps(3);
    EXPECT_EQ(game::ViewManager::I().CurrentView(), game::ViewIndex::HelpView);
}

TEST_F(Interruptions, EscapeUnderThePauseResumesTheFight) {
    game::InGameManager& battle = Fighting();
    ASSERT_TRUE(game::PauseView::Open());
    Steps(3);
    controls->PressButton(engine::TouchControls::kBackButton);
    world.Step();
    controls->ReleaseButton(engine::TouchControls::kBackButton);
    Steps(3);
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_FALSE(battle.pause);
    EXPECT_EQ(game::ViewManager::I().CurrentView(), game::ViewIndex::EmptyView);
}

// A fight asks for an interstitial as it starts, so the pause view's and a
// lost round's adverts find one loaded.
TEST_F(Interruptions, AFightAsksForAnInterstitialAsItStarts) {
    ads->interstitialLoaded = false;
    // The set-up may already have asked for one, so the calls are counted from here and the fight
    // must add exactly one.
    const int before = ads->loadInterstitialCalls;
    StartBattle();
    EXPECT_EQ(ads->loadInterstitialCalls, before + 1);
}

TEST_F(Interruptions, ThePauseViewCannotBeOpenedOnceTheMatchIsDecided) {
    game::InGameManager& battle = Fighting();
    battle.Npc->SetHP(0);
    Steps(2);
    // The refusal must have no side effects: no view appears later and the time scale is not left
    // at 0.
    EXPECT_FALSE(game::PauseView::Open());
    Steps(3);
    EXPECT_NE(game::ViewManager::I().CurrentView(), game::ViewIndex::PauseView);
    EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(Interruptions, LeavingAStoryFightRecordsNothing) {
    game::InGameManager& battle = Fighting();
    const int missions = Missions(Mission::STORY_MODE_NORMAL);
    ASSERT_TRUE(game::PauseView::Open());
    Steps(3);
    auto* view = dynamic_cast<game::PauseView*>(game::ViewManager::I().currentView());
    ASSERT_NE(view, nullptr);
    // Made ready so that leaving has to wait behind the advert, with time stopped until it closes.
    InterstitialReady();
    view->OnExit();
    Steps(10);
    EXPECT_EQ(world.timeScale(), 0.0f);
    ASSERT_TRUE(ads->EndWith(engine::AdOutcome::Completed));
    Steps(5);
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(Missions(Mission::STORY_MODE_NORMAL), missions);
    EXPECT_FALSE(data.GetCacheLevelWin().isWin);
    // Leaving is not a loss here: the match keeps no result, and neither the story mission nor the
    // cached win changes.
    EXPECT_FALSE(battle.result().has_value());
}

TEST_F(Interruptions, LeavingATournamentFightCountsItAsLost) {
    // Set before the battle starts, so the fight is set up and left as a tournament fight.
    game.gameMode = game::GameMode::TOURNAMENT;
    Fighting();
    ASSERT_TRUE(game::PauseView::Open());
    Steps(3);
    auto* view = dynamic_cast<game::PauseView*>(game::ViewManager::I().currentView());
    ASSERT_NE(view, nullptr);
    view->OnExit();  // no interstitial loaded: at once
    // No frame is stepped between OnExit and these checks, so the loss, the time scale and the
    // view to return to must be settled within the call.
    EXPECT_EQ(data.tournamentData.roundCurrent, 5);
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(game.defaultViewIndex, game::ViewIndex::TournamentView);
    // The cast gives null if the parameters are absent or of another view's type, so the check
    // below covers both.
    const auto* params = dynamic_cast<const game::TournamentViewParams*>(game.viewParams.get());
    ASSERT_NE(params, nullptr) << "the tournament screen is told how the fight went";
    EXPECT_FALSE(params->isWin);
}

}  // namespace
}  // namespace battle_test
