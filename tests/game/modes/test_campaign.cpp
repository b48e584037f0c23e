// The story campaign's screens on the real layout files: the chapter view's
// first entry, tracks and selection, the level map's marker and pack offers,
// the booster dialog's energy charge and roads, and the booster price.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/CampaignProgress.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/LifeSystemTask.h"
#include "game/flow/GameLayoutTypes.h"
#include "game/modes/BoosterDialog.h"
#include "game/modes/BuyBoosterDialog.h"
#include "game/modes/MapScrollItem.h"
#include "game/modes/PrepareFightView.h"
#include "game/modes/SelectLevelGroup.h"
#include "game/modes/SelectLevelNode.h"
#include "game/modes/SelectLevelView.h"
#include "game/modes/SelectMapView.h"
#include "game/modes/WinRewards.h"
#include "game/ui/DialogManager.h"
#include "game/ui/FxHero.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/ViewManager.h"

namespace {

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;
using game::DataManager;
using game::DialogIndex;
using game::SelectMapView;
using game::ViewIndex;

// Each test gets a fresh world holding just what the campaign screens need: touch and UI services,
// the layout types, the stored data, and the view and dialog managers. Progress is written
// straight into DataManager and the selection into SelectMapView's static accessors, then a view
// is opened and its public fields are compared. Levels, chapters and tracks count from zero
// throughout: chapter 9 is the tenth card, level 14 the fifteenth node, track 0 easy and track 1
// hard.
class Campaign : public ::testing::Test {
protected:
    engine::World world;
    // Declared after the world so that it is built second and destroyed first; swapping the two
    // members would leave the scope referring to a world that does not exist yet.
    engine::World::Scope scope{world};

