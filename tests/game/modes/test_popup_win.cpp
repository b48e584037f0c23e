// The win popup of a story fight, shown from its layout file by the view
// manager as the battle does: what it pays and shows, the multiplier and
// no-thanks buttons, the star chest, what it saves when it goes away and
// where its buttons lead.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/TutorialScene.h"
#include "game/core/ConfigDataManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/core/GameManager.h"
#include "game/modes/BoosterDialog.h"
#include "game/modes/PopupWin.h"
#include "game/modes/SelectMapView.h"
#include "game/modes/WinRewards.h"
#include "game/modes/MenuView.h"
#include "game/rewards/PopupShowCardHero.h"
#include "game/ui/PopupShowCardHeroParams.h"
#include "game/ui/ViewManager.h"
#include "tests/game/shop/RewardDialogFixture.h"

using namespace game;
using engine::AdOutcome;

namespace {

constexpr float kFast = 100.0f;  // under three minutes
constexpr int kMaxHp = 100;

class WinPopup : public reward_test::RewardDialogs {
protected:
    void SetUp() override {
        RewardDialogs::SetUp();
        world.CreateObject("ViewManager").AddComponent<ViewManager>();
        GameManager::I().SetDif(0);
        GameManager::I().randomValue = [] { return 0.0f; };
        TutorialScene::SetTutorial(false);
        WinRewards::countWin = 0;
        world.Step();
    }
    void TearDown() override { TutorialScene::SetTutorial(false); }

    // A fresh player for each case of a table.
    void Fresh() {
        engine::PlayerPrefs::DeleteAll();
        data().Init(nullptr);
    }
    static void Select(int level, int map) {
        SelectMapView::SetLevelSelected(level);
        SelectMapView::SetMapSelected(map);
    }
    // The popup as the battle shows it, for a fight of `seconds` won with `hp` left.
    PopupWin& Win(float seconds = kFast, int hp = kMaxHp) {
        if (!popup_) {
            auto tmpl = world.Service<engine::Resources>().Load<engine::Template>(ViewManager::kPopupWinPath);
            EXPECT_TRUE(tmpl);
            popup_ = &world.Instantiate(*tmpl, &ViewManager::I().gameObject());
        }
        auto* popup = popup_->GetComponent<PopupWin>();
        EXPECT_NE(popup, nullptr);
        popup->Show(seconds, hp, kMaxHp);
        return *popup;
    }
    engine::Ref<engine::GameObject> popup_;
    static bool Shown(const engine::Component* part) { return part != nullptr && part->gameObject().activeInHierarchy(); }
    static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }
    int StonesHeld() {
        int n = 0;
        for (int tier = 0; tier <= 6; ++tier) n += data().GetStone(tier);
        return n;
    }
    static constexpr const char* kRevealClose = "DialogManager/PopupShowCardHero/Content/BtnClose";
    // The first win's card reveal when it is the shown top dialog.
    PopupShowCardHero* Reveal() {
        auto* reveal = dynamic_cast<PopupShowCardHero*>(dialogs().currentDialog());
        return reveal != nullptr && reveal->isShow ? reveal : nullptr;
    }
    // The star chest's cards are the shown top dialog.
    bool CardsUp() {
        const BaseDialog* top = dialogs().currentDialog();
        return top != nullptr && top->isShow && top->dialogID == DialogIndex::PopupShowReward;
    }
    // Steps until the first win's card reveal is up and its card has opened, then taps it closed.
    void TapThroughReveal() {
        for (int i = 0; i < 300 && (Reveal() == nullptr || !Reveal()->isReadyClose); ++i) world.Step();
        ASSERT_NE(Reveal(), nullptr) << "the first win's card is revealed";
        ASSERT_TRUE(Reveal()->isReadyClose);
        ASSERT_TRUE(Click(kRevealClose));
        world.Step();
        EXPECT_EQ(Reveal(), nullptr);
    }
    // Plays the star routine to its end (each new star flies for a second),
    // tapping the card reveal closed on the way when it comes.
    void StarsToTheEnd(PopupWin& popup) {
        for (int i = 0; i < 900 && !popup.starRoutineDone(); ++i) {
            if (PopupShowCardHero* reveal = Reveal(); reveal != nullptr && reveal->isReadyClose) Click(kRevealClose);
            world.Step();
        }
        ASSERT_TRUE(popup.starRoutineDone());
    }
};

}  // namespace

