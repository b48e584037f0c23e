// The beams, the sweeping beam, the ball, the rush and the lightning that the
// finishing moves launch, on real fighters: their hits, their clashes and
// their reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/fx/LightningBolt.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/battle/skills/SkillLighNight.h"
#include "game/battle/skills/UltraBeamPlyndor.h"
#include "game/battle/skills/UltraRuvesh.h"
#include "game/battle/skills/UltraSorran.h"
#include "game/battle/skills/UltraTolvenar.h"
#include "game/battle/skills/Wavora.h"
#include "game/fighters/BasicState.h"
#include "game/fighters/FighterEffectSpam.h"
#include "game/fighters/ReloadStateParam.h"
#include "tests/game/fighters/MatchFixture.h"

using namespace fighters_test;
using game::HitDataIndexName;

namespace {

// A state that only keeps what the skills report to it.
class ReportLog final : public game::BasicState {
public:
    ReportLog() : BasicState(game::StateID::IdleStateID) {}
    std::vector<game::SuperSkillReloadParam> reports;
    // Copies the report, so the log does not depend on the caller's object, and ignores other
    // kinds of parameter. It never changes the fighter's move, so a skill that reports every frame
    // until the move changes keeps doing so here.
    void ReloadState(const game::ReloadStateParam* param) override {
        if (const auto* m = dynamic_cast<const game::SuperSkillReloadParam*>(param)) reports.push_back(*m);
    }
    // A lost clash outranks the other flags: a report with both isLosehitFight and isEndSkill
    // counts here and not in Ends.
    [[nodiscard]] int Lost() const {
        int n = 0;
        for (const auto& r : reports) n += r.isLosehitFight ? 1 : 0;
        return n;
    }
    // Series and Ends can both count the same report, when it has the hit and the end flag and is
    // not a lost clash.
    [[nodiscard]] int Series() const {
        int n = 0;
        for (const auto& r : reports) n += r.isHitSuperSkill && !r.isLosehitFight ? 1 : 0;
        return n;
    }
    [[nodiscard]] int Ends() const {
        int n = 0;
        for (const auto& r : reports) n += r.isEndSkill && !r.isLosehitFight ? 1 : 0;
        return n;
    }
};

game::CharacterInfo Finisher(const std::string& name) {
    game::CharacterInfo info = Stats(name, 500);
    info.hitDataList.push_back(Blow(HitDataIndexName::ULTIMATE_MOVE_1, 4));
    info.hitDataList.push_back(Blow(HitDataIndexName::ULTIMATE_MOVE_0, 20));
    info.hitDataList.push_back(Blow(HitDataIndexName::ULTIMATE_MOVE_LOSE, 3));
    info.hitDataList.push_back(Blow(HitDataIndexName::ULTRA_MOVE, 50));
    return info;
}

// Where the moves let their skills go, as the shipped records do.
constexpr engine::Vec3 kChest{16, 8, 0};
// Higher and closer to the body than kChest; the clash test lets its sweep go from here.
constexpr engine::Vec3 kOverhead{6, 34, 0};

class BeamSkills : public Match {
protected:
    game::PlayerControl* player = nullptr;
    game::NpcControl* npc = nullptr;
    ReportLog playerLog, npcLog;
    // Each handle is kept with its caster because it has to go back to the effect pool it came
    // from.
    std::vector<std::pair<game::BaseCharacter*, engine::PooledHandle>> spawned;

    // Every launched skill back to its pool, as a move's end does.
    void Clear() {
        for (auto& [caster, h] : spawned) caster->effectSpam->DespawnPrefab(h);
        // Emptied so that a later Clear does not despawn the same handles again.
        spawned.clear();
        Steps(1);
    }

    void SetUp() override {
        // The base fixture comes first: the fighters and the map used below are its own.
        Match::SetUp();
        player = &MakePlayer({Finisher("Hero")});
        npc = &MakeNpc({Finisher("Rival")});
        npc->aiControl = nullptr;
        npc->maxHP = 1000000;  // no skill ends the fight here
        // Raising maxHP is a plain field write that leaves the current HP alone, so HP is set as
        // well.
        npc->SetHP(npc->maxHP);
        player->maxHP = 1000000;
        player->SetHP(player->maxHP);
        Link(*player, *npc);
        game::InGameManager::I().currentMap = engine::Ref<game::MapInfo>(map);
        Steps(30);  // both land
        game::InGameManager::I().isFighting = true;
        player->StartFight();
        npc->StartFight();
        Steps(2);
    }