    void SetUp() override {
        world.Service<engine::TouchControls>();
        world.Service<engine::UiSystem>();
        // The layout types are registered before any view or dialog is opened, since the screens
        // are built from layout files that name them.
        game::RegisterGameLayoutTypes(world);
        DataManager::I().Init(nullptr);
        world.CreateObject("ViewManager").AddComponent<game::ViewManager>();
        world.CreateObject("DialogManager").AddComponent<game::DialogManager>();
    }
    DataManager& data() { return DataManager::I(); }
    // Steps until the view manager is idle, but for 120 frames at most, so a transition that never
    // ends cannot hang the run. Running out of frames is not reported here; the caller's own
    // checks have to notice. The extra step gives the arrived view one more frame.
    void Settle() {
        for (int i = 0; i < 120 && !game::ViewManager::I().IsIdle(); ++i) world.Step();
        world.Step();
    }
    // Switches straight to a view (no curtain) and lets it walk in.
    template <class V>
    V& Open(ViewIndex id) {
        // V has to be the class of the view behind the id: the cast below turns the manager's
        // current view into V, and that is how a test reaches its fields.
        game::ViewManager::I().SwitchView(id);
        Settle();
        auto* view = dynamic_cast<V*>(game::ViewManager::I().currentView());
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Can be null when no dialog has been shown, so tests check it before reading the dialog's id.
    game::BaseDialog* Top() { return game::DialogManager::I().currentDialog(); }
};

TEST_F(Campaign, FirstEntryOpensChapterOneLevelOneWithHardLocked) {
    // Minus one means nothing has been selected yet. The test sets no selection itself, so the
    // zeros expected further down must come from opening the view.
    EXPECT_EQ(SelectMapView::MapSelected(), -1);
    auto& view = Open<SelectMapView>(ViewIndex::SelectMapView);
    ASSERT_EQ(view.mapScrollItems.size(), 10u);
    // The arguments are level, track and chapter, the same order SetCompletedLevel takes; the
    // result is 1 for an open level and 0 for a locked one.
    EXPECT_EQ(data().OnGetUnlockLevel(0, 0, 0), 1);
    EXPECT_TRUE(view.isLockedHard);
    EXPECT_EQ(view.imgButtonHard->look, view.spriteButtonLock_Hard);
    EXPECT_EQ(SelectMapView::MapSelected(), 0);
    EXPECT_EQ(SelectMapView::LevelSelected(), 0);
    EXPECT_FALSE(view.mapScrollItems[0]->isLocked());
    EXPECT_EQ(view.mapScrollItems[0]->txtProgress->text, "1/15");
    EXPECT_TRUE(view.mapScrollItems[1]->isLocked());

    // The hard track refuses while locked: back to easy, with a message.
    view.OnSelectDif(1);
    // The refusal shows in two places: the track stays 0 although 1 was asked for, and a message
    // dialog is on top.
    EXPECT_EQ(game::GameManager::I().dif(), 0);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->dialogID, DialogIndex::MessageDialog);
}

TEST_F(Campaign, EasyProgressOpensHardChaptersAndResetsTheHardLevelTarget) {
    // Easy stands in chapter index 3, so chapters 0 to 2 are behind the player. The hard target is
    // deliberately out of date, at chapter 0 with level 7, to show what opening the view does to
    // it.
    data().SetMapCurrent(3);
    data().SetLevelCurrent(6);
    data().SetMapHardCurrent(0);
    data().SetLevelHardCurrent(7);
    auto& view = Open<SelectMapView>(ViewIndex::SelectMapView);
    for (int chapter = 0; chapter < 3; ++chapter) EXPECT_EQ(data().OnGetUnlockLevel(0, 1, chapter), 1) << chapter;
    EXPECT_EQ(data().OnGetUnlockLevel(0, 1, 3), 0);
    // The hard track reaches as far as the last chapter passed on easy: 3 - 1 = 2. The target
    // therefore moves from 0 to 2, and the old level 7, which belonged to chapter 0, falls back to
    // 0.
    EXPECT_EQ(data().MapHardCurrent(), 2);
    EXPECT_EQ(data().LevelHardCurrent(), 0) << "a hard target that moves up starts at its first level";
    EXPECT_FALSE(view.isLockedHard);
    EXPECT_EQ(SelectMapView::MapSelected(), 3);
    EXPECT_EQ(SelectMapView::LevelSelected(), 6);

    // Switching track re-reads the targets; the cards follow the track.
    view.OnSelectDif(1);
    // Chapter 2, level 0 is the hard target raised above, not the easy selection of 3 and 6 that
    // was showing before the switch.
    EXPECT_EQ(SelectMapView::MapSelected(), 2);
    EXPECT_EQ(SelectMapView::LevelSelected(), 0);
    EXPECT_FALSE(view.mapScrollItems[2]->isLocked());
    EXPECT_TRUE(view.mapScrollItems[3]->isLocked());
    view.OnSelectDif(0);
    EXPECT_EQ(SelectMapView::MapSelected(), 3);
    // The same track again keeps a selection on an open card.
    SelectMapView::SetMapSelected(1);
    SelectMapView::SetLevelSelected(4);
    view.OnSelectDif(0);
    // Unlike a change of track, which moved the selection to the target (3), choosing the track
    // already in use leaves the player's own pick of chapter 1, level 4 alone.
    EXPECT_EQ(SelectMapView::MapSelected(), 1);
    EXPECT_EQ(SelectMapView::LevelSelected(), 4);
}

TEST_F(Campaign, AFinishedCampaignStaysOnTheLastChapter) {
    data().SetMapCurrent(10);  // the last level of the last chapter was won
    data().SetLevelCurrent(0);
    // Chapter 10 is one past the last card, so the finished state also needs all fifteen levels of
    // chapter 9 marked as completed, as real play would have left them.
    for (int level = 0; level < 15; ++level) data().SetCompletedLevel(level, 0, 9);
    (void)Open<SelectMapView>(ViewIndex::SelectMapView);
    // The stored position 10, level 0 has no card, so the selection is held at the last one that
    // exists: chapter 9, level 14.
    EXPECT_EQ(SelectMapView::MapSelected(), 9);
    EXPECT_EQ(SelectMapView::LevelSelected(), 14);
    auto& map = Open<game::SelectLevelView>(ViewIndex::SelectLevelView);
    ASSERT_NE(map.currenLevelGroup.get(), nullptr);
    EXPECT_EQ(map.currenLevelGroup->mapId, 9);
    // The level map has to agree with the chapter view: same last chapter, marker on the last
    // node, and the finished object showing.
    EXPECT_EQ(map.currenLevelGroup->markerLevel, 14);
    EXPECT_TRUE(map.currenLevelGroup->objFinished->activeSelf());

    // A damaged store past the campaign reads the same way.
    data().SetMapCurrent(500);
    data().SetLevelCurrent(99);
    // Read straight from CampaignProgress without opening a view, so the clamp from 500 and 99 to
    // 9 and 14 is shown to sit in the progress rules and not in a screen.
    EXPECT_EQ(game::CampaignProgress::TargetChapter(0), 9);
    EXPECT_EQ(game::CampaignProgress::TargetLevel(0), 14);
}

// The hard player's place survives leaving and coming back to the chapter view.
TEST_F(Campaign, TheHardLevelReachedIsKeptAcrossVisits) {
    data().SetMapCurrent(4);
    // With easy in chapter 4 the hard target belongs at 4 - 1 = 3, where it already stands.
    // Nothing moves up, so level 7 must not be reset the way it is when the target rises.
    data().SetMapHardCurrent(3);
    data().SetLevelHardCurrent(7);
    // Opening the chapter view is what adjusts the hard target, so it is opened three times with
    // the level map in between; a reset on re-entry would show from the second visit on.
    for (int visit = 0; visit < 3; ++visit) {
        (void)Open<SelectMapView>(ViewIndex::SelectMapView);
        EXPECT_EQ(data().MapHardCurrent(), 3) << visit;
        EXPECT_EQ(data().LevelHardCurrent(), 7) << visit;
        (void)Open<game::SelectLevelView>(ViewIndex::SelectLevelView);
    }
}

// Winning the last easy level of the last chapter finishes the easy track, and
// the chapter view then opens the hard track's last chapter.
TEST_F(Campaign, TheHardTrackOpensToTheLastChapter) {
    data().SetMapCurrent(9);
    data().SetLevelCurrent(14);
    // Track and selection name the fight that was won, and must match the stored easy target of
    // chapter 9, level 14 for the win to count as progress.
    game::GameManager::I().SetDif(0);
    SelectMapView::SetMapSelected(9);
    SelectMapView::SetLevelSelected(14);
    game::WinRewards win;
    win.Open(60.0f, 100, 100, {});
    // The stored chapter goes one past the last index, from 9 to 10; that value is how a finished
    // track is told from one still in its last chapter.
    EXPECT_EQ(data().MapCurrent(), 10);
    EXPECT_TRUE(game::CampaignProgress::IsFinished(0));
    EXPECT_EQ(SelectMapView::MapSelected(), 9);  // the selection stays on a chapter with a card
    EXPECT_EQ(SelectMapView::LevelSelected(), 14);

    auto& view = Open<SelectMapView>(ViewIndex::SelectMapView);
    EXPECT_EQ(data().OnGetUnlockLevel(0, 1, 9), 1);
    // The same rule as for the earlier chapters, at its upper end: easy at 10 gives a hard target
    // of 10 - 1 = 9, the last card.
    EXPECT_EQ(data().MapHardCurrent(), 9);
    view.OnSelectDif(1);
    EXPECT_EQ(game::GameManager::I().dif(), 1);
    EXPECT_FALSE(view.mapScrollItems[9]->isLocked());
    EXPECT_EQ(SelectMapView::MapSelected(), 9);
    EXPECT_EQ(SelectMapView::LevelSelected(), 0);
}

TEST_F(Campaign, ACompletedChapterPutsTheMarkerOnItsLastNode) {
    // Easy has moved on to chapter 2, so chapter 0 is a past one and has no current target of its
    // own; the marker has to be worked out from its completed levels.
    data().SetMapCurrent(2);
    for (int level = 0; level < 15; ++level) {
        data().OnUnlockedLevel(level, 0, 0);
        data().SetCompletedLevel(level, 0, 0);
    }
    // The last argument is the star's slot. Slots 0 and 2 are earned and slot 1 is left out, so a
    // view that merely counted stars and filled them from the left would fail the checks below.
    data().SetStarLevel(3, 0, 0, 0);
    data().SetStarLevel(3, 0, 0, 2);
    SelectMapView::SetMapSelected(0);
    SelectMapView::SetLevelSelected(0);
    auto& map = Open<game::SelectLevelView>(ViewIndex::SelectLevelView);
    game::SelectLevelGroup& group = *map.currenLevelGroup;
    // The selection was put on level 0, so 14 shows that the marker follows progress in the
    // chapter and not the selected level.
    EXPECT_EQ(group.markerLevel, 14);
    EXPECT_EQ(game::SelectLevelView::ListEnemyId().size(), 15u);
    EXPECT_EQ(game::SelectLevelView::ListEnemyId()[0], 34);
    game::SelectLevelNode& boss = *group.Node(4);
    EXPECT_FALSE(boss.objReward->activeSelf()) << "a cleared boss has paid its gems";
    game::SelectLevelNode& node = *group.Node(3);
    // An unearned star is still drawn, only in grey, so visibility and the grey flag are checked
    // separately.
    for (auto* star : node.starRenderers) EXPECT_TRUE(star->gameObject().activeSelf());
    EXPECT_FALSE(node.starRenderers[0]->grey);
    EXPECT_TRUE(node.starRenderers[1]->grey);
    EXPECT_FALSE(node.starRenderers[2]->grey);
}

// The level map is the story road: a stage left by an older mode's picker no
// longer decides the arena.
TEST_F(Campaign, TheLevelMapHandsTheArenaBackToTheBattlesRule) {
    SelectMapView::SetMapSelected(0);
    SelectMapView::SetLevelSelected(0);
    // Set by hand to stand for the older mode's picker; opening the level map alone has to clear
    // it.
    game::GameManager::I().stagePicked = true;
    (void)Open<game::SelectLevelView>(ViewIndex::SelectLevelView);
    EXPECT_FALSE(game::GameManager::I().stagePicked);
}

TEST_F(Campaign, ALockedNodeOnlyPlaysItsFeedback) {
    SelectMapView::SetMapSelected(0);
    SelectMapView::SetLevelSelected(0);
    // Only the first level is unlocked, which leaves node 5 locked and node 0 open for the two
    // halves of the test.
    data().OnUnlockedLevel(0, 0, 0);
    auto& map = Open<game::SelectLevelView>(ViewIndex::SelectLevelView);
    game::SelectLevelNode& locked = *map.currenLevelGroup->Node(5);
    locked.OnChosen();
    EXPECT_EQ(SelectMapView::LevelSelected(), 0);
    // Either no dialog at all or one that is no longer shown is accepted, because a hidden dialog
    // may still be the current one.
    EXPECT_TRUE(Top() == nullptr || !Top()->isShow);
    map.currenLevelGroup->Node(0)->OnChosen();
    // Choosing an open node also picks the opponent: 34 is the first entry of chapter 0's enemy
    // list.
    EXPECT_EQ(game::GameManager::I().npc, 34);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->dialogID, DialogIndex::BoosterDialog);
}

