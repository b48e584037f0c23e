// The tournament: the bracket view drawn from the saved bracket, whole
// brackets played with scripted results, the round rewards with and without
// their video, the bracket chest paid once, and the bracket kept over a
// restart of the game.
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/LookLibrary.h"
#include "engine/serial/Json.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/LoadBattle.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/LifeSystemTask.h"
#include "game/fighters/HitData.h"
#include "game/heroes/CharacterInfo.h"
#include "game/modes/BoosterDialog.h"
#include "game/modes/PopupWinTournament.h"
#include "game/modes/TounamentView.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/ViewManager.h"
#include "tests/game/rewards/GameLaunches.h"
#include "tests/game/shop/RewardDialogFixture.h"

using namespace game;
using engine::AdOutcome;

namespace {

// Fixture for the bracket tests. Each test gets an empty view manager, the help panel already
// seen, and a bracket that has been cleared and loaded again, so it begins at round 0 with the
// player in slot 0. Slots are counted from 0 throughout.
class Tournament : public reward_test::RewardDialogs {
protected:
    void SetUp() override {
        RewardDialogs::SetUp();
        world.CreateObject("ViewManager").AddComponent<ViewManager>();
        engine::PlayerPrefs::SetInt(TounamentView::kFirstKey, 1);  // the help panel has had its first showing
        // A fixed coin for the computer pairs: the even slot always goes through.
        data().randomValue = [] { return 0.75f; };
        // The clear must come before the load: a bracket still in the save would otherwise carry
        // its round and fighters into the test.
        data().OnClearTour();
        data().LoadTournamentData();
        world.Step();
    }
    // Hands out the live bracket by reference, so a test sees each change made by a win, a loss or
    // a restart without fetching it again, and can also write to it, as the damage test does with
    // roundCurrent.
    TournamentData& bracket() { return data().tournamentData; }

    // Opens the bracket view as the menus do and waits for its walk-in.
    TounamentView& Open() {
        ViewManager::I().SwitchView(ViewIndex::TournamentView, std::make_shared<TournamentViewParams>(false));
        // The wait ends as soon as the manager is idle and gives up after 120 steps, so a switch
        // that hangs shows up as a failed check instead of an endless loop.
        for (int i = 0; i < 120 && !ViewManager::I().IsIdle(); ++i) world.Step();
        world.Step();
        auto* view = dynamic_cast<TounamentView*>(ViewManager::I().currentView());
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Leaves the view for the empty one, as the battle does.
    void Leave() {
        ViewManager::I().SwitchView(ViewIndex::EmptyView);
        for (int i = 0; i < 120 && !ViewManager::I().IsIdle(); ++i) world.Step();
    }
    // A won fight as the battle ends it: the bracket moves on and the popup pays.
    PopupWinTournament& WinFight() {
        // The win is recorded first because that call stores the round's coins and moves
        // roundCurrent on. The popup then pays for the round just finished: after the first win
        // roundCurrent is 1, yet the popup shows 1000, the round-of-16 reward. Tests that compare
        // balances must read the old balance before calling this.
        data().OnWinTournament();
        engine::GameObject* popup = dialogs().ShowPopupWinTournament();
        EXPECT_NE(popup, nullptr);
        auto* win = popup->GetComponent<PopupWinTournament>();
        EXPECT_NE(win, nullptr);
        return *win;
    }
    // A null part counts as not shown, and so does an active part under a hidden parent, because
    // the whole chain of parents is asked.
    static bool Shown(const engine::Component* part) { return part != nullptr && part->gameObject().activeInHierarchy(); }
    static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }
};

}  // namespace