    // The two fighters `gap` apart on the ground, facing each other, each
    // reporting to its log.
    void Stand(float gap) {
        // Both fighters take the player's height, so call this once they have landed. Facing comes
        // after both are placed, as it depends on where the opponent is. The logs replace the
        // fighters' states last, and reports from an earlier stand are kept.
        const float y = player->transform().position().y;
        player->transform().SetPosition({-gap / 2, y, 0});
        npc->transform().SetPosition({gap / 2, y, 0});
        player->ForceFacingEnemy();
        npc->ForceFacingEnemy();
        player->ChangeState(&playerLog);
        npc->ChangeState(&npcLog);
    }

    // A skill out of `caster`'s effect pool where the body lets it go, aimed
    // at its opponent, started.
    template <class Skill>
    Skill& Launch(game::BaseCharacter& caster, const char* path, engine::Vec3 from = kChest) {
        // The path is added to the pool before anything is spawned from it. The skill points at 0
        // degrees for an opponent to the right or straight above or below, and at 180 for one to
        // the left. StartSkill has already run when this returns, so a test's changes to the
        // skill's fields apply from the next step.
        caster.effectSpam->AddNewPrefab(path, 1, 2);
        const engine::Vec3 at = caster.CalculatorSpawnPosition(from);
        const float degrees = caster.GetOpDirection().x >= 0 ? 0.0f : 180.0f;
        engine::PooledHandle h = caster.effectSpam->SpawnPrefab(path, at, degrees);
        EXPECT_TRUE(h);
        spawned.push_back({&caster, h});
        auto* skill = h.object()->GetComponent<Skill>();
        EXPECT_NE(skill, nullptr);
        skill->StartSkill(caster);
        return *skill;
    }
};

}  // namespace

TEST_F(BeamSkills, AOneHitBeamDealsOnlyTheFinalHitAtItsFirstContact) {
    Stand(120);
    auto& beam = Launch<game::Wavora>(*player, "Effects/Wavora");
    beam.series.isOneHit = true;
    const int hp = npc->HP();
    // Stopping on the frame the end flag rises leaves exactly one end report to count; the 120
    // only keeps a beam that never ends from hanging the test.
    for (int f = 0; f < 120 && !beam.isEndSkill; ++f) world.Step();
    ASSERT_TRUE(beam.isEndSkill);
    EXPECT_EQ(beam.series.hitsDealt(), 0) << "no normal hit";
    EXPECT_LT(npc->HP(), hp);
    EXPECT_EQ(playerLog.Ends(), 1);
}

TEST_F(BeamSkills, ABeamDealsItsTimedHitsThenTheFinalOneAndEnds) {
    Stand(120);
    auto& beam = Launch<game::Wavora>(*player, "Effects/Wavora");
    beam.slowWhenHit = true;
    beam.slowSpeed = 0;  // stays on the opponent it reached
    int firstContact = -1;
    for (int f = 0; f < 240 && !beam.isEndSkill; ++f) {
        world.Step();
        // Latches the first frame with one hit dealt, later frames leave it alone.
        if (firstContact < 0 && beam.series.hitsDealt() == 1) firstContact = f;
    }
    ASSERT_TRUE(beam.isEndSkill);
    EXPECT_GE(firstContact, 0);
    // The final hit is not part of hitsDealt: the one-hit beam above ends with 0, and this one
    // ends with exactly hitCount.
    EXPECT_EQ(beam.series.hitsDealt(), beam.series.hitCount);
    EXPECT_EQ(playerLog.Ends(), 1);
    EXPECT_EQ(playerLog.Lost(), 0);
}

TEST_F(BeamSkills, AHitStopBeamsTipStopsAtTheFirstHitWhileItsColliderKeepsGrowing) {
    Stand(120);
    auto& beam = Launch<game::Wavora>(*player, "Effects/Wavora");
    beam.hitStopMove = true;
    beam.series.hitTimer = 10;  // the second hit never comes here
    for (int f = 0; f < 120 && beam.series.hitsDealt() == 0; ++f) world.Step();
    ASSERT_EQ(beam.series.hitsDealt(), 1);
    // Both are read after the first hit, the moment from which the tip must stand still while the
    // collider goes on.
    const float tip = beam.endPoint->position().x;
    const float length = beam.boxCollider2D->size.x;
    beam.OwnerPushSpeed(50);  // pushed on
    Steps(20);
    EXPECT_FLOAT_EQ(beam.endPoint->position().x, tip);
    EXPECT_GT(beam.boxCollider2D->size.x, length + 10);
}