TEST_F(Campaign, ChapterPackOffersOncePerLevelAndChapter) {
    // In bought, -1 means no pack was bought before the visit; in offer, -1 means nothing is
    // offered, and any other value is the chapter whose pack is shown.
    struct Case {
        int level, chapter, bought, offer;
    };
    // Level 5 of chapter 0 and level 0 of chapter 3 lead to an offer unless that chapter's pack is
    // already bought. Levels 2 of chapter 3 and 0 of chapter 0 offer nothing even with no purchase
    // stored.
    for (const Case c : {Case{5, 0, -1, 0}, Case{5, 0, 0, -1}, Case{0, 3, -1, 3}, Case{0, 3, 3, -1}, Case{2, 3, -1, -1},
                         Case{0, 0, -1, -1}}) {
        // Several cases share a level and chapter, so the visit marks and purchases of the case
        // before must go; otherwise the second case would count as a repeat visit.
        engine::PlayerPrefs::DeleteAll();
        if (c.bought >= 0) SetInt("buy_pack_chap" + std::to_string(c.bought), 1);
        EXPECT_EQ(game::SelectLevelView::TakeChapterPackOffer(c.level, c.chapter), c.offer) << c.level << "." << c.chapter;
        // The visit is marked under a key made of level and chapter, such as
        // "SelectLevelView.5.0", even when no offer was made.
        EXPECT_EQ(GetInt("SelectLevelView." + std::to_string(c.level) + "." + std::to_string(c.chapter), 0), 1);
        EXPECT_EQ(game::SelectLevelView::TakeChapterPackOffer(c.level, c.chapter), -1) << "the second visit offers nothing";
    }
}