TEST_F(Tournament, AFreshBracketDrawsTheRoundOf16AndLocksTheRest) {
    TounamentView& view = Open();
    EXPECT_EQ(view.txtRound->text, "Round of 16");
    EXPECT_TRUE(Shown(view.btnPlay));
    EXPECT_FALSE(Shown(view.btnRestart));
    EXPECT_FALSE(Shown(view.objBlock));
    EXPECT_FALSE(Shown(view.iconWiner));
    EXPECT_FALSE(view.ChestOpen());
    // Slots halve from round to round, 16 in round 0 down to 2 in round 3. The sizes are asserted
    // before the loops below index into them.
    ASSERT_EQ(view.tounaments[0].size(), 16u);
    ASSERT_EQ(view.tounaments[3].size(), 2u);
    const std::string player = ConfigDataManager::Hero(GameManager::I().player())->getSprite2(false);
    EXPECT_EQ(view.tounaments[0][0].imgIcon->look, player);
    // Slot 0 is the player and is checked apart, so the loop starts at 1 and covers the 15 drawn
    // opponents.
    for (std::size_t j = 1; j < 16; ++j) {
        const int id = bracket().rounds[0].nodes[j].CharId;
        // Opponents come from fighter ids 23 to 59. The range is asserted, not just expected,
        // because the id is used next to look up the fighter's record.
        ASSERT_GE(id, 23);
        ASSERT_LE(id, 59);
        EXPECT_EQ(view.tounaments[0][j].imgIcon->look, "enemy_" + std::to_string(id));
        EXPECT_TRUE(Shown(view.tounaments[0][j].imgIcon));
        ASSERT_NE(view.tounaments[0][j].txtName, nullptr);
        EXPECT_EQ(view.tounaments[0][j].txtName->text, ConfigDataManager::Fighter(id)->name_show) << "slot " << j;
    }
    // The player's name is shown in capitals made from the hero's record, while an opponent's name
    // is shown just as its record has it.
    EXPECT_EQ(view.tounaments[0][0].txtName->text, engine::ToUpper(ConfigDataManager::Hero(GameManager::I().player())->name));
    EXPECT_EQ(view.tounaments[1][0].txtName->text, "") << "a locked slot names nobody";
    // The chest's gems fly to a count on the screen: the view's own top bar.
    engine::GameObject* bar = view.gameObject().Find("Top/TopUIMenu/Gem/Count");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->activeInHierarchy());
    // Rounds 1 to 3 have no fighters yet, so each slot hides its portrait and takes the background
    // of its own round: tour_locked_1, tour_locked_2 or tour_locked_3.
    for (int r = 1; r < 4; ++r) {
        for (const TounamentNode& node : view.tounaments[static_cast<std::size_t>(r)]) {
            EXPECT_FALSE(Shown(node.imgIcon));
            EXPECT_EQ(node.imgBg->look, "tour_locked_" + std::to_string(r));
        }
    }
    // The view keeps the bracket as it opens.
    EXPECT_EQ(engine::PlayerPrefs::GetString(DataManager::kTournamentKey, ""), engine::ToJsonText(bracket()));
}

TEST_F(Tournament, EveryOpponentTheBracketCanDrawHasAPortrait) {
    auto& looks = world.Service<engine::LookLibrary>();
    // One bracket draws only 15 of these 37 ids, so the full range is walked here; a missing
    // portrait would otherwise show up only on some draws.
    for (int id = 23; id <= 59; ++id) {
        const std::string look = TounamentView::OpponentPortrait(id);
        ASSERT_FALSE(look.empty()) << id;
        const engine::Look* found = looks.Find(look);
        ASSERT_NE(found, nullptr) << look;
        // A look can be found and still be a placeholder, so finding it is not enough: it must be
        // a real one and carry a label.
        EXPECT_FALSE(found->placeholder) << look;
        EXPECT_FALSE(found->label.empty()) << look;
    }
}

TEST_F(Tournament, PlayOpensTheBoosterDialogWithTheRoundsOpponentAndAILevel) {
    // Both tables are indexed by round. The last two rounds share AI level 9, so the semi-final
    // and the final are told apart here by title and opponent, not by level.
    const int expectedAI[] = {2, 4, 9, 9};
    const char* titles[] = {"ROUND OF 16", "QUARTER-FINAL", "SEMI-FINAL", "FINAL"};
    for (int r = 0; r < 4; ++r) {
        Open();
        EXPECT_TRUE(Click("ViewManager/TournamentView/Side/BtnPlay")) << r;
        EXPECT_EQ(GameManager::I().gameMode, GameMode::TOURNAMENT);
        // The opponent is slot 1 in every round: winners move on in slot order, which keeps the
        // player in slot 0 and always paired with slot 1. The win at the end of the loop body is
        // what brings up the next round.
        EXPECT_EQ(GameManager::I().npc, bracket().rounds[static_cast<std::size_t>(r)].nodes[1].CharId) << r;
        EXPECT_EQ(GameManager::I().GetEnemyAILevel(), expectedAI[r]) << r;
        auto* booster = dynamic_cast<BoosterDialog*>(dialogs().currentDialog());
        ASSERT_NE(booster, nullptr) << r;
        world.StepFrames(30);
        EXPECT_EQ(booster->LifeSpend, 20);
        EXPECT_EQ(booster->txtLifeSpend->text, "20");
        EXPECT_EQ(booster->txtLevel->text, titles[r]);
        EXPECT_FALSE(Shown(booster->objLayoutReward)) << "a round shows no level rewards";
        // Closing the dialog starts nothing.
        booster->OnBack();
        world.StepFrames(30);
        EXPECT_FALSE(GlobalGUI::I().loadBattle().IsRaised()) << r;
        EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::TournamentView) << r;
        (void)WinFight().gameObject().SetActive(false);
    }
}