TEST_F(WinPopup, TheWonLevelIsCreditedWholeAtOnceAndTheSelectionMovesOn) {
    WinCache pending;
    pending.level = 5;
    pending.map = 2;
    pending.isWin = true;
    data().CacheLevelWin(pending);
    Select(5, 2);
    PopupWin& popup = Win(kFast, 40);  // star 2 missed: 40 is not above half of 100
    EXPECT_EQ(popup.LevelCurrent, 5);
    EXPECT_EQ(popup.MapCurrent, 2);
    EXPECT_EQ(SelectMapView::LevelSelected(), 6);
    EXPECT_EQ(popup.coinReward, 9500) << "the rewards of level 5, not of the next one";
    EXPECT_EQ(popup.txtCoinReward->text, "9500");
    EXPECT_EQ(popup.txtNext->text, "X2");
    EXPECT_FALSE(Shown(popup.objGemReward));
    EXPECT_TRUE(Shown(popup.objHeroReward));
    EXPECT_EQ(popup.txtValueHero->text, "2");
    EXPECT_EQ(popup.imgStarsWin[0]->look, PopupWin::kLookStarEarned);
    EXPECT_EQ(popup.imgStarsWin[1]->look, PopupWin::kLookStarEarned);
    EXPECT_EQ(popup.imgStarsWin[2]->look, PopupWin::kLookStarMissed);
    // Coins and the first win's fragments are the player's before any piece
    // moves or any button is pressed, saved with the pending win's mark.
    EXPECT_EQ(data().marev(), 9500);
    ASSERT_GE(popup.idHero, 0);
    EXPECT_EQ(data().GetFragment(popup.idHero), 2);
    EXPECT_TRUE(data().GetCacheLevelWin().paid);
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);
    Seconds(2);
    EXPECT_EQ(data().marev(), 9500);
    EXPECT_EQ(popup.txtCoin->text, "9500");
    EXPECT_FALSE(Shown(popup.objEnd)) << "the ways out come after the choice";
    popup.OnNoThank();
    Seconds(2);
    EXPECT_EQ(data().GetFragment(popup.idHero), 2) << "the card reveal credits nothing more";
    // Once the card reveal over it has gone, the row shows what was won:
    // that hero's fragments, as every screen shows them.
    TapThroughReveal();
    ASSERT_NE(popup.imgHero, nullptr);
    EXPECT_TRUE(popup.imgHero->gameObject().activeSelf());
    EXPECT_EQ(popup.imgHero->look, GameManager::spritesFragment(popup.idHero));
}

// The first win's card: the win paid its fragments, so the real reveal opens
// on that card, cannot be closed before it has opened, credits nothing more,
// and its close brings the hero's picture and the star bar.
TEST_F(WinPopup, TheFreeCardIsShownByTheRevealWhichCreditsNothingMore) {
    Select(5, 2);
    PopupWin& popup = Win();
    const int hero = popup.idHero;
    ASSERT_GE(hero, 0);
    EXPECT_EQ(data().GetFragment(hero), 2);
    popup.OnNoThank();
    PopupShowCardHero* reveal = Reveal();
    ASSERT_NE(reveal, nullptr) << "the no-thanks button goes on to the reveal";
    ASSERT_NE(reveal->params(), nullptr);
    EXPECT_EQ(reveal->params()->ID, hero);
    EXPECT_EQ(reveal->params()->value, 2);
    EXPECT_FALSE(reveal->params()->isX2) << "no video offer on the win's card";
    EXPECT_FALSE(reveal->isReadyClose);
    Click(kRevealClose);
    dialogs().HideOnBackKey();
    world.Step();
    EXPECT_EQ(Reveal(), reveal) << "neither the button nor the back key closes it while the card turns";
    EXPECT_FALSE(Shown(popup.objStarReward));
    TapThroughReveal();
    EXPECT_EQ(data().GetFragment(hero), 2) << "the reveal credits nothing more";
    EXPECT_EQ(reveal->creditedThisShowing(), 0);
    EXPECT_TRUE(Shown(popup.imgHero));
    StarsToTheEnd(popup);
    EXPECT_TRUE(Shown(popup.objEnd));
}