TEST_F(Campaign, TheFightCostsItsTrackOrRoundAndAShortageChargesNothing) {
    SelectMapView::SetMapSelected(0);
    SelectMapView::SetLevelSelected(0);
    auto& dialogs = game::DialogManager::I();
    struct Case {
        game::GameMode mode;
        int track, cost;
    };
    for (const Case c : {Case{game::GameMode::VERSUS, 0, 5}, Case{game::GameMode::VERSUS, 1, 7},
                         Case{game::GameMode::TOURNAMENT, 0, 20}}) {
        // Mode and track are set before the dialog is shown, so that it opens with the price of
        // this case: 5 on easy, 7 on hard, 20 in the tournament.
        game::GameManager::I().gameMode = c.mode;
        game::GameManager::I().SetDif(c.track);
        auto* booster = dynamic_cast<game::BoosterDialog*>(dialogs.Show(DialogIndex::BoosterDialog));
        ASSERT_NE(booster, nullptr);
        EXPECT_EQ(booster->LifeSpend, c.cost);
        EXPECT_EQ(booster->txtLifeSpend->text, std::to_string(c.cost));
        // One short: the energy popup, and the energy kept.
        game::LifeSystemTask::SetLifeCurrent(c.cost - 1);
        booster->OnNext();
        EXPECT_EQ(game::LifeSystemTask::LifeCurrent(), c.cost - 1);
        ASSERT_NE(Top(), nullptr);
        EXPECT_EQ(Top()->dialogID, DialogIndex::PopupLife);
        // Two dialogs are open by now, the energy popup over the booster dialog, so it takes two
        // calls to clear the way for the next case.
        dialogs.Hide();
        dialogs.Hide();
    }
    game::GameManager::I().gameMode = game::GameMode::VERSUS;
    game::GameManager::I().SetDif(0);
    auto* booster = dynamic_cast<game::BoosterDialog*>(dialogs.Show(DialogIndex::BoosterDialog));
    // Enough for one easy fight with some left over: 12 - 5 = 7. The remainder shows that exactly
    // one price is taken, and taken once.
    game::LifeSystemTask::SetLifeCurrent(12);
    booster->OnNext();
    EXPECT_EQ(game::LifeSystemTask::LifeCurrent(), 7);
    // The charge is immediate, but the change to the pre-fight view takes frames, so the view is
    // read only after settling.
    Settle();
    EXPECT_EQ(game::ViewManager::I().CurrentView(), ViewIndex::PrepareFightView);
}