TEST_F(Tournament, ConfirmingTheBoosterDialogChargesTheRoundAndLeadsToTheFight) {
    Open();
    EXPECT_TRUE(Click("ViewManager/TournamentView/Side/BtnPlay"));
    auto* booster = dynamic_cast<BoosterDialog*>(dialogs().currentDialog());
    ASSERT_NE(booster, nullptr);
    world.StepFrames(30);
    // Energy is set after the dialog has opened, so what counts is the amount held when OnNext is
    // pressed: 25 less the round's 20 leaves 5.
    LifeSystemTask::SetLifeCurrent(25);
    EXPECT_FALSE(GlobalGUI::I().loadBattle().IsRaised());
    booster->OnNext();
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 5);
    for (int i = 0; i < 120 && ViewManager::I().CurrentView() != ViewIndex::PrepareFightView; ++i) world.Step();
    EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::PrepareFightView);
    // The opponent chosen by the play button must still be set here, after the dialog and the view
    // switch have run.
    EXPECT_EQ(GameManager::I().npc, bracket().rounds[0].nodes[1].CharId);
    // The pre-fight screen plays its intro and hands over to the battle loader.
    for (int i = 0; i < 600 && !GlobalGUI::I().loadBattle().IsRaised(); ++i) world.Step();
    EXPECT_TRUE(GlobalGUI::I().loadBattle().IsRaised());
}

TEST_F(Tournament, PlayWithTooLittleEnergyOpensTheEnergyDialogAndChargesNothing) {
    Open();
    // One below the price of 20, the highest amount that must still be refused.
    LifeSystemTask::SetLifeCurrent(19);
    EXPECT_TRUE(Click("ViewManager/TournamentView/Side/BtnPlay"));
    auto* booster = dynamic_cast<BoosterDialog*>(dialogs().currentDialog());
    ASSERT_NE(booster, nullptr);
    booster->OnNext();
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 19);
    ASSERT_NE(dialogs().currentDialog(), nullptr);
    EXPECT_EQ(dialogs().currentDialog()->dialogID, DialogIndex::PopupLife);
    // A view switch takes many frames, so the test lets 60 pass before it concludes that the
    // refused press did not start one.
    world.StepFrames(60);
    EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::TournamentView);
    EXPECT_EQ(bracket().roundCurrent, 0);
}