TEST_F(WinPopup, TheChoiceWorksOncePerShowingAndNeverWhileAVideoIsPending) {
    struct Case {
        const char* name;
        std::vector<std::string> presses;  // "x2", "thanks", or "end:<outcome>" for the video's answer
        int coins;                         // balance once everything has landed
        bool choiceOpen;
    };
    const std::vector<Case> cases = {
        {"a watched video pays once more", {"x2", "end:completed"}, 19000, false},
        {"a second press while the video plays does nothing", {"x2", "x2", "thanks", "end:completed"}, 19000, false},
        {"no thanks while the video plays does nothing", {"x2", "thanks", "end:completed", "x2"}, 19000, false},
        {"a skipped video pays nothing and leaves the choice", {"x2", "end:skipped"}, 9500, true},
        {"after a skipped video no thanks goes on", {"x2", "end:skipped", "thanks", "x2"}, 9500, false},
        {"after no thanks the multiplier does nothing", {"thanks", "x2"}, 9500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Select(5, 2);
        WinRewards::countWin = 0;
        PopupWin& popup = Win();
        const int shownBefore = ads->showVideoCalls;
        for (const std::string& press : c.presses) {
            if (press == "x2") {
                popup.OnX2();
            } else if (press == "thanks") {
                popup.OnNoThank();
            } else {
                EndVideo(press == "end:completed" ? AdOutcome::Completed : AdOutcome::Skipped);
            }
            world.Step();
        }
        Seconds(3);
        EXPECT_EQ(data().marev(), c.coins);
        ASSERT_NE(popup.rewards(), nullptr);
        EXPECT_EQ(popup.rewards()->CanChoose(), c.choiceOpen);
        EXPECT_EQ(Shown(popup.objChoice), c.choiceOpen);
        EXPECT_LE(ads->showVideoCalls - shownBefore, 2) << "one video per press that could start one";
        popup.gameObject().SetActive(false);
    }
}

TEST_F(WinPopup, TheMultiplierPaysTwiceThreeTimesOrFiveTimesInAll) {
    struct Case {
        const char* name;
        int winsBefore;
        bool completed;  // the level had been won before: a replay
        const char* label;
        int coins;       // in all, after the video
        int fragments;   // credited to the drawn hero
    };
    const std::vector<Case> cases = {
        {"a first win", 0, false, "X2", 19000, 4},
        {"the third win since the last video", 2, false, "X3", 28500, 6},
        {"a replay", 0, true, "X5", 4750, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.completed) data().SetCompletedLevel(5, 0, 2);
        Select(5, 2);
        WinRewards::countWin = c.winsBefore;
        PopupWin& popup = Win();
        EXPECT_EQ(popup.txtNext->text, c.label);
        const int hero = popup.idHero;
        const int fragmentsBefore = 0;  // a fresh player: the win's own card is in the total below
        popup.OnX2();
        world.Step();
        EndVideo(AdOutcome::Completed);
        Seconds(3);
        EXPECT_EQ(data().marev(), c.coins);
        EXPECT_EQ(popup.txtCoinReward->text, std::to_string(c.coins));
        EXPECT_EQ(WinRewards::countWin, 0) << "a granted multiplier starts the count again";
        if (c.fragments > 0) {
            ASSERT_GE(hero, 0);
            EXPECT_EQ(data().GetFragment(hero) - fragmentsBefore, c.fragments);
            EXPECT_EQ(popup.txtValueHero->text, std::to_string(c.fragments));
        } else {
            EXPECT_FALSE(Shown(popup.objHeroReward));
        }
        popup.gameObject().SetActive(false);
    }
}

TEST_F(WinPopup, ANewStarIsSavedAsEarnedTheMomentItIsCounted) {
    Select(2, 0);
    data().SetStarLevel(2, 0, 0, 0);  // star 0 of this level was won before
    PopupWin& popup = Win();
    popup.OnNoThank();
    // The card reveal, then the star bar comes in and the first new star flies.
    TapThroughReveal();
    for (int i = 0; i < 600 && data().GetStarLevel(2, 0, 0, 1) == 0; ++i) world.Step();
    ASSERT_EQ(data().GetStarLevel(2, 0, 0, 1), 1);
    EXPECT_EQ(data().StarReward(), 1) << "counted and saved in the same step";
    EXPECT_EQ(data().GetStarLevel(2, 0, 0, 2), 0) << "the next star is still on its way";
    EXPECT_TRUE(data().GetCacheLevelWin().isWin || !popup.starRoutineDone())
        << "the pending win is kept until the popup goes away";
    StarsToTheEnd(popup);
    EXPECT_EQ(data().StarReward(), 2) << "the old star does not count again";
    EXPECT_EQ(popup.txtProgressStarReward->text, "2/15");
    EXPECT_TRUE(Shown(popup.objEnd));
}

TEST_F(WinPopup, TheFifteenthStarOpensTheStarChestAndTheBarStartsAgain) {
    data().SetStarReward(14);
    Select(3, 0);
    PopupWin& popup = Win();
    popup.OnNoThank();
    TapThroughReveal();
    const int stones = StonesHeld();
    for (int i = 0; i < 600 && !popup.chestOpening(); ++i) world.Step();
    ASSERT_TRUE(popup.chestOpening());
    // The star that filled the chest granted it in the same save: the cards
    // are the player's and the count has restarted; the bar still shows it full.
    EXPECT_EQ(data().StarReward(), 0);
    EXPECT_EQ(StonesHeld(), stones + 2);
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);
    EXPECT_EQ(popup.txtProgressStarReward->text, "15/15");
    // The chest flies and opens, then the reward cards show.
    for (int i = 0; i < 600 && !CardsUp(); ++i) world.Step();
    ASSERT_NE(dialogs().currentDialog(), nullptr);
    EXPECT_EQ(dialogs().currentDialog()->dialogID, DialogIndex::PopupShowReward);
    dialogs().Hide();
    EXPECT_EQ(StonesHeld(), stones + 2) << "closing the cards credits nothing more";
    StarsToTheEnd(popup);
    EXPECT_EQ(data().StarReward(), 2) << "the two other new stars start the next chest";
    EXPECT_EQ(popup.txtProgressStarReward->text, "2/15");
}

