/*
 * Plays matches frame by frame and checks what surrounds the blows: the timed pre-fight, the
 * choice and building of the arena, the fight clock, the ways a match ends or goes on, and the
 * dump and trace texts. A test sets the mode, stage or rank-ups first, calls StartBattle, then
 * uses StepUntil, whose frame count is read at 60 to the second. Arena choice is tested on the
 * manager directly, with no battle started. Deaths are forced with SetHP(0) followed by a few
 * frames, which the flow needs to react.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/battle/TutorialScene.h"
#include "game/fighters/MapInfo.h"
#include "tests/game/battle/BattleFixture.h"

using namespace game;
using namespace battle_test;

// The parameter is the number of rank-ups to show. It has to be set before StartBattle, because
// the transformations come at the head of the pre-fight.
class PreFight : public Battle, public ::testing::WithParamInterface<int> {};

TEST_P(PreFight, TheFightStartsAfterTheTimetableOfTheRankUps) {
    const int rankUps = GetParam();
    SetRankUps(rankUps);
    InGameManager& battle = StartBattle();
    ASSERT_TRUE(battle.Player && battle.Npc);
    // The fixed parts add up to 5.2 s and each rank-up adds 1.1 s, so no rank-ups gives 5.2 s and
    // three give 8.5 s.
    const float expected = 0.5f + 2.0f + 1.2f + 1.5f + 1.1f * static_cast<float>(rankUps);
    // The charge-up begins once the transformation steps are over.
    const int chargeAt = StepUntil([&] { return battle.Player->stateID() == StateID::ChargeEnergyStateID; });
    // With two rank-ups the charge is due at 0.5 + 2.2 = 2.7 s, or frame 162. The tolerance is two
    // frames either way.
    EXPECT_NEAR(chargeAt / 60.0f, 0.5f + 1.1f * static_cast<float>(rankUps), 2.0f / 60.0f);
    EXPECT_EQ(battle.Npc->stateID(), StateID::ChargeEnergyStateID) << "both charge up, the opponent first";
    EXPECT_EQ(battle.transformStepsShown, rankUps);
    EXPECT_FALSE(battle.isFighting);
    const int readyAt = StepUntil([&] { return InGameGUI::I().readyFxCalls > 0; });
    // StepUntil counts from where the previous call stopped, so the counts are summed to get the
    // time since the start. The ready effect is due 2 s after the charge-up begins.
    EXPECT_NEAR((chargeAt + readyAt) / 60.0f, 2.5f + 1.1f * static_cast<float>(rankUps), 2.0f / 60.0f);
    EXPECT_FALSE(InGameGUI::I().menuShown);
    const int fightAt = StepUntil([&] { return battle.isFighting; });
    EXPECT_NEAR((chargeAt + readyAt + fightAt + 1) / 60.0f, expected, 2.0f / 60.0f);
    EXPECT_TRUE(InGameGUI::I().menuShown);
    EXPECT_EQ(battle.Player->stateID(), StateID::IdleStateID);
    EXPECT_EQ(battle.Npc->stateID(), StateID::IdleStateID);
}

INSTANTIATE_TEST_SUITE_P(RankUps, PreFight, ::testing::Values(0, 1, 2, 3));

TEST_F(Battle, ThePlayerKeepsChargingThroughThePreFightWithoutGainingKi) {
    InGameManager& battle = StartBattle();
    StepUntil([&] { return battle.Player->stateID() == StateID::ChargeEnergyStateID; });
    const float ki = battle.Player->KI();
    // 150 frames is 2.5 s. Charging starts at about 0.5 s and the fight at 5.2 s, so this still
    // ends inside the pre-fight.
    Steps(150);
    EXPECT_EQ(battle.Player->stateID(), StateID::ChargeEnergyStateID);
    EXPECT_FLOAT_EQ(battle.Player->KI(), ki);
}

TEST_F(Battle, TheFirstChapterAlwaysFightsInTheFirstArenaAndLaterOnesDrawAny) {
    InGameManager& battle = InGameManager::I();
    // The choice can be random, so one draw of 0 would prove little; 40 in a row show that the
    // first chapter is fixed to record 0.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(battle.ChooseArenaRecord(), 0);
    SelectMapView::SetMapSelected(3);
    std::set<int> seen;
    // If the eight records are drawn evenly, the chance that 400 draws miss one of them is
    // negligible, so the size check below does not fail by bad luck.
    for (int i = 0; i < 400; ++i) {
        const int r = battle.ChooseArenaRecord();
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 8);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 8u) << "every record, the first included";
    // Chapter 3 is still selected here, so getting 0 again shows that the tutorial outranks the
    // chapter's random draw.
    TutorialScene::SetTutorial(true);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(battle.ChooseArenaRecord(), 0);
    TutorialScene::SetTutorial(false);
}

// An older mode's picked stage overrides the rule, outside the tournament and
// the tutorial; a stage outside the table is refused and the rule decides.
TEST_F(Battle, APickedStageIsTheArenaUnlessOutOfTheTable) {
    InGameManager& battle = InGameManager::I();
    struct Case {
        GameMode mode;
        bool tutorial;
        int stage;
        int arena;
        bool refused;
    };
    // The valid stages are 0 to 7, so -1 and 8 probe just outside both ends. Tournament and
    // tutorial rows also give 0, but without a refusal in the log, since the picked stage is not
    // consulted there.
    const Case cases[] = {
        {GameMode::ARCADE, false, 5, 5, false},
        {GameMode::SURVIVAL, false, 7, 7, false},
        {GameMode::TRANING, false, 0, 0, false},
        {GameMode::VERSUS, false, 3, 3, false},
        {GameMode::TOURNAMENT, false, 5, 0, false},
        {GameMode::ARCADE, true, 5, 0, false},
        {GameMode::ARCADE, false, -1, 0, true},
        {GameMode::ARCADE, false, 8, 0, true},
        {GameMode::VERSUS, false, 100, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " stage " + std::to_string(c.stage));
        game.gameMode = c.mode;
        game.stagePicked = true;
        game.map = c.stage;
        TutorialScene::SetTutorial(c.tutorial);
        // A new capture for each case keeps a refusal logged by an earlier row from satisfying a
        // later one.
        engine::LogCapture log;
        EXPECT_EQ(battle.ChooseArenaRecord(), c.arena);
        // Comparing with the flag checks both directions: refused stages must log the message and
        // accepted ones must not.
        EXPECT_EQ(log.Contains("[Battle] stage " + std::to_string(c.stage) + " is not in the battle-map table"), c.refused);
        TutorialScene::SetTutorial(false);
    }
    // Not picked: the stage left by the chapter map does not count.
    game.gameMode = GameMode::VERSUS;
    game.stagePicked = false;
    // A valid stage number is left in place on purpose. Were the picked flag ignored, the result
    // would be 5 instead of the rule's 0.
    game.map = 5;
    EXPECT_EQ(battle.ChooseArenaRecord(), 0);
}

// A refused stage: the whole set-up still builds the rule's arena, and the dump says which.
TEST_F(Battle, ARefusedStageStillBuildsTheRulesArena) {
    game.gameMode = GameMode::ARCADE;
    game.stagePicked = true;
    game.map = 8;
    // The capture has to exist before StartBattle, as the refusal is logged during the set-up.
    engine::LogCapture log;
    InGameManager& battle = StartBattle();
    EXPECT_EQ(battle.arenaRecord, 0);
    EXPECT_EQ(DumpBattle()["arena"], 0);
    EXPECT_TRUE(log.Contains("stage 8 is not in the battle-map table (8 records); arena 0 is used"));
    ASSERT_TRUE(battle.currentMap);
    EXPECT_TRUE(battle.Player && battle.Npc);
}

TEST_F(Battle, EveryArenaOfTheTableBuildsWithBoundsSpawnsAndFourLayers) {
    const ConfigBattleMap* table = ConfigDataManager::configBattleMap();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->records.size(), 8u);
    for (const ConfigBattleMapRecord& record : table->records) {
        auto tmpl = world.Service<engine::Resources>().Load<engine::Template>(std::string(kArenaFolder) + record.prefab);
        ASSERT_TRUE(tmpl) << record.prefab;
        engine::GameObject& arena = world.Instantiate(*tmpl);
        EXPECT_EQ(arena.tag(), MapInfo::kTag);
        const MapInfo* map = arena.GetComponent<MapInfo>();
        ASSERT_NE(map, nullptr);
        // Together these checks demand left < first spawn < second spawn < right, and a first
        // spawn between ground and sky, so the fighters start inside the bounds with the player on
        // the left.
        EXPECT_LT(map->left, map->p1SpawmPoint.x);
        EXPECT_LT(map->p1SpawmPoint.x, map->p2SpawmPoint.x);
        EXPECT_LT(map->p2SpawmPoint.x, map->right);
        EXPECT_GT(map->p1SpawmPoint.y, map->ground);
        EXPECT_LT(map->p1SpawmPoint.y, map->sky);
        for (const char* layer : {"Background/SKY", "Background/FAR", "Background/NEAR", "Background/GROUND"}) {
            const engine::GameObject* found = arena.Find(layer);
            ASSERT_NE(found, nullptr) << record.prefab << " " << layer;
            EXPECT_FALSE(found->children().empty()) << record.prefab << " " << layer;
        }
        // Removed at once, so that the next record's arena does not share the world with this one.
        world.DestroyImmediate(arena);
    }
}

TEST_F(Battle, TheClockRunsOnlyWhileFightingAndNotPaused) {
    InGameManager& battle = StartBattle();
    StepUntil([&] { return battle.isFighting; });
    EXPECT_FLOAT_EQ(battle.fightTime, 0);
    Steps(60);
    EXPECT_NEAR(battle.fightTime, 1.0f, 0.02f);
    battle.OnPause();
    EXPECT_TRUE(battle.pause);
    // A paused second must add nothing: the clock stays at 1.0 and then reaches 1.5 after 30 more
    // frames, not 2.5.
    Steps(60);
    EXPECT_NEAR(battle.fightTime, 1.0f, 0.02f);
    battle.OnResume();
    Steps(30);
    EXPECT_NEAR(battle.fightTime, 1.5f, 0.02f);
}

TEST_F(Battle, ARevivedPlayerGoesThroughThePreFightAgainAndKeepsTheClock) {
    InGameManager& battle = StartBattle();
    StepUntil([&] { return battle.isFighting; });
    Steps(60);
    battle.Player->SetHP(0);
    Steps(5);
    ASSERT_TRUE(battle.Player->isDead());
    // The counter rises when the offer is made, before Reborn is called. That is why the second
    // death below finds no offer left and ends the match.
    EXPECT_EQ(battle.RebornCounter, 1);
    const float clock = battle.fightTime;
    battle.Reborn();
    EXPECT_FALSE(battle.isFighting);
    EXPECT_FALSE(battle.Player->isDead());
    EXPECT_GT(battle.Player->HP(), 0);
    const int frames = StepUntil([&] { return battle.isFighting; });
    // A revive replays the 5.2 s timetable without rank-ups, about 312 frames, while the fight
    // clock stands still.
    EXPECT_NEAR(frames / 60.0f, 5.2f, 3.0f / 60.0f);
    EXPECT_NEAR(battle.fightTime, clock, 0.02f);
    // A second death offers nothing more: the match is lost.
    battle.Player->SetHP(0);
    Steps(5);
    ASSERT_TRUE(battle.result().has_value());
    EXPECT_FALSE(*battle.result());
    EXPECT_EQ(InGameGUI::I().loseFxCalls, 1);
}

TEST_F(Battle, ABeatenOpponentGivesTheWin) {
    InGameManager& battle = StartBattle();
    StepUntil([&] { return battle.isFighting; });
    battle.Npc->SetHP(0);
    Steps(5);
    ASSERT_TRUE(battle.result().has_value());
    EXPECT_TRUE(*battle.result());
    EXPECT_EQ(InGameGUI::I().winFxCalls, 1);
    EXPECT_FALSE(battle.isFighting);
}

TEST_F(Battle, ASurvivalRunBringsOnTheNextOpponentAboveTheBeatenOne) {
    game.gameMode = GameMode::SURVIVAL;
    InGameManager& battle = StartBattle();
    StepUntil([&] { return battle.isFighting; });
    // The reference does not keep the fighter alive and tests false once it is destroyed, so it
    // can show both that the beaten one lingers and that it later goes.
    engine::Ref<BaseCharacter> first = battle.Npc;
    battle.Npc->SetHP(0);
    // The limit is 600 frames, or 10 s. A negative return means the condition was never met, which
    // the next check catches.
    const int appeared = StepUntil([&] { return battle.Npc.get() != first.get(); }, 600);
    ASSERT_GE(appeared, 0);
    EXPECT_TRUE(first) << "the beaten one stays until the new one has come";
    EXPECT_EQ(battle.Player->opponent(), battle.Npc.get());
    EXPECT_FALSE(battle.result().has_value());
    // 370 frames is a little over 6 s, enough to outlast the 5.2 s pre-fight, so the new opponent
    // should be under its AI by now.
    Steps(60 * 6 + 10);
    EXPECT_FALSE(first);
    EXPECT_NE(battle.Npc->stateID(), StateID::NullStateID) << "the new opponent fights under its AI";
}

TEST_F(Battle, TheDumpSectionAndTheTraceDescribeBothFighters) {
    EXPECT_TRUE(DumpBattle().is_null()) << "outside a battle";
    EXPECT_EQ(BattleTraceLine(world), "");
    InGameManager& battle = StartBattle();
    StepUntil([&] { return battle.isFighting; });
    const auto dump = DumpBattle();
    EXPECT_EQ(dump["mode"], static_cast<int>(GameMode::VERSUS));
    EXPECT_EQ(dump["isFighting"], true);
    EXPECT_EQ(dump["result"], "none");
    ASSERT_EQ(dump["fighters"].size(), 2u);
    EXPECT_EQ(dump["fighters"][0]["side"], "player");
    EXPECT_EQ(dump["fighters"][0]["state"], "idle");
    EXPECT_EQ(dump["fighters"][1]["hp"], battle.Npc->HP());
    const std::string line = BattleTraceLine(world);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the line opens with the frame number and then the player's state, as in "312 | idle ".
    EXPECT_EQ(line.rfind(std::to_string(world.clock().frameCount) + " | idle ", 0), 0u) << line;
    EXPECT_NE(line.find(" | idle " + std::to_string(battle.Npc->HP()) + " "), std::string::npos) << line;
}