// Whoever the bracket draws, a semi-final or final opponent's blow lands
// harder than any round-of-16 opponent's blow of the same kind.
TEST_F(Tournament, LaterRoundsHitHarderWhateverTheDraw) {
    // No fight is started here, so the tournament mode is set by hand before the damage is asked
    // for.
    GameManager::I().gameMode = GameMode::TOURNAMENT;
    auto& resources = world.Service<engine::Resources>();
    std::map<HitDataIndexName, std::array<std::pair<int, int>, 4>> range;  // per kind and round: weakest, strongest
    for (int id = 23; id <= 59; ++id) {
        const ConfigFighterRecord* fighter = ConfigDataManager::Fighter(id);
        ASSERT_NE(fighter, nullptr) << id;
        // A fighter's stats are loaded under the opponent prefix plus the first entry of its level
        // data.
        auto stats = resources.Load<CharacterInfo>(std::string(CharacterInfo::kOpponentPrefix) + fighter->GetLevelData().front());
        ASSERT_TRUE(stats) << id;
        ASSERT_FALSE(stats->hitDataList.empty()) << id;
        for (const HitData& hit : stats->hitDataList) {
            // fresh is true only for the first blow of a kind, and stays true through all four
            // rounds of that blow, so each round's pair is seeded with a real value. Without it
            // the pairs would start at 0 and the weakest could never rise above that: std::min(0,
            // 5) is 0.
            auto [it, fresh] = range.try_emplace(hit.index);
            for (int r = 0; r < 4; ++r) {
                // The round is written straight into the bracket, so the same blow can be measured
                // in all four rounds without playing or saving anything.
                bracket().roundCurrent = r;
                const int blow = hit.getDamage_NPC();
                auto& [weakest, strongest] = it->second[static_cast<std::size_t>(r)];
                weakest = fresh ? blow : std::min(weakest, blow);
                strongest = fresh ? blow : std::max(strongest, blow);
            }
        }
    }
    // The weakest blow of the later round is held against the strongest of the round of 16, which
    // makes the result independent of the draw. This limits how far base damages may spread: a
    // first combo blow of base 1 lands for 2 in the semi-final, so in the round of 16 none may
    // pass 1. Base 2 gives 1.5, cut to 1, but base 3 would give 2.25, cut to 2, and fail.
    for (const auto& [index, rounds] : range) {
        const int round16Strongest = rounds[0].second;
        EXPECT_GT(rounds[2].first, round16Strongest) << HitDataIndexNameText(index);
        EXPECT_GT(rounds[3].first, round16Strongest) << HitDataIndexNameText(index);
        // Here weakest is compared with weakest, and equality is allowed: the final need only be
        // no softer than the quarter-final.
        EXPECT_GE(rounds[3].first, rounds[1].first) << HitDataIndexNameText(index);
    }
    // The first combo blow of the drawn opponent, round by round: 0.75, 1.25, 2 and 2.5
    // times its own base damage for a hero of level 0 with no rank-ups. The
    // weakest drawn rows hit for 1: truncated to 0 in the round of sixteen (a
    // landed blow still costs the 1 HP every blow costs), 2 in the final.
    ASSERT_EQ(range.at(HitDataIndexName::ATK_COMBO_1)[0].first, 0);
    EXPECT_EQ(range.at(HitDataIndexName::ATK_COMBO_1)[3].first, 2);
}

TEST_F(Tournament, WinningEveryRoundPaysEachRoundThenTheChestOnce) {
    const int rewards[] = {1000, 2000, 3000, 4000};
    // A running total, raised by each round's reward: 1000, 3000, 6000 and at last 10000 above the
    // starting balance. A round paid twice or not at all fails at that round.
    int coins = data().marev();
    for (int r = 0; r < 4; ++r) {
        Open();
        Leave();
        PopupWinTournament& popup = WinFight();
        EXPECT_EQ(popup.coinReward, rewards[r]);
        EXPECT_EQ(popup.txtCoinReward->text, std::to_string(rewards[r]));
        Seconds(2.5f);
        coins += rewards[r];
        EXPECT_EQ(data().marev(), coins) << "round " << r;
        EXPECT_TRUE(Shown(popup.objNOThank));
        popup.OnNext();
        EXPECT_FALSE(popup.gameObject().activeSelf());
        EXPECT_EQ(GameManager::I().defaultViewIndex, ViewIndex::TournamentView);
        // The popup does not switch the view itself here; it leaves the next view's index and its
        // parameters with the GameManager, and the test reads them there.
        auto* params = dynamic_cast<TournamentViewParams*>(GameManager::I().viewParams.get());
        ASSERT_NE(params, nullptr);
        EXPECT_TRUE(params->isWin);
        // Each winner goes through in slot order, the player first.
        if (r < 3) {
            // Guarded by r < 3 because the final is rounds[3] and has no round after it to move
            // into.
            EXPECT_TRUE(bracket().rounds[static_cast<std::size_t>(r + 1)].nodes[0].isUser);
        }
    }
    // 4 is one past the final and marks a bracket won to the end. A lost bracket is marked with 5
    // instead, so the two endings can be told apart.
    EXPECT_EQ(bracket().roundCurrent, 4);

    const int gems = data().diamond();
    TounamentView& view = Open();
    EXPECT_TRUE(Shown(view.iconWiner));
    EXPECT_EQ(view.iconWiner->look, ConfigDataManager::Hero(GameManager::I().player())->getSprite2(false));
    EXPECT_FALSE(Shown(view.btnPlay));
    EXPECT_TRUE(Shown(view.btnRestart));
    ASSERT_TRUE(view.ChestOpen());
    // The no-thanks button is held back at first and must have come up after 2.1 seconds.
    EXPECT_FALSE(Shown(view.objNoThanks));
    Seconds(2.1f);
    EXPECT_TRUE(Shown(view.objNoThanks));
    // The hero and the stone tier belong to this showing of the chest, so they are read from the
    // open view and the counts held before the press are taken for exactly those two.
    const int hero = view.IDHero;
    const int tier = view.IDStone;
    const int fragments = data().GetFragment(hero);
    const int stones = data().GetStone(tier);
    EXPECT_TRUE(Click("ViewManager/TournamentView/Chest/Panel/Buttons/BtnNoThanks"));
    Seconds(3);
    EXPECT_FALSE(view.ChestOpen());
    EXPECT_EQ(data().diamond(), gems + 50);
    EXPECT_EQ(data().GetFragment(hero), fragments + 10);
    EXPECT_EQ(data().GetStone(tier), stones + 1);

    // Opening the won bracket again offers nothing more.
    Leave();
    TounamentView& again = Open();
    EXPECT_FALSE(again.ChestOpen());
    // The chest is closed and has no button to click, so the handler is called directly: even then
    // the claimed chest must not pay another 50 gems.
    again.OnNoThank();
    Seconds(3);
    EXPECT_EQ(data().diamond(), gems + 50);

    // A new bracket may pay its own chest.
    again.OnRestart();
    EXPECT_FALSE(TounamentView::ChestClaimed());
    EXPECT_EQ(bracket().roundCurrent, 0);
}