TEST_F(BeamSkills, ABeamPushedBackToNothingReportsTheClashLostEveryFrame) {
    Stand(300);
    auto& beam = Launch<game::Wavora>(*player, "Effects/Wavora");
    // The beam needs some length first, or the loop that pushes it back would have nothing to do.
    Steps(10);
    ASSERT_GT(beam.currentDistance, 0);
    int frames = 0;
    for (int f = 0; f < 120 && beam.currentDistance > 0; ++f) {
        // Taken from the beam's own speed each frame, so the push stays 200 ahead whatever that
        // speed has become.
        beam.OppenentPushSpeed(beam.currentSpeed + 200);  // a stronger push, every frame
        world.Step();
        ++frames;
    }
    ASSERT_LE(beam.currentDistance, 0);
    // The loop leaves on the frame the distance reaches nothing, so just that frame's report is in
    // the log.
    EXPECT_EQ(playerLog.Lost(), 1);
    for (int f = 0; f < 5; ++f) {  // held at nothing while the move has not changed
        beam.OppenentPushSpeed(beam.currentSpeed + 200);
        world.Step();
    }
    EXPECT_EQ(playerLog.Lost(), 1 + 5) << "one lost report a frame while it lasts";
    EXPECT_EQ(playerLog.Ends(), 0);
    EXPECT_FALSE(beam.isEndSkill);
}

namespace {

struct ClashRow {
    const char* name;
    float ownerTaps;  // the beam owner's total push, added at the contact
    bool beamWins;
};

}  // namespace

TEST_F(BeamSkills, ASweepingBeamAcrossABeamAndItsOwnerClashesAndTheStrongerPushWins) {
    const ClashRow rows[] = {
        {"no taps: the sweep pushes the beam back to nothing", 0, false},
        {"many taps: the beam pushes through", 400, true},
    };
    for (const ClashRow& row : rows) {
        SCOPED_TRACE(row.name);
        Stand(200);
        // The logs live as long as the test and Stand does not empty them, so the first row's
        // reports would count in the second.
        playerLog.reports.clear();
        npcLog.reports.clear();
        auto& beam = Launch<game::Wavora>(*player, "Effects/Wavora");
        auto& sweep = Launch<game::UltraBeamPlyndor>(*npc, "Effects/UltraBeamPlyndor", kOverhead);
        // Held level across the beam at its height, the beam's owner behind it.
        sweep.currentSpeed = 120;
        // The sweep lies along its up direction, and a quarter turn anticlockwise points that to
        // the left. The rival stands at x 100, so the sweep starts at 94 and reaches back over the
        // beam to the player at -100.
        sweep.transform().localRotationZ = 90;
        sweep.transform().SetPosition({npc->transform().position().x - 6, beam.startPoint->position().y, 0});
        // The sweep does nothing until its delay has run out; at zero it meets the beam in the
        // single step below.
        sweep.remainingDelay = 0;
        sweep.moveSpeed = 0;
        world.Step();
        ASSERT_TRUE(sweep.canHitOp) << "both could reach their opponents when they met";
        EXPECT_EQ(npcLog.Series(), 1) << "the sweep's owner is told a clash runs";
        // Pushed once, after the contact, and not on each frame: 0 leaves the beam to lose, 400 is
        // enough to win.
        beam.OwnerPushSpeed(row.ownerTaps);
        // Either outcome ends the wait, the beam's final hit or its owner's lost report; the
        // checks below require the one the row names and rule out the other.
        for (int f = 0; f < 300 && !beam.isEndSkill && playerLog.Lost() == 0; ++f) world.Step();
        EXPECT_EQ(npcLog.Series(), 1) << "once";
        EXPECT_EQ(playerLog.Lost() > 0, !row.beamWins);
        EXPECT_EQ(beam.isEndSkill, row.beamWins) << "the stronger beam runs on to its final hit";
        EXPECT_FALSE(sweep.isEndSkill) << "the sweep hits nothing while it pushes";
        // Takes both skills out of the world, so the next row's beam and sweep meet only each
        // other.
        Clear();
    }
}