TEST_F(Campaign, TheBoosterPriceFollowsTheEasyChapter) {
    // The price depends on the easy chapter, so this must be set before the dialog is shown;
    // chapter 4 gives 90, both from Price and on the label.
    data().SetMapCurrent(4);
    EXPECT_EQ(game::BuyBoosterDialog::Price(), 90);
    auto buy = std::make_shared<game::BuyBoosterParams>();
    buy->boosterType = game::BoosterDialog::BoosterType::HP;
    auto* dialog = dynamic_cast<game::BuyBoosterDialog*>(game::DialogManager::I().Show(DialogIndex::BuyBoosterDialog, buy));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtCostGem->text, "90");
    // One gem short of 90: the purchase must leave the 89 gems and the boost flag untouched and
    // put an option message on top.
    data().AddDiamond(89, "test");
    dialog->OnGem();
    EXPECT_EQ(data().diamond(), 89);
    EXPECT_FALSE(game::GameManager::I().BoostHp);
    EXPECT_EQ(Top()->dialogID, DialogIndex::MessageWithOptionDialog);
    // Closes that message so that the buy dialog underneath can be used again.
    game::DialogManager::I().Hide();
    // Tops the balance up to exactly the price, 89 + 1 = 90, so an exact match has to be enough
    // and leaves 0.
    data().AddDiamond(1, "test");
    dialog->OnGem();
    EXPECT_EQ(data().diamond(), 0);
    EXPECT_TRUE(game::GameManager::I().BoostHp);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->dialogID, DialogIndex::BoosterDialog) << "the booster dialog comes back";
}