TEST_F(Tournament, LosingInRound2PlaysTheRestOutAndOffersOnlyARestart) {
    (void)WinFight().gameObject().SetActive(false);
    data().OnLoseTournament();  // the quarter-final
    // Losing sets the round to 5 whichever round was lost; here it was round 1.
    EXPECT_EQ(bracket().roundCurrent, 5);
    TounamentView& view = Open();
    EXPECT_EQ(view.txtRound->text, "YOU LOSE");
    EXPECT_FALSE(Shown(view.btnPlay));
    EXPECT_TRUE(Shown(view.btnRestart));
    EXPECT_TRUE(Shown(view.objBlock));
    EXPECT_FALSE(view.ChestOpen());
    // With the coin fixed at 0.75 the final goes to slot 1, so the champion's id can be read from
    // there and matched with the winner's portrait.
    const int champion = bracket().rounds[3].nodes[1].CharId;
    EXPECT_EQ(view.iconWiner->look, "enemy_" + std::to_string(champion));
    // The player's slot in the quarter-final stays as it was reached, but the semi-final slot it
    // would have fed belongs to the opponent who won.
    EXPECT_TRUE(bracket().rounds[1].nodes[0].isUser);
    EXPECT_FALSE(bracket().rounds[2].nodes[0].isUser);
    // An undrawn slot holds -1 and opponents start at 23, so this proves that the rounds after the
    // loss were played out and that the player is not in the final.
    for (const auto& node : bracket().rounds[3].nodes) EXPECT_GE(node.CharId, 23);
    // Every round is drawn now: its slots have their fighters.
    for (const TounamentNode& node : view.tounaments[3]) EXPECT_TRUE(Shown(node.imgIcon));
    view.OnRestart();
    EXPECT_EQ(bracket().roundCurrent, 0);
    EXPECT_TRUE(Shown(view.btnPlay));
    EXPECT_EQ(view.txtRound->text, "Round of 16");
}

TEST_F(Tournament, RestartMidBracketDrawsANewBracket) {
    (void)WinFight().gameObject().SetActive(false);
    TounamentView& view = Open();
    EXPECT_EQ(view.txtRound->text, "Quarter-final");
    // Asserted before the restart, so that the locked state checked afterwards is known to be a
    // change.
    ASSERT_TRUE(bracket().rounds[1].unlock);
    // The right side runs only if the click did not go through, so the restart happens once, by
    // the button or by the direct call.
    EXPECT_TRUE(Click("ViewManager/TournamentView/Side/BtnRestart") || (view.OnRestart(), true));
    EXPECT_EQ(bracket().roundCurrent, 0);
    EXPECT_FALSE(bracket().rounds[1].unlock);
    for (const auto& node : bracket().rounds[1].nodes) EXPECT_EQ(node.CharId, -1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(DataManager::kTournamentKey, ""), engine::ToJsonText(bracket()));
    for (const TounamentNode& node : view.tounaments[1]) EXPECT_FALSE(Shown(node.imgIcon));
}