TEST_F(BeamSkills, ASweepThatMeetsABeamBeforeItCouldReachTheOwnerPassesThroughIt) {
    Stand(200);
    auto& beam = Launch<game::Wavora>(*player, "Effects/Wavora");
    // Both speeds are set after the launch, so the beam crawls from its first frame.
    beam.moveSpeed = beam.currentSpeed = 30;  // still short when the sweep comes down
    auto& sweep = Launch<game::UltraBeamPlyndor>(*npc, "Effects/UltraBeamPlyndor", kChest);
    const int hp = player->HP();
    for (int f = 0; f < 300 && !sweep.isEndSkill; ++f) world.Step();
    // The two flags together tell the cases apart: the contact was noticed, but canHitOp stayed
    // false, so no clash began. In the clash test above canHitOp is true.
    EXPECT_TRUE(sweep.isCheckHitKiBeam) << "it met the beam";
    EXPECT_FALSE(sweep.canHitOp);
    EXPECT_LT(player->HP(), hp) << "and struck the fighter behind it";
    EXPECT_EQ(npcLog.Series(), 0);
}

TEST_F(BeamSkills, ABallThatMeetsABeamFarFromTheOpponentPassesThroughIt) {
    Stand(300);
    auto& beam = Launch<game::Wavora>(*player, "Effects/Wavora");
    beam.moveSpeed = beam.currentSpeed = 30;
    auto& ball = Launch<game::UltraSorran>(*npc, "Effects/UltraSorran");
    const int hp = player->HP();
    for (int f = 0; f < 400 && !ball.isEndSkill; ++f) world.Step();
    EXPECT_TRUE(ball.isCheckHitKiBeam) << "it met the beam";
    // As with the sweep, contact alone starts no clash; the ball keeps rolling, and its owner gets
    // no clash report.
    EXPECT_FALSE(ball.canHitOp) << "the ball could not reach the beam's owner there";
    EXPECT_TRUE(ball.isEndSkill);
    EXPECT_LT(player->HP(), hp) << "and went on to hit";
    EXPECT_EQ(npcLog.Series(), 0);
}

TEST_F(BeamSkills, TwoBeamsWithoutDetectionPassThroughEachOther) {
    Stand(300);
    auto& mine = Launch<game::Wavora>(*player, "Effects/Wavora");
    auto& theirs = Launch<game::UltraTolvenar>(*npc, "Effects/UltraTolvenar");
    mine.series.hitTimer = theirs.series.hitTimer = 10;  // one hit each, then they wait
    Steps(90);
    // The beams come from opposite sides of a 300 gap, so a hit by each means that both got past
    // the other.
    EXPECT_GT(mine.series.hitsDealt(), 0);
    EXPECT_GT(theirs.series.hitsDealt(), 0);
    EXPECT_EQ(playerLog.Lost() + npcLog.Lost(), 0);
}

TEST_F(BeamSkills, TheUltrasBeamTurnsItsSwirlToTheOpponentsSideAndWaitsTheGapForItsFinalHit) {
    Stand(120);
    auto& beam = Launch<game::UltraTolvenar>(*player, "Effects/UltraTolvenar");
    ASSERT_NE(beam.tfFx, nullptr);
    EXPECT_FLOAT_EQ(beam.tfFx->localScale.y, 1) << "the opponent is to the right";
    EXPECT_EQ(beam.series.hitCount, 4);
    beam.slowWhenHit = true;
    beam.slowSpeed = 0;
    int lastNormal = -1, final = -1;
    for (int f = 0; f < 300 && !beam.isEndSkill; ++f) {
        world.Step();
        // Marks the frame on which the last normal hit fell; the final hit shows up only through
        // isEndSkill. If the last normal hit falls on frame 100, the end may come on 109 at the
        // earliest.
        if (lastNormal < 0 && beam.series.hitsDealt() == beam.series.hitCount) lastNormal = f;
        if (beam.isEndSkill) final = f;
    }
    ASSERT_GE(lastNormal, 0);
    ASSERT_GE(final, 0);
    EXPECT_GE(final - lastNormal, 9) << "the final hit waits about the gap (0.18 s)";

    Clear();
    // The rival was placed at 60, so from 200 it is on the left. Launch then turns the skill by
    // 180 degrees, which would leave the swirl upside down; the y scale of -1 sets it upright
    // again.
    player->transform().SetPosition({200, player->transform().position().y, 0});
    auto& left = Launch<game::UltraTolvenar>(*player, "Effects/UltraTolvenar");
    EXPECT_FLOAT_EQ(left.tfFx->localScale.y, -1) << "the opponent is to the left";
}