// After a win on 1-1 the selection already stands on 1-2; REPLAY fights 1-1
// again, as a completed level (its completion is stored before the fight).
TEST_F(Campaign, ReplayAfterAWinShowsTheLevelThatWillBeFoughtAndItsPay) {
    game::GameManager& game = game::GameManager::I();
    game.gameMode = game::GameMode::VERSUS;
    game.SetDif(0);
    SelectMapView::SetMapSelected(0);
    // The selection points at 1-2 while the parameters below name level 0 of chapter 0, so a
    // dialog that ignored them would show the wrong level.
    SelectMapView::SetLevelSelected(1);
    game::WinCache win;
    win.level = 0;
    win.map = 0;
    win.dif = 0;
    win.isWin = true;
    // Stores 1-1 as completed before the dialog opens, which is what makes the replay pay the
    // lower, repeat reward.
    data().CacheLevelWin(win);
    auto replay = std::make_shared<game::BoosterDialogParams>();
    replay->eType = game::BoosterDialogParams::EType::REPLAY;
    replay->PrevLevel = 0;
    replay->PrevMap = 0;
    auto* booster = dynamic_cast<game::BoosterDialog*>(game::DialogManager::I().Show(DialogIndex::BoosterDialog, replay));
    ASSERT_NE(booster, nullptr);
    ASSERT_NE(booster->txtLevel, nullptr);
    ASSERT_NE(booster->txtRewardCoin, nullptr);
    // Searches for the number instead of comparing the whole label, so other text around it does
    // not matter. Chapter comes first and both count from one: level 1 of chapter 0 reads 1-2.
    EXPECT_NE(booster->txtLevel->text.find("1-1"), std::string::npos) << booster->txtLevel->text;
    EXPECT_EQ(booster->txtRewardCoin->text, std::to_string(game.GetCoinReward(0, 0, true)));
    // Keeps the check above meaningful: if both rewards were equal, a dialog that took the level
    // for a first clear would pass unnoticed.
    EXPECT_LT(game.GetCoinReward(0, 0, true), game.GetCoinReward(0, 0, false));
    game::DialogManager::I().Hide();

    // NEXT shows the selection the win moved on to, at its first-clear pay.
    auto next = std::make_shared<game::BoosterDialogParams>();
    next->eType = game::BoosterDialogParams::EType::NEXT;
    booster = dynamic_cast<game::BoosterDialog*>(game::DialogManager::I().Show(DialogIndex::BoosterDialog, next));
    ASSERT_NE(booster, nullptr);
    EXPECT_NE(booster->txtLevel->text.find("1-2"), std::string::npos) << booster->txtLevel->text;
    EXPECT_EQ(booster->txtRewardCoin->text, std::to_string(game.GetCoinReward(1, 0, false)));
}

TEST_F(Campaign, ReplayAndNextKeepTheResultPopupsRoad) {
    SelectMapView::SetMapSelected(0);
    SelectMapView::SetLevelSelected(4);  // the win already advanced the selection
    // A known list, so that each road's opponent can be told apart: index 3, the replayed level,
    // holds 2 and index 4, the next level, holds 6.
    game::SelectLevelView::ListEnemyId() = {34, 0, 1, 2, 6, 3, 4, 5, 0, 8, 1, 2, 3, 4, 17};
    game::GameManager::I().npc = 2;
    auto replay = std::make_shared<game::BoosterDialogParams>();
    replay->eType = game::BoosterDialogParams::EType::REPLAY;
    replay->PrevLevel = 3;
    replay->PrevMap = 0;
    // A booster bought on the way keeps the road.
    auto* booster = dynamic_cast<game::BoosterDialog*>(game::DialogManager::I().Show(DialogIndex::BoosterDialog, replay));
    // Opens the buy dialog over the booster dialog. Closing it must bring the booster dialog back
    // with the same parameters; without them the road would no longer be a replay.
    booster->AdsBoost(0);
    game::DialogManager::I().Hide();  // the buy dialog closed without buying
    booster = dynamic_cast<game::BoosterDialog*>(Top());
    ASSERT_NE(booster, nullptr);
    ASSERT_TRUE(booster->params());
    EXPECT_EQ(booster->params()->eType, game::BoosterDialogParams::EType::REPLAY);

    game::BoosterDialog::TakeRoad(booster->params());
    // A replay steps back from the selected level 4 to PrevLevel, 3, so the fight is recorded
    // against the level that is really played.
    EXPECT_EQ(SelectMapView::LevelSelected(), 3);
    EXPECT_EQ(game::GameManager::I().npc, 2) << "the same opponent again";
    EXPECT_EQ(game::GameManager::I().defaultViewIndex, ViewIndex::PrepareFightView);

    auto next = std::make_shared<game::BoosterDialogParams>();
    next->eType = game::BoosterDialogParams::EType::NEXT;
    // The replay above moved the selection to 3, so it is put back to where a win leaves it before
    // the other road is tried.
    SelectMapView::SetLevelSelected(4);
    game::BoosterDialog::TakeRoad(next);
    // The next road takes its opponent from the list at the selected level: index 4 gives 6.
    EXPECT_EQ(game::GameManager::I().npc, 6);
    EXPECT_EQ(game::GameManager::I().defaultViewIndex, ViewIndex::PrepareFightView);

    // Next after a chapter's last level: back to the chapter view, no energy spent.
    next->isBackToWorldMap = true;
    // Less than any of the fight prices tested above (5, 7 and 20), so going on with all 3 left
    // shows that this road asks for no energy at all.
    game::LifeSystemTask::SetLifeCurrent(3);
    booster = dynamic_cast<game::BoosterDialog*>(game::DialogManager::I().Show(DialogIndex::BoosterDialog, next));
    booster->OnNext();
    EXPECT_EQ(game::LifeSystemTask::LifeCurrent(), 3);
    EXPECT_EQ(game::GameManager::I().defaultViewIndex, ViewIndex::SelectMapView);
}

}  // namespace