// Each round's coins, with the video watched to its end, closed early, or not asked for.
TEST_F(Tournament, EachRoundsRewardWithAndWithoutItsVideo) {
    const int rewards[] = {1000, 2000, 3000, 4000};
    // times is how often the round's reward is paid in all. outcome is read only when video is
    // true, so its value in the first case has no effect.
    struct Case {
        const char* name;
        bool video;
        AdOutcome outcome;
        int times;
    };
    const Case cases[] = {{"no video", false, AdOutcome::Completed, 1},
                          {"video watched", true, AdOutcome::Completed, 2},
                          {"video skipped", true, AdOutcome::Skipped, 1}};
    for (const Case& c : cases) {
        // Each case needs a new bracket because the one before was won to the end. The coins are
        // not reset, which is why every round measures from its own starting balance.
        data().OnClearTour();
        data().LoadTournamentData();
        for (int r = 0; r < 4; ++r) {
            // Read before WinFight, which already pays the reward once; a watched video adds the
            // same sum again. In the final that is 4000 with the win and 4000 for the video, 8000
            // in all.
            const int before = data().marev();
            PopupWinTournament& popup = WinFight();
            if (c.video) {
                popup.OnX2();
                popup.OnX2();  // a second press while the video plays does nothing
                world.StepFrames(2);
                EndVideo(c.outcome);
            }
            Seconds(3);
            EXPECT_EQ(data().marev(), before + c.times * rewards[r]) << c.name << ", round " << r;
            ASSERT_NE(popup.txtCoin, nullptr);
            EXPECT_EQ(popup.txtCoin->text, std::to_string(data().marev())) << "the balance counted up to what is stored";
            EXPECT_EQ(popup.txtCoinReward->text, std::to_string(c.times * rewards[r])) << c.name;
            // Only a granted video swaps the multiplier for the next button. After a skipped
            // video, or none, the offer stays up, and OnNext still leaves the popup.
            EXPECT_EQ(Shown(popup.objNext), c.times == 2) << c.name;
            EXPECT_EQ(Shown(popup.objX2), c.times == 1) << c.name;
            popup.OnNext();
        }
    }
}

TEST_F(Tournament, TheChestVideoPaysDoubleOnceAndASkippedVideoPaysNothing) {
    // Four wins finish the bracket, which is what makes the view offer its chest. Each popup is
    // switched off at once, since only the bracket's progress matters here.
    for (int r = 0; r < 4; ++r) (void)WinFight().gameObject().SetActive(false);
    const int gems = data().diamond();
    TounamentView& view = Open();
    ASSERT_TRUE(view.ChestOpen());
    view.OnX2Reward();
    // The button is locked while its video is pending, so a second press cannot ask for another. A
    // skipped video must unlock it again, as checked below.
    EXPECT_FALSE(view.btnX2Reward->interactable());
    world.StepFrames(2);
    EndVideo(AdOutcome::Skipped);
    Seconds(3);
    EXPECT_EQ(data().diamond(), gems);
    EXPECT_TRUE(view.ChestOpen());
    EXPECT_TRUE(view.btnX2Reward->interactable());
    EXPECT_TRUE(Shown(view.objNoThanks));

    const int hero = view.IDHero;
    const int fragments = data().GetFragment(hero);
    view.OnX2Reward();
    world.StepFrames(2);
    EndVideo(AdOutcome::Completed);
    // The label doubles as soon as the video ends, from 50 gems to 100, before the wait in which
    // the gems fly. The hero's fragments double too, from 10 to 20.
    EXPECT_EQ(view.txtValueGem->text, "x100");
    Seconds(3);
    EXPECT_EQ(data().diamond(), gems + 100);
    EXPECT_EQ(data().GetFragment(hero), fragments + 20);
    EXPECT_FALSE(view.ChestOpen());
    view.OnNoThank();  // too late: the chest is paid
    Seconds(3);
    EXPECT_EQ(data().diamond(), gems + 100);
    EXPECT_TRUE(TounamentView::ChestClaimed());
}

