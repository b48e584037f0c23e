// The end of a decided match: the banners, the pending win record with its
// stars, the talent slot of a first clear, the daily-mission steps, the
// after-loss offer draw and the hand-over to the result popups.
#include <deque>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/battle/EndOfFight.h"
#include "game/battle/TutorialScene.h"
#include "game/core/ConfigDailyMission.h"
#include "game/modes/TounamentView.h"
#include "tests/game/battle/BattleFixture.h"

namespace battle_test {
namespace {

using game::EndOfFight;
using Mission = game::ConfigDailyMissionRecord::TypeMission;

// Adds a scripted source of random values to the battle fixture, plus helpers for the end
// sequence. The typical test selects a level or mode, starts a fight, sets one side's health to 0
// and steps frames, then reads the GUI's record of banners, offers and hand-over together with the
// saved data. A few call the EndOfFight functions directly, without a fight.
class EndFight : public Battle {
protected:
    std::deque<float> values;  // the after-loss draw's scripted values
    int drawn = 0;

    void SetUp() override {
        Battle::SetUp();
        // The source is shared and outlives the test, while the lambda holds this fixture's
        // address; TearDown therefore has to clear it.
        EndOfFight::DrawSource() = [this] {
            ++drawn;
            // Calling front() on an empty deque is undefined, so an unscripted draw gives 0. It is
            // still counted in drawn.
            if (values.empty()) return 0.0f;
            const float v = values.front();
            values.pop_front();
            return v;
        };
    }
    void TearDown() override { EndOfFight::DrawSource() = nullptr; }