// The game quits while the star chest's cards show: the cards were credited
// with the star that filled the chest, the stars not yet flown are counted,
// and nothing is written through the routine that the quit has stopped.
TEST_F(WinPopup, QuittingWithTheStarChestsCardsUpKeepsEveryRewardOnce) {
    data().SetStarReward(14);
    Select(3, 0);
    PopupWin& popup = Win();
    popup.OnNoThank();
    TapThroughReveal();
    const int stones = StonesHeld();
    for (int i = 0; i < 900 && !CardsUp(); ++i) world.Step();
    ASSERT_NE(dialogs().currentDialog(), nullptr);
    ASSERT_EQ(dialogs().currentDialog()->dialogID, DialogIndex::PopupShowReward);
    world.SendApplicationQuit();
    world.Destroy(popup.gameObject());  // what the end of the game does to every object
    world.Step();
    EXPECT_EQ(StonesHeld(), stones + 2);
    EXPECT_EQ(data().StarReward(), 2) << "stars 1 and 2 counted at quit, after the chest's reset";
    EXPECT_TRUE(data().GetCompletedLevel(3, 0, 0));
    EXPECT_EQ(data().GetStarLevel(3, 0, 0, 2), 1);
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);
    dialogs().Hide();  // the cards close after the routine is gone
    world.Step();
    EXPECT_EQ(StonesHeld(), stones + 2);
}