TEST_F(BeamSkills, TheSweepingBeamTurnsTowardsTheSideTheFighterFaces) {
    struct Row {
        const char* name;
        bool flipped;
        float turn;  // sign of the rotation change
    };
    const Row rows[] = {{"facing right sweeps clockwise", false, -1}, {"turned round sweeps anticlockwise", true, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Stand(600);  // out of reach: it only sweeps
        // Set after Stand, which had turned the fighter to its opponent. In the second row the
        // body looks away from the rival, so the row shows that the sweep follows the body and not
        // the opponent's side. The absolute value keeps the result independent of the sign Stand
        // left.
        player->bodyTrans->localScale.x = row.flipped ? -std::abs(player->bodyTrans->localScale.x)
                                                       : std::abs(player->bodyTrans->localScale.x);
        auto& beam = Launch<game::UltraBeamPlyndor>(*player, "Effects/UltraBeamPlyndor");
        EXPECT_FLOAT_EQ(beam.sweepDirection, row.flipped ? -1.0f : 1.0f);
        EXPECT_NEAR(beam.transform().up().y, 1, 1e-4f) << "it starts upright";
        const float start = beam.transform().localRotationZ;
        Steps(10);
        EXPECT_FLOAT_EQ(beam.transform().localRotationZ, start) << "nothing turns during the delay";
        Steps(30);
        // Clockwise lowers the Z rotation, so the sign in turn is the opposite of sweepDirection.
        // Multiplying makes both rows positive: a change of -15 when facing right counts as 15.
        EXPECT_GT((beam.transform().localRotationZ - start) * row.turn, 10);
        Clear();
    }
}

TEST_F(BeamSkills, TheSweepingBeamStrikesTheFighterItCrossesOnceAndEnds) {
    Stand(120);
    const int hp = npc->HP();
    auto& beam = Launch<game::UltraBeamPlyndor>(*player, "Effects/UltraBeamPlyndor");
    for (int f = 0; f < 240 && !beam.isEndSkill; ++f) world.Step();
    ASSERT_TRUE(beam.isEndSkill);
    EXPECT_LT(npc->HP(), hp);
    EXPECT_EQ(playerLog.Ends(), 1);
}

TEST_F(BeamSkills, ASweepThatMeetsNothingEndsAfterHalfATurn) {
    Stand(600);
    auto& beam = Launch<game::UltraBeamPlyndor>(*player, "Effects/UltraBeamPlyndor");
    for (int f = 0; f < 600 && !beam.isEndSkill; ++f) world.Step();
    EXPECT_TRUE(beam.isEndSkill);
    // An end report does not mean that something was hit: a sweep that touched nobody sends it
    // too.
    EXPECT_EQ(playerLog.Ends(), 1);
}

TEST_F(BeamSkills, TheBallGrowsInThenRollsToTheOpponentAndHitsIt) {
    Stand(200);
    const int hp = npc->HP();
    auto& ball = Launch<game::UltraSorran>(*player, "Effects/UltraSorran");
    // Read before any step: the ball starts at no size at all.
    EXPECT_FLOAT_EQ(ball.transform().localScale.x, 0);
    const float x = ball.transform().position().x;
    Steps(20);
    EXPECT_FLOAT_EQ(ball.transform().position().x, x) << "it waits its delay in place";
    // Growing does not wait for the delay: after 20 frames the ball is past half size and has not
    // moved.
    EXPECT_GT(ball.transform().localScale.x, 0.5f);
    for (int f = 0; f < 240 && !ball.isEndSkill; ++f) world.Step();
    ASSERT_TRUE(ball.isEndSkill);
    EXPECT_LT(npc->HP(), hp);
    EXPECT_EQ(playerLog.Ends(), 1);
}

TEST_F(BeamSkills, TheRushStopsAtTheArenasEdge) {
    struct Row {
        const char* name;
        engine::Vec3 from;
        engine::Vec2 direction;
        engine::Vec3 to;
    };
    auto& rush = Launch<game::UltraRuvesh>(*player, "Effects/UltraRuvesh");
    // Read from the skill, so the open row follows the dash length in use. That row needs this
    // much room to the right of x 0.
    const float s = rush.space;
    // DashTarget takes its own start and direction, so the fighters' places do not matter. Each
    // row near an edge starts closer to it than a full dash, as 20 from a wall or 5 below the sky,
    // and must stop on the edge itself, the other coordinate unchanged.
    const Row rows[] = {
        {"room ahead", {0, 40, 0}, {1, 0}, {s, 40, 0}},
        {"the right wall", {map->right - 20, 40, 0}, {1, 0}, {map->right, 40, 0}},
        {"the left wall", {map->left + 20, 40, 0}, {-1, 0}, {map->left, 40, 0}},
        {"the ground", {0, 10, 0}, {0, -1}, {0, map->ground, 0}},
        {"the sky", {0, map->sky - 5, 0}, {0, 1}, {0, map->sky, 0}},
    };
    for (const Row& row : rows) {
        const engine::Vec3 to = rush.DashTarget(row.from, row.direction);
        EXPECT_NEAR(to.x, row.to.x, 1e-3f) << row.name;
        EXPECT_NEAR(to.y, row.to.y, 1e-3f) << row.name;
    }
}

TEST_F(BeamSkills, TheRushCarriesItsOwnerToTheWallHitsOnTheWayAndEndsAfterItArrives) {
    Stand(100);
    // The rival stands 80 ahead of the player and 100 short of the wall, so a dash to the wall
    // passes through it.
    player->transform().SetPosition({map->right - 180, player->transform().position().y, 0});
    npc->transform().SetPosition({map->right - 100, npc->transform().position().y, 0});
    const int hp = npc->HP();
    auto& rush = Launch<game::UltraRuvesh>(*player, "Effects/UltraRuvesh");
    // Waits for the report and not for isEndSkill, as the report is what the checks below count.
    for (int f = 0; f < 120 && playerLog.Ends() == 0; ++f) world.Step();
    EXPECT_TRUE(rush.isEndSkill);
    EXPECT_EQ(rush.hitTime, 1);
    EXPECT_LT(npc->HP(), hp);
    EXPECT_LE(player->transform().position().x, map->right + 1e-3f);
    EXPECT_GT(player->transform().position().x, map->right - 40);
    EXPECT_EQ(playerLog.Ends(), 1) << "the hit itself sends nothing; the end comes after the dash";
    Steps(3);
    // One from the arrival and three from the steps above, since the log never leaves the move.
    EXPECT_EQ(playerLog.Ends(), 4) << "then every frame until the move changes";
}

TEST_F(BeamSkills, LightningStrikesItsSeriesInReachAndOnlyTheFinalHitReports) {
    Stand(150);
    const int hp = npc->HP();
    auto& strike = Launch<game::SkillLighNight>(*player, "Effects/SkillLighNight");
    ASSERT_NE(strike.lightningBoltPath, nullptr);
    EXPECT_TRUE(strike.lightningBoltPath->enabled());
    EXPECT_TRUE(strike.CanHitOppenent());
    for (int f = 0; f < 240 && !strike.isEndSkill; ++f) world.Step();
    ASSERT_TRUE(strike.isEndSkill);
    EXPECT_EQ(strike.series.hitsDealt(), strike.series.hitCount);
    EXPECT_LT(npc->HP(), hp);
    EXPECT_EQ(playerLog.Ends(), 1);
    // The normal hits reach the rival's HP but send its attacker no report, so the log holds a
    // single end.
    EXPECT_EQ(playerLog.Series(), 0);
    Clear();
    // The reference can still be read after Clear, because despawning returns the object to its
    // pool and does not destroy it.
    EXPECT_FALSE(strike.lightningBoltPath->enabled()) << "the bolt goes out with the skill";
}

TEST_F(BeamSkills, LightningOutOfReachNeitherHitsNorAnswersThatItCould) {
    Stand(600);
    const int hp = npc->HP();
    auto& strike = Launch<game::SkillLighNight>(*player, "Effects/SkillLighNight");
    Steps(60);
    EXPECT_EQ(npc->HP(), hp);
    // Unlike the sweep, lightning that reaches nobody has not ended after 60 frames.
    EXPECT_FALSE(strike.isEndSkill);
    // So a true answer here is no promise of a hit: at a gap of 600 it says yes while the rival's
    // HP stays the same.
    EXPECT_TRUE(strike.CanHitOppenent()) << "its reach question looks far ahead";
}