    // The counts are compared before and after a fight, so a test does not depend on the starting
    // value.
    int Missions(Mission kind) { return data.GetDailyMission(static_cast<int>(kind)).number_; }
    // Mode, level and completion must be set before this call where they matter to the fight. The
    // check inside is an EXPECT because gtest's ASSERT macros need a function that returns void.
    game::InGameManager& Fighting() {
        game::InGameManager& battle = StartBattle();
        EXPECT_GE(StepUntil([&] { return battle.isFighting; }), 0);
        return battle;
    }
    // The end sequence: 6 s of camera focus, then the hand-over.
    void ThroughTheEnd() { Steps(60 * 6 + 10); }
    static game::InGameGUI& Gui() { return game::InGameGUI::I(); }
};

TEST_F(EndFight, StarsOfThePendingWin) {
    struct Case {
        const char* name;
        float time;
        int hp, maxHp;
        bool tutorial;
        bool star1, star2;
    };
    // Both limits are strict. Half of 101 truncates to 50, so 51 earns the health star and 50 does
    // not; 179.9 s earns the time star and 180 does not. The tutorial row shows that its exception
    // covers time but not health.
    const Case cases[] = {
        {"179.9 s, health just above half", 179.9f, 51, 101, false, true, true},
        {"exactly 180 s earns no time star", 180.0f, 51, 101, false, false, true},
        {"health at the truncated half earns no health star", 100.0f, 50, 101, false, true, false},
        {"the fight tutorial always earns the time star", 400.0f, 10, 100, true, true, false},
    };
    game::SelectMapView::SetMapSelected(1);
    game::SelectMapView::SetLevelSelected(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const game::WinCache win = EndOfFight::MakeWinCache(c.time, c.hp, c.maxHp, c.tutorial);
        EXPECT_TRUE(win.isWin);
        EXPECT_EQ(win.level, 7);
        EXPECT_EQ(win.map, 1);
        // The first star comes with the win itself, whatever the time and health.
        EXPECT_TRUE(win.isStars[0]);
        EXPECT_EQ(win.isStars[1], c.star1);
        EXPECT_EQ(win.isStars[2], c.star2);
    }
}

TEST_F(EndFight, AStoryWinRecordsThePendingWinAndHandsOverToTheWinPopup) {
    game::SelectMapView::SetLevelSelected(4);
    game::InGameManager& battle = Fighting();
    // Both counters are read before the health drops to 0, since the win changes them.
    const int slots = data.talentData.upgradeSlot;
    const int missions = Missions(Mission::STORY_MODE_NORMAL);
    // This leaves a tenth of a second, six frames, under the 180 s limit. The opponent's health
    // therefore goes to 0 right below, with no frames stepped in between.
    battle.fightTime = 179.9f;
    // One above the truncated half is the least health that earns the health star.
    battle.Player->SetHP(battle.Player->MaxHP() / 2 + 1);
    battle.Npc->SetHP(0);
    Steps(5);
    // Recorded at once, before anything else can fail.
    const game::WinCache win = data.GetCacheLevelWin();
    EXPECT_TRUE(win.isWin);
    EXPECT_EQ(win.level, 4);
    EXPECT_EQ(win.isStars, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(data.talentData.upgradeSlot, slots + 1) << "a first clear of level 4 gives a talent slot";
    // The record exists while nothing has been shown yet, so it does not depend on the banners or
    // popups being reached.
    EXPECT_FALSE(Gui().menuShown);
    EXPECT_EQ(Gui().handOver, "");
    // The banner: KO after a second, the win image two seconds later.
    Steps(60);
    EXPECT_TRUE(Gui().koShown);
    EXPECT_FALSE(Gui().winImgShown);
    // Two seconds are 120 frames; the other five are slack.
    Steps(125);
    EXPECT_TRUE(Gui().winImgShown);
    ThroughTheEnd();
    // A first clear of a boss level: the lucky cards come before the win popup.
    EXPECT_EQ(Gui().offerMade, "luckyCards");
    // The assertion stops the test before the pointer is used below if no offer object is there.
    ASSERT_TRUE(Gui().objLuckyCard);
    EXPECT_EQ(Gui().handOver, "");
    // Hiding the offer object is what counts as closing it; the hand-over follows within two
    // frames.
    Gui().objLuckyCard->SetActive(false);
    Steps(2);
    EXPECT_EQ(Gui().handOver, "PopupWin");
    EXPECT_EQ(Missions(Mission::STORY_MODE_NORMAL), missions + 1);
    // The pending win is still held after the hand-over to the popup.
    EXPECT_EQ(game::DumpBattle()["pendingWin"]["isStars"], nlohmann::json::parse("[true,true,true]"));
    EXPECT_EQ(game::DumpBattle()["result"], "win");
}

TEST_F(EndFight, TheKoBannerComesInLargeSettlesAndGivesWayToTheResultImage) {
    game::InGameManager& battle = Fighting();
    battle.Npc->SetHP(0);
    // The search stops on the first frame that shows the banner, so the scale and alpha below are
    // caught near the start of its animation. Stepping further here would miss them.
    ASSERT_GE(StepUntil([] { return Gui().koShown; }, 200), 0);
    engine::GameObject* banner = Gui().skePlay;
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(Gui().txtBanner, nullptr);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(Gui().txtBanner->text, "K.O.");
    EXPECT_GT(banner->transform().localScale.x, 1.5f) << "it comes in large";
    EXPECT_LT(Gui().txtBanner->color.a, 1.0f) << "and fades in";
    // Half a second is enough for the banner to reach its normal size and full opacity.
    Steps(30);
    EXPECT_NEAR(banner->transform().localScale.x, 1.0f, 1e-3f);
    EXPECT_NEAR(Gui().txtBanner->color.a, 1.0f, 1e-3f);
    ASSERT_GE(StepUntil([] { return Gui().winImgShown; }, 200), 0);
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(EndFight, TalentSlotsComeOnlyWithFirstClearsPastTheOpeningLevels) {
    struct Case {
        const char* name;
        int chapter, level;
        bool completed;
        bool slot;
    };
    // The order of the rows matters: the third needs chapter 2 level 0 uncleared, and the fourth
    // marks that same level as completed.
    const Case cases[] = {
        {"chapter 0 level 3", 0, 3, false, false},
        {"chapter 1 level 5", 1, 5, false, true},
        {"chapter 2 level 0", 2, 0, false, true},
        {"a replayed level", 2, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::SelectMapView::SetMapSelected(c.chapter);
        game::SelectMapView::SetLevelSelected(c.level);
        if (c.completed) data.SetCompletedLevel(c.level, game.dif(), c.chapter);
        // The rows share one set of player data, so the slot count starts from 0 each time.
        data.talentData.upgradeSlot = 0;
        // Time and health are the same in each row, so the differences in the result come from the
        // selection and the completion mark.
        EndOfFight::RecordStoryWin(10, 10, 10);
        EXPECT_EQ(data.talentData.upgradeSlot, c.slot ? 1 : 0);
    }
}

TEST_F(EndFight, TheTutorialFightRecordsNoPendingWinAtItsEmptySelection) {
    // -1 stands for no chapter and no level. A win recorded under it would belong to no real
    // level.
    game::SelectMapView::SetMapSelected(-1);
    game::SelectMapView::SetLevelSelected(-1);
    game::TutorialScene::SetTutorial(true);
    data.talentData.upgradeSlot = 0;
    EndOfFight::RecordStoryWin(10, 10, 10);
    // Cleared before the checks, so the static flag does not reach later tests.
    game::TutorialScene::SetTutorial(false);
    EXPECT_FALSE(data.GetCacheLevelWin().isWin);
    // Looks at the stored text as well, so that a record written with isWin false would also be
    // noticed.
    EXPECT_TRUE(engine::PlayerPrefs::GetString(game::DataManager::kWinCacheKey, "").empty());
    EXPECT_EQ(data.talentData.upgradeSlot, 0);
}

TEST_F(EndFight, AFirstClearOfABossLevelOffersLuckyCardsBeforeTheWinPopupAndAReplayDoesNot) {
    // Levels count from 0, so this is the fifth level of the chapter.
    game::SelectMapView::SetLevelSelected(4);
    game::InGameManager& battle = Fighting();
    engine::GameObject& offer = world.CreateObject("LuckyCard");
    offer.SetActive(false);
    // The test hands the GUI its own hidden object, so it can see the offer being opened and
    // decide when it closes.
    Gui().objLuckyCard = engine::Ref<engine::GameObject>(&offer);
    battle.Npc->SetHP(0);
    ThroughTheEnd();
    EXPECT_TRUE(offer.activeSelf());
    EXPECT_EQ(Gui().offerMade, "luckyCards");
    EXPECT_EQ(Gui().handOver, "") << "the win popup waits for the offer to close";
    offer.SetActive(false);
    Steps(2);
    EXPECT_EQ(Gui().handOver, "PopupWin");
}

TEST_F(EndFight, AReplayedBossLevelOffersNothing) {
    game::SelectMapView::SetLevelSelected(9);
    // Marked before the fight starts, so the win counts as a replay. That removes both the offer
    // and the talent slot.
    data.SetCompletedLevel(9, game.dif(), 0);
    game::InGameManager& battle = Fighting();
    engine::GameObject& offer = world.CreateObject("LuckyCard");
    offer.SetActive(false);
    Gui().objLuckyCard = engine::Ref<engine::GameObject>(&offer);
    // The selected level would be past the opening ones on a first clear, so an unchanged count
    // shows that the replay is what withholds the slot.
    const int slots = data.talentData.upgradeSlot;
    battle.Npc->SetHP(0);
    ThroughTheEnd();
    EXPECT_FALSE(offer.activeSelf());
    EXPECT_EQ(Gui().handOver, "PopupWin");
    EXPECT_EQ(data.talentData.upgradeSlot, slots);
}

TEST_F(EndFight, TheAfterLossDraw) {
    struct Case {
        const char* name;
        std::deque<float> values;
        EndOfFight::LossOffer offer;
        int draws;
    };
    // The values are drawn in the order a, b, c. If a is 0.7 or less the draw ends after one
    // value; otherwise b and c are both drawn. With a at 0.71 and c at 0.7 the result is still no
    // offer, after three draws. When both pass, b chooses: 0.4 gives cards, 0.39 the spin.
    const Case cases[] = {
        {"a at 0.7 loses at once", {0.7f}, EndOfFight::LossOffer::None, 1},
        {"c at 0.7 loses at once", {0.71f, 0.9f, 0.7f}, EndOfFight::LossOffer::None, 3},
        {"b at 0.4 gives lucky cards", {0.8f, 0.4f, 0.8f}, EndOfFight::LossOffer::LuckyCards, 3},
        {"b below 0.4 gives the free spin", {0.8f, 0.39f, 0.8f}, EndOfFight::LossOffer::FreeSpin, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values = c.values;
        drawn = 0;
        EXPECT_EQ(EndOfFight::DrawLossOffer(EndOfFight::DrawSource()), c.offer);
        // The count shows that a failed first value ends the draw early; the offer alone could not
        // tell the two losing rows apart.
        EXPECT_EQ(drawn, c.draws);
    }
}

// A lost story fight, the revive already used up: the draw decides the offer.
TEST_F(EndFight, ALostStoryFightOffersTheFreeSpinAndWaitsForItBeforeTheLosePopup) {
    // Four is just under the count of five at which the next test sees no offer.
    engine::PlayerPrefs::SetInt(EndOfFight::kFreeSpinKey, 4);
    game::InGameManager& battle = Fighting();
    // With the revives used up, the loss goes on to the offer draw and the lose popup.
    battle.RebornCounter = game::InGameManager::sMaxReborn;
    engine::GameObject& spin = world.CreateObject("FreeSpin");
    spin.SetActive(false);
    Gui().objFreeSpin = engine::Ref<engine::GameObject>(&spin);
    const int missions = Missions(Mission::STORY_MODE_NORMAL);
    // Both 0.9 values pass the 0.7 limit, and 0.1 is below 0.4, so the draw gives the free spin.
    values = {0.9f, 0.1f, 0.9f};
    battle.Player->SetHP(0);
    ThroughTheEnd();
    EXPECT_EQ(Missions(Mission::STORY_MODE_NORMAL), missions + 1) << "a lost story fight counts too";
    EXPECT_FALSE(data.GetCacheLevelWin().isWin) << "a loss records no pending win";
    EXPECT_TRUE(spin.activeSelf());
    EXPECT_EQ(Gui().offerMade, "freeSpin");
    // The lose popup is held back for as long as the spin object stays active.
    EXPECT_EQ(Gui().handOver, "");
    spin.SetActive(false);
    Steps(2);
    EXPECT_EQ(Gui().handOver, "PopupLose");
    EXPECT_EQ(game::DumpBattle()["result"], "lose");
}

TEST_F(EndFight, WithFiveSpinsLeftTheFreeSpinBranchGoesStraightToTheLosePopup) {
    // The draw is scripted exactly as in the test above, so the stored count is the one thing that
    // changes the outcome.
    engine::PlayerPrefs::SetInt(EndOfFight::kFreeSpinKey, 5);
    game::InGameManager& battle = Fighting();
    battle.RebornCounter = game::InGameManager::sMaxReborn;
    engine::GameObject& spin = world.CreateObject("FreeSpin");
    spin.SetActive(false);
    Gui().objFreeSpin = engine::Ref<engine::GameObject>(&spin);
    values = {0.9f, 0.1f, 0.9f};
    battle.Player->SetHP(0);
    ThroughTheEnd();
    EXPECT_FALSE(spin.activeSelf());
    // No offer is noted either, so nothing is left to wait for and the popup comes within the same
    // stretch of frames.
    EXPECT_EQ(Gui().offerMade, "");
    EXPECT_EQ(Gui().handOver, "PopupLose");
}

TEST_F(EndFight, ATournamentFightRecordsNoPendingWinAndCountsTheTournamentMission) {
    // Set before the fight starts, so that the whole fight runs as a tournament match.
    game.gameMode = game::GameMode::TOURNAMENT;
    game::InGameManager& battle = Fighting();
    const int missions = Missions(Mission::TOURNAMENT);
    battle.Npc->SetHP(0);
    ThroughTheEnd();
    EXPECT_EQ(Missions(Mission::TOURNAMENT), missions + 1);
    // The pending win belongs to story levels; a tournament win leaves it empty and has its own
    // popup.
    EXPECT_FALSE(data.GetCacheLevelWin().isWin);
    EXPECT_EQ(Gui().handOver, "PopupWinTournament");
}

TEST_F(EndFight, ALostTournamentFightClosesTheBracketAndLeavesForTheTournamentScreen) {
    game.gameMode = game::GameMode::TOURNAMENT;
    game::InGameManager& battle = Fighting();
    battle.RebornCounter = game::InGameManager::sMaxReborn;
    const int missions = Missions(Mission::TOURNAMENT);
    battle.Player->SetHP(0);
    ThroughTheEnd();
    EXPECT_EQ(Missions(Mission::TOURNAMENT), missions + 1);
    // The round jumps to 5 after the loss, whichever round was being fought.
    EXPECT_EQ(data.tournamentData.roundCurrent, 5);
    EXPECT_EQ(Gui().handOver, "TournamentView");
    EXPECT_FALSE(data.GetCacheLevelWin().isWin);
    // The next view and its parameters are left in the game object, so the screen that opens can
    // read the result from there.
    EXPECT_EQ(game.defaultViewIndex, game::ViewIndex::TournamentView);
    // The cast gives null both when no parameters were set and when they are of another view's
    // type, so the assertion below covers both before isWin is read.
    const auto* params = dynamic_cast<const game::TournamentViewParams*>(game.viewParams.get());
    ASSERT_NE(params, nullptr) << "the tournament screen is told how the fight went";
    EXPECT_FALSE(params->isWin);
}

}  // namespace
}  // namespace battle_test