TEST_F(Tournament, TheBackKeyTakesTheChestAsNoThanks) {
    for (int r = 0; r < 4; ++r) (void)WinFight().gameObject().SetActive(false);
    const int gems = data().diamond();
    TounamentView& view = Open();
    ASSERT_TRUE(view.ChestOpen());
    // What the back key does depends on what is open: with the chest up it takes the single
    // reward, even before the no-thanks button has appeared, and with the help panel up it closes
    // only that.
    view.OnBack();
    Seconds(3);
    EXPECT_FALSE(view.ChestOpen());
    EXPECT_EQ(data().diamond(), gems + 50);
    view.ShowHelp(true);
    view.OnBack();
    EXPECT_FALSE(view.HelpOpen());
}

// ---------------------------------------------------------------- over restarts of the game

namespace {

// These tests start and restart the game themselves and do not use the fixture above. They ask
// DataManager::I() for the bracket each time and keep only its JSON text, never a reference,
// across a Relaunch.
class TournamentLaunches : public launches_test::GameLaunches {};

}  // namespace

TEST_F(TournamentLaunches, TheBracketSurvivesARestartBetweenRoundsWonOrLost) {
    Launch();
    DataManager::I().randomValue = [] { return 0.25f; };
    DataManager::I().OnWinTournament();
    // The text taken before the restart holds every fighter and flag, so the comparison afterwards
    // also shows that nothing was drawn anew on loading.
    const std::string afterWin = engine::ToJsonText(DataManager::I().tournamentData);
    ASSERT_EQ(DataManager::I().tournamentData.roundCurrent, 1);

    Relaunch(engine::TimeSpan::FromHours(1));
    EXPECT_EQ(engine::ToJsonText(DataManager::I().tournamentData), afterWin);
    // The loss is played on the bracket that was just loaded, so a restored bracket must also be
    // able to go on, not only look the same.
    DataManager::I().OnLoseTournament();
    const std::string afterLoss = engine::ToJsonText(DataManager::I().tournamentData);

    Relaunch(engine::TimeSpan::FromHours(1));
    EXPECT_EQ(DataManager::I().tournamentData.roundCurrent, 5);
    EXPECT_EQ(engine::ToJsonText(DataManager::I().tournamentData), afterLoss);
}

// A kill at any frame after a won round keeps the round's coins: they are
// stored in the save that moves the bracket on, before the popup shows them.
TEST_F(Tournament, TheRoundsCoinsAreStoredWithTheBracketBeforeThePopupShows) {
    const int before = data().marev();
    data().OnWinTournament();
    EXPECT_EQ(bracket().roundCurrent, 1);
    EXPECT_EQ(data().marev(), before + 1000);
    // A dirty count of 0 means no stored value is waiting to be written, so at this point neither
    // the coins nor the new round depends on a later save.
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);
    PopupWinTournament& popup = *dialogs().ShowPopupWinTournament()->GetComponent<PopupWinTournament>();
    EXPECT_EQ(popup.coinReward, 1000);
    Seconds(3);
    EXPECT_EQ(data().marev(), before + 1000) << "the flying coins add nothing";
}

// The bracket chest: its claimed mark and all it holds are one save, made on
// the press, before any gem flies.
TEST_F(Tournament, TheBracketChestIsStoredWholeWithItsClaimedMark) {
    for (int r = 0; r < 4; ++r) (void)WinFight().gameObject().SetActive(false);
    const int gems = data().diamond();
    TounamentView& view = Open();
    ASSERT_TRUE(view.ChestOpen());
    const int fragments = data().GetFragment(view.IDHero);
    const int stones = data().GetStone(view.IDStone);
    // No time passes between this press and the checks below, so a reward credited by the flying
    // gems or by a later step would fail them.
    view.OnNoThank();
    EXPECT_TRUE(TounamentView::ChestClaimed());
    EXPECT_EQ(data().diamond(), gems + 50);
    EXPECT_EQ(data().GetFragment(view.IDHero), fragments + 10);
    EXPECT_EQ(data().GetStone(view.IDStone), stones + 1);
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);
}