// A clean quit with the popup up before the choice: the stars are counted
// toward the chest, the level completed, and nothing waits for the menu.
TEST_F(WinPopup, QuittingBeforeTheChoiceCountsTheStarsAndCompletesTheLevel) {
    WinCache pending;
    pending.level = 5;
    pending.map = 2;
    pending.isWin = true;
    pending.isStars = {true, true, true};
    data().CacheLevelWin(pending);
    Select(5, 2);
    PopupWin& popup = Win();
    const int hero = popup.idHero;
    world.SendApplicationQuit();
    world.Destroy(popup.gameObject());
    world.Step();
    EXPECT_EQ(data().StarReward(), 3);
    EXPECT_TRUE(data().GetCompletedLevel(5, 0, 2));
    EXPECT_FALSE(data().GetCacheLevelWin().isWin);
    MenuView::CheckWinCache();  // the next launch's menu
    EXPECT_EQ(data().marev(), 9500);
    EXPECT_EQ(data().GetFragment(hero), 2);
    EXPECT_EQ(data().StarReward(), 3);
}

TEST_F(WinPopup, GoingAwaySavesTheStarsAndTheCompletionOnce) {
    Select(4, 1);
    PopupWin& popup = Win(kFast, 20);
    EXPECT_FALSE(data().GetCompletedLevel(4, 0, 1));
    popup.gameObject().SetActive(false);
    EXPECT_TRUE(data().GetCompletedLevel(4, 0, 1));
    EXPECT_EQ(data().GetStarLevel(4, 0, 1, 0), 1);
    EXPECT_EQ(data().GetStarLevel(4, 0, 1, 1), 1);
    EXPECT_EQ(data().GetStarLevel(4, 0, 1, 2), 0);
    EXPECT_EQ(data().StarReward(), 2) << "the stars saved as it goes count toward the chest";
    EXPECT_FALSE(data().GetCacheLevelWin().isWin);
    // Discarded by the booster dialog's confirmation: the next showing saves its own level.
    Select(7, 1);
    PopupWin& again = Win();
    world.Destroy(again.gameObject());
    world.Step();
    EXPECT_TRUE(data().GetCompletedLevel(7, 0, 1));
}

TEST_F(WinPopup, NextAndReplayGoThroughTheBoosterDialog) {
    Select(14, 3);
    PopupWin& popup = Win();
    EXPECT_TRUE(popup.isBackToWorldMap);
    popup.OnNoThank();
    StarsToTheEnd(popup);
    popup.OnNext();
    auto* booster = dynamic_cast<BoosterDialog*>(dialogs().currentDialog());
    ASSERT_NE(booster, nullptr);
    ASSERT_NE(booster->params(), nullptr);
    EXPECT_EQ(booster->params()->eType, BoosterDialogParams::EType::NEXT);
    EXPECT_TRUE(booster->params()->isBackToWorldMap);
    EXPECT_EQ(booster->params()->objDestroy, &popup.gameObject());
    dialogs().Hide();
    popup.OnReplay();
    booster = dynamic_cast<BoosterDialog*>(dialogs().currentDialog());
    ASSERT_NE(booster, nullptr);
    EXPECT_EQ(booster->params()->eType, BoosterDialogParams::EType::REPLAY);
    EXPECT_EQ(booster->params()->PrevLevel, 14);
    EXPECT_EQ(booster->params()->PrevMap, 3);
}