// The pre-fight screen stands on the arcade background, whose burst plays
// "VS" as the screen walks in, shows both rank auras, and hands over to the
// battle 3.5 s after walking in: the opponent sets off at 0.5 s and the
// screen holds 3 s from there.
TEST_F(Campaign, ThePreFightScreenRunsItsIntroOnTheArcadeBackground) {
    game::ConfigDataManager::I().Init(nullptr);  // the hero and the opponent are dressed from the tables
    engine::GameObject* canvas = engine::InstantiateTemplate(world, "ui/Scene/MainCanvas");
    ASSERT_NE(canvas, nullptr);
    // One frame for the new canvas to come to life before its background manager is read.
    world.Step();
    auto& backgrounds = game::UI2DManager::I();
    ASSERT_EQ(backgrounds.UIList.size(), 5u);
    // Chosen before the switch, because the view dresses the opponent and shows its rank aura as
    // it opens.
    game::GameManager::I().npc = 34;
    game::ViewManager::I().SwitchView(ViewIndex::PrepareFightView);
    int frames = 0;
    // Waits for both the right view and an idle manager, and stops on that very frame. Settle
    // would add a further step and shift the frame counts used for the timing below.
    while (game::ViewManager::I().CurrentView() != ViewIndex::PrepareFightView || !game::ViewManager::I().IsIdle()) {
        world.Step();
        // Checked inside the loop so that a view that never arrives ends the test instead of
        // hanging it.
        ASSERT_LT(++frames, 120);
    }
    auto* view = dynamic_cast<game::PrepareFightView*>(game::ViewManager::I().currentView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(backgrounds.idUI, game::UI2DManager::UI2D::ARCADE);
    EXPECT_TRUE(backgrounds.UIList[1]->activeSelf());
    EXPECT_FALSE(backgrounds.UIList[0]->activeSelf()) << "the menu background makes way";
    auto* vs = backgrounds.UIList[1]->GetComponentInChildren<engine::ClipPlayer>();
    ASSERT_NE(vs, nullptr);
    EXPECT_TRUE(vs->IsPlaying("VS"));
    ASSERT_NE(view->fxP1, nullptr);
    ASSERT_NE(view->fxP2, nullptr);
    ASSERT_NE(game::ConfigDataManager::Fighter(34), nullptr);
    // The aura's rank is compared with the opponent's table row, not a fixed number, so a change
    // to the table does not break the test.
    EXPECT_EQ(view->fxP2->shownRank(), game::ConfigDataManager::Fighter(34)->rank);
    // At 60 steps a second, 200 frames are 3.33 s, just short of the 3.5 s hand-over; the 16 more
    // below make 216 frames, or 3.6 s. The two checks bracket the moment without depending on the
    // exact frame.
    for (int i = 0; i < 200; ++i) world.Step();  // 3.33 s
    EXPECT_FALSE(view->EnteringBattle());
    for (int i = 0; i < 16; ++i) world.Step();  // 3.6 s
    EXPECT_TRUE(view->EnteringBattle());
}