TEST_F(WinPopup, TheTutorialFightPaysItsOwnRewardsWritesNoProgressAndLeadsHome) {
    TutorialScene::SetTutorial(true);
    Select(-1, -1);
    PopupWin& popup = Win(500, 10);
    EXPECT_EQ(popup.coinReward, 1500);
    EXPECT_EQ(popup.gemReward, 10);
    EXPECT_EQ(popup.idHero, 0);
    EXPECT_TRUE(Shown(popup.objGemReward));
    popup.OnX2();  // the tutorial's multiplier is a video too, unless the remote value skips it
    world.Step();
    EndVideo(AdOutcome::Completed);
    StarsToTheEnd(popup);
    Seconds(2);
    EXPECT_EQ(data().marev(), 3000);
    EXPECT_EQ(data().diamond(), 20);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PopupWin::kTutorialGamePlayKey, 0), 1);
    EXPECT_TRUE(Shown(popup.tutorialGamePlay));
    EXPECT_EQ(data().StarReward(), 2) << "the tutorial's two stars fill the chest...";
    popup.OnNext();
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_EQ(GameManager::I().defaultViewIndex, ViewIndex::MenuView);
    EXPECT_EQ(SelectMapView::LevelSelected(), -1) << "...but the selection is not touched";
    EXPECT_FALSE(data().GetCompletedLevel(0, 0, 0));
    EXPECT_EQ(data().GetStarLevel(0, 0, 0, 0), 0);
}

TEST_F(WinPopup, KeysReachEveryButton) {
    Select(1, 0);
    PopupWin& popup = Win();
    auto& kit = world.Service<engine::TouchControls>();
    world.Step();
    EXPECT_EQ(popup.focused(), popup.objx2Button) << "the multiplier takes the first focus";
    kit.SetAxis(engine::TouchControls::kHorizontal, -1);
    world.Step();
    kit.SetAxis(engine::TouchControls::kHorizontal, 0);
    world.Step();
    EXPECT_EQ(popup.focused(), popup.btnNoThank);
    kit.PressButton("SUBMIT");
    world.Step();
    kit.ReleaseButton("SUBMIT");
    ASSERT_NE(popup.rewards(), nullptr);
    EXPECT_TRUE(popup.rewards()->isChosen());
    // The card reveal takes the keys: Enter closes it once its card has opened.
    for (int i = 0; i < 300 && (Reveal() == nullptr || !Reveal()->isReadyClose); ++i) world.Step();
    ASSERT_NE(Reveal(), nullptr);
    EXPECT_EQ(popup.focused(), nullptr) << "the reveal on top takes the keys";
    kit.PressButton("SUBMIT");
    world.Step();
    kit.ReleaseButton("SUBMIT");
    world.Step();
    EXPECT_EQ(Reveal(), nullptr) << "Enter pressed the reveal's close";
    StarsToTheEnd(popup);
    world.Step();
    EXPECT_EQ(popup.focused(), popup.btnNext) << "at the end the next level takes the focus";
    kit.PressButton("SUBMIT");
    world.Step();
    kit.ReleaseButton("SUBMIT");
    world.Step();
    ASSERT_NE(dialogs().currentDialog(), nullptr);
    EXPECT_EQ(dialogs().currentDialog()->dialogID, DialogIndex::BoosterDialog);
    EXPECT_EQ(popup.focused(), nullptr) << "the dialog on top takes the keys";
}

TEST_F(WinPopup, OpeningReportsTheWonLevelToAnalyticsOutsideTheTutorial) {
    std::vector<std::string> events;
    AnalyticsManager::instance().sink = [&events](const std::string& name, const AnalyticsManager::Parameters& p) {
        if (name == "winrate" || name == "hero_profile") events.push_back(name + " " + p.at(0).second + " " + p.at(1).second);
    };
    Select(5, 2);
    PopupWin& popup = Win();
    EXPECT_EQ(events, (std::vector<std::string>{"hero_profile 35 " + std::to_string(ConfigDataManager::Hero(0)->getLevel()),
                                                "winrate 35 win"}))
        << "the story position of the level won, not of the next one";
    popup.gameObject().SetActive(false);
    events.clear();
    TutorialScene::SetTutorial(true);
    Win();
    EXPECT_TRUE(events.empty()) << "the tutorial fight sends neither";
}
