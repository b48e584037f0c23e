// The finishing moves on real fighters: the timeline, the teleport, the
// skill's messages, the clash and the cinematic.
#include <gtest/gtest.h>

#include <tuple>

#include "PlayerStatesFixture.h"
#include "engine/core/Transform.h"
#include "game/battle/CameraFxHandle.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/fighters/UltimateMoveStateBase.h"

using namespace fighters_test;
using game::StateID;

namespace {

// Used twice, as the template's name in SetUp and as the projectile's prefab in Ultimate; both
// must agree for a launch to create the recording skill.
constexpr const char* kRecordingSkill = "Test/RecordingSkill";

// A launched skill that only counts what it is told.
class RecordingSkill : public game::BaseSkill {
public:
    int starts = 0;
    int pushes = 0;
    void StartSkill(game::BaseCharacter& caster) override {
        BaseSkill::StartSkill(caster);
        ++starts;
    }
    // Unlike StartSkill this doesn't call the base class, so a push is counted and has no other
    // effect.
    void OwnerPushSpeed(float speed) override {
        (void)speed;
        ++pushes;
    }
};

// The timeline the tests rely on: the charge ends at 0.4 s, the launch is due at 0.5 s and the
// move ends at 1.5 s. Changing a number here shifts the time limits written into the tests below.
game::UltimateMoveData Ultimate() {
    game::UltimateMoveData d;
    d.projectile.prefab = kRecordingSkill;
    d.projectile.timeCreate = 0.5f;
    d.endTime = 1.5f;
    d.chargeEnergyTime = 0.4f;
    d.pushSpeed = 10;
    d.kiCost = 50;
    d.zoomSize = 100;
    return d;
}

// Gives the ultra the ultimate's timeline but a higher cost, 80 against 50, and a heavier hit
// record, 50 against 30, so that a test can tell which move's data was used.
game::CharacterInfo HeroWithMoves() {
    game::CharacterInfo info = PlayerStats();
    info.ultimateMoveData = Ultimate();
    const game::UltimateMoveData u = Ultimate();
    info.ultraMoveData.projectile = u.projectile;
    info.ultraMoveData.endTime = u.endTime;
    info.ultraMoveData.chargeEnergyTime = u.chargeEnergyTime;
    info.ultraMoveData.kiCost = 80;
    info.ultraMoveData.anim = "Skill_Ultra_1";
    // One cooldown lies below the floor of half a second and the other well above it, so both
    // outcomes can be checked.
    info.coolDownWavo = 0.2f;
    info.coolDownUltra = 6;
    info.hitDataList.push_back(Blow(game::HitDataIndexName::ULTIMATE_MOVE_LOSE, 30, game::HitType::Hard));
    info.hitDataList.push_back(Blow(game::HitDataIndexName::ULTRA_MOVE, 50, game::HitType::Hard));
    return info;
}

class UltimateMoves : public Match {
protected:
    game::PlayerControl* player = nullptr;
    game::NpcControl* npc = nullptr;

    void SetUp() override {
        Match::SetUp();
        world.Service<engine::Resources>().RegisterTemplate(kRecordingSkill, [](engine::World& w) -> engine::GameObject& {
            engine::GameObject& o = w.CreateObject("RecordingSkill");
            o.AddComponent<RecordingSkill>();
            return o;
        });
        (void)game::InputNote::I();
        game::CameraFxHandle::BuildRig(world, {0, 0, -30});
        player = &MakePlayer({HeroWithMoves()});
        npc = &MakeNpc({HeroWithMoves()});
        // Without an AI the npc changes to a move when a test tells it to, and its timing stays
        // predictable.
        npc->aiControl = nullptr;
        Link(*player, *npc);
        game::CameraFxHandle::I().SetP(player->gameObject(), npc->gameObject());
        // Half a second passes before the fight is switched on, so the moves start from fighters
        // that have already been stepped.
        Steps(30);
        game::InGameManager::I().isFighting = true;
        player->StartFight();
        npc->StartFight();
    }

    // The cast's result is dereferenced unchecked, so s must be one of the finishing move states.
    static game::UltimateMoveStateBase& Move(game::BasicState* s) {
        return *dynamic_cast<game::UltimateMoveStateBase*>(s);
    }
    // Null while the move has no skill, or when the skill is of another type, so callers test the
    // result before using it.
    RecordingSkill* Skill(game::BasicState* s) { return dynamic_cast<RecordingSkill*>(Move(s).superSkill()); }
    // Turns game seconds into steps by dividing by the time scale, then rounds to the nearest
    // step: 3 s is 180 steps at scale 1 and 360 at 0.5. The scale is read once, before stepping,
    // and must be above zero.
    void Seconds(float s) { Steps(static_cast<int>(s * 60 / world.timeScale() + 0.5f)); }
};

}  // namespace

TEST_F(UltimateMoves, ThePlayersUltimateCostsKIOpensTheDashWindowAndLaunchesOnce) {
    player->SetKI(120);
    player->ChangeState(player->ultimateMoveState.get());
    auto& move = Move(player->ultimateMoveState.get());
    // 120 less the cost of 50 leaves 70, taken on entry before any step has run.
    EXPECT_FLOAT_EQ(player->KI(), 70);
    EXPECT_TRUE(player->isStrongSkill);
    EXPECT_FLOAT_EQ(world.timeScale(), game::CameraFxHandle::kSlowMotion);
    world.Step();
    EXPECT_TRUE(player->canBeDashAtk);
    int starts = 0;
    int launchesSeen = 0;
    // The limit of 400 steps makes a move that doesn't end fail the checks below instead of
    // hanging the test.
    for (int i = 0; i < 400 && player->stateID() == StateID::UltimateMoveStateID; ++i) {
        world.Step();
        // The limits keep clear of the two edges of the timeline, the end of the charge at 0.4 s
        // and the end of the move at 1.5 s, so a step of rounding can't upset the check.
        if (move.runStateTime() > 0.45f && move.runStateTime() < 1.4f) {
            EXPECT_FALSE(player->canBeDashAtk);
        }
        launchesSeen = move.launches();
        // Copied while a skill is there to ask, so the check after the loop doesn't depend on the
        // skill outliving the move.
        if (Skill(player->ultimateMoveState.get()) != nullptr) starts = Skill(player->ultimateMoveState.get())->starts;
    }
    EXPECT_EQ(launchesSeen, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(player->stateID(), StateID::IdleStateID);
    EXPECT_FALSE(player->isStrongSkill);
    EXPECT_FALSE(player->canBeDashAtk);
    EXPECT_FLOAT_EQ(world.timeScale(), 1);
}

TEST_F(UltimateMoves, CoolDownsNeverDropBelowHalfASecond) {
    // Enough for both moves in a row: 50 and then 80 leave 70.
    player->SetKI(200);
    player->ChangeState(player->ultimateMoveState.get());
    EXPECT_TRUE(game::InputNote::I().coolDownWavo.Enable());
    // The data asks for 0.2 s, which is raised to the floor of 0.5 s; the ultra's 6 s passes
    // unchanged.
    EXPECT_FLOAT_EQ(game::InputNote::I().coolDownWavo.coolDown, 0.5f);
    player->ChangeState(player->idleState.get());
    player->ChangeState(player->ultraMoveState.get());
    EXPECT_FLOAT_EQ(game::InputNote::I().coolDownUltra.coolDown, 6.0f);
}

TEST_F(UltimateMoves, NotEnoughKIRefusesTheMove) {
    // One below the cost and then exactly the cost, which shows that the comparison includes
    // equality.
    player->SetKI(49);
    EXPECT_FALSE(player->CanEnter(player->ultimateMoveState.get()));
    player->SetKI(50);
    EXPECT_TRUE(player->CanEnter(player->ultimateMoveState.get()));
}

TEST_F(UltimateMoves, ATimedTeleportLaunchesOnceWhenItArrives) {
    auto& data = Move(player->ultimateMoveState.get());
    (void)data;
    player->currentPowerData().ultimateMoveData.flash = true;
    player->currentPowerData().ultimateMoveData.flashTime = 0.3f;
    player->currentPowerData().ultimateMoveData.flashDelta = 20;
    // The state takes its figures from the power data in LoadData, so the edits above have to come
    // first.
    player->ultimateMoveState->LoadData();
    player->SetKI(100);
    player->ChangeState(player->ultimateMoveState.get());
    auto& move = Move(player->ultimateMoveState.get());
    while (move.runStateTime() <= 0.5f) world.Step();
    // The loop stops at the first step past 0.5 s; one more step gives the move a chance to launch
    // too early, which the next check would catch.
    world.Step();
    EXPECT_EQ(move.launches(), 0) << "nothing is launched while the teleport runs";
    while (move.runStateTime() <= 0.85f) world.Step();
    // A teleport that begins at 0.5 s and lasts 0.3 s arrives near 0.8 s, so by 0.85 s the launch
    // must have happened.
    EXPECT_EQ(move.launches(), 1);
    const float apart = (engine::Vec2(npc->transform().position()) - engine::Vec2(player->transform().position())).Magnitude();
    // The distance on arrival is flashDelta, measured in the plane without depth.
    EXPECT_NEAR(apart, 20, 0.5f);
    Steps(60);
    EXPECT_EQ(move.launches(), 1);
}

TEST_F(UltimateMoves, LeavingDuringTheTeleportStopsItAndLaunchesNothing) {
    player->currentPowerData().ultimateMoveData.flash = true;
    player->currentPowerData().ultimateMoveData.flashTime = 0.3f;
    player->ultimateMoveState->LoadData();
    player->SetKI(100);
    player->ChangeState(player->ultimateMoveState.get());
    auto& move = Move(player->ultimateMoveState.get());
    while (move.runStateTime() <= 0.6f) world.Step();
    // At about 0.6 s the teleport, which runs from 0.5 s to 0.8 s, is still under way.
    player->ChangeState(player->idleState.get());
    // Taken right after leaving; a teleport that went on running would carry the player away from
    // this x during the next 60 steps.
    const engine::Vec3 at = player->transform().position();
    Steps(60);
    EXPECT_EQ(move.launches(), 0);
    EXPECT_NEAR(player->transform().position().x, at.x, 0.01f);
}

TEST_F(UltimateMoves, TheSkillsMessagesActInPrecedence) {
    struct Row {
        bool lose, end, clash;
        StateID expected;
        bool clashing;
    };
    // The rows drop one flag at a time from the front, so each shows what the next flag does once
    // the stronger ones are gone: losing beats ending, and ending beats clashing.
    const Row rows[] = {
        {true, true, true, StateID::HitHardStateID, false},
        {false, true, true, StateID::IdleStateID, false},
        {false, false, true, StateID::UltimateMoveStateID, true},
        {false, false, false, StateID::UltimateMoveStateID, false},
    };
    for (const Row& r : rows) {
        // Every row starts from idle with a second to get over the last one and with KI refilled,
        // so the hard hit of the first row doesn't leak into the second.
        player->ChangeState(player->idleState.get());
        Steps(60);
        player->SetKI(100);
        player->ChangeState(player->ultimateMoveState.get());
        game::SuperSkillReloadParam m;
        m.isLosehitFight = r.lose;
        m.isEndSkill = r.end;
        m.isHitSuperSkill = r.clash;
        player->currentState()->ReloadState(&m);
        EXPECT_EQ(player->stateID(), r.expected) << r.lose << r.end << r.clash;
        // The clash flag is compared for the rows that stay in the move; in the others the state
        // has already been left.
        if (r.expected == StateID::UltimateMoveStateID) {
            EXPECT_EQ(Move(player->ultimateMoveState.get()).hitUltimateMove(), r.clashing);
        }
    }
    player->ChangeState(player->idleState.get());
    player->SetKI(100);
    player->ChangeState(player->ultimateMoveState.get());
    // A null message must be accepted and leave the move running.
    player->currentState()->ReloadState(nullptr);
    EXPECT_EQ(player->stateID(), StateID::UltimateMoveStateID);
}

TEST_F(UltimateMoves, ALostClashHitsWithTheMovesOwnLosingRecord) {
    const int hp = player->HP();
    player->SetKI(100);
    player->ChangeState(player->ultraMoveState.get());
    game::SuperSkillReloadParam m;
    m.isLosehitFight = true;
    player->currentState()->ReloadState(&m);
    EXPECT_EQ(player->stateID(), StateID::HitHardStateID);
    EXPECT_LT(player->HP(), hp);
    // The ultra's loss is kept as the yardstick. The ultimate, with its record of 30 against 50,
    // must take less from the same message.
    const int ultraLoss = hp - player->HP();
    Steps(120);
    player->ChangeState(player->idleState.get());
    // HP is read again because the first hit has already lowered it; the second loss is measured
    // from here.
    const int hp2 = player->HP();
    player->SetKI(100);
    player->ChangeState(player->ultimateMoveState.get());
    player->currentState()->ReloadState(&m);
    EXPECT_LT(hp2 - player->HP(), ultraLoss) << "the ultimate's losing record is the lighter one here";
}

TEST_F(UltimateMoves, DuringAClashEachTapFramePushesOnceAndTheStateWaitsForTheSkill) {
    player->SetKI(100);
    player->ChangeState(player->ultimateMoveState.get());
    auto& move = Move(player->ultimateMoveState.get());
    while (move.launches() == 0) world.Step();
    game::SuperSkillReloadParam clash;
    clash.isHitSuperSkill = true;
    player->currentState()->ReloadState(&clash);
    RecordingSkill* skill = Skill(player->ultimateMoveState.get());
    ASSERT_NE(skill, nullptr);
    // ExcuseState is called by hand, with the tap on for one call and off for the next, so no
    // world time passes between taps and three taps must give exactly three pushes.
    for (int tap = 0; tap < 3; ++tap) {
        player->inputCtr.screenTab = true;
        player->currentState()->ExcuseState();
        player->inputCtr.screenTab = false;
        player->currentState()->ExcuseState();
    }
    EXPECT_EQ(skill->pushes, 3);
    // Twice the move's end time of 1.5 s, so a state that ignored the clash would have returned to
    // idle by now.
    Seconds(3);
    EXPECT_EQ(player->stateID(), StateID::UltimateMoveStateID) << "past its end time a clash keeps the move";
    game::SuperSkillReloadParam end;
    end.isEndSkill = true;
    player->currentState()->ReloadState(&end);
    EXPECT_EQ(player->stateID(), StateID::IdleStateID);
}

TEST_F(UltimateMoves, TheOpponentPushesOnItsOwnRhythm) {
    npc->SetKI(100);
    npc->ChangeState(npc->ultimateMoveState.get());
    auto& move = Move(npc->ultimateMoveState.get());
    while (move.launches() == 0) world.Step();
    game::SuperSkillReloadParam clash;
    clash.isHitSuperSkill = true;
    npc->currentState()->ReloadState(&clash);
    // Two seconds at normal speed. One push every 0.4 s gives 2 / 0.4 = 5, the lower bound below;
    // the upper bound is one push per step.
    Steps(120);
    RecordingSkill* skill = Skill(npc->ultimateMoveState.get());
    ASSERT_NE(skill, nullptr);
    EXPECT_GE(skill->pushes, 5);   // at least one push every 0.4 s
    EXPECT_LE(skill->pushes, 120);
}

TEST_F(UltimateMoves, TheOpponentsMoveOutsideTheFinalBossLevelLeavesTimeAndCamera) {
    npc->SetKI(100);
    npc->ChangeState(npc->ultimateMoveState.get());
    // This fixture doesn't meet the condition for the opponent's cinematic, so time and camera
    // stay as they were, while the cost, 100 - 50, and the strong-skill mark still apply.
    EXPECT_FALSE(Move(npc->ultimateMoveState.get()).startedCinematic());
    EXPECT_FLOAT_EQ(world.timeScale(), 1);
    EXPECT_FALSE(game::CameraFxHandle::I().showOnlyP2);
    EXPECT_FLOAT_EQ(npc->KI(), 50);
    EXPECT_TRUE(npc->isStrongSkill);
}

TEST_F(UltimateMoves, TheOpponentsCinematicIsDecidedAtItsStartAndUndoneAtLaunchAndExit) {
    // The tutorial also brings on the opponent's cinematic, which spares the test from setting up
    // the final boss level.
    game::TutorialScene::SetTutorial(true);
    npc->SetKI(100);
    npc->ChangeState(npc->ultimateMoveState.get());
    auto& move = Move(npc->ultimateMoveState.get());
    EXPECT_TRUE(move.startedCinematic());
    EXPECT_FLOAT_EQ(world.timeScale(), game::UltimateMoveStateBase::kOpponentSlowMotion);
    EXPECT_TRUE(game::CameraFxHandle::I().showOnlyP2);
    // The condition changing meanwhile does not change what the move undoes.
    game::TutorialScene::SetTutorial(false);
    while (move.launches() == 0) world.Step();
    EXPECT_FLOAT_EQ(world.timeScale(), 1);
    EXPECT_FALSE(game::CameraFxHandle::I().showOnlyP2);
    // Raised by hand so that the exit has something to clear; otherwise the check below would pass
    // without proving anything.
    game::CameraFxHandle::I().skipUseFightSpace = true;
    npc->ChangeState(npc->idleState.get());
    EXPECT_FALSE(game::CameraFxHandle::I().skipUseFightSpace);
}

TEST_F(UltimateMoves, TheOpponentsUltraHonoursTheLockTheRangeAndAMissingSkill) {
    // Well above the ultra's cost of 80, so the refusals that follow come from the condition under
    // test and not from a lack of KI.
    npc->SetKI(200);
    EXPECT_TRUE(npc->CanEnter(npc->ultraMoveState.get()));
    npc->LockUltraSkill = true;
    EXPECT_FALSE(npc->CanEnter(npc->ultraMoveState.get()));
    npc->LockUltraSkill = false;
    npc->currentPowerData().ultraMoveData.hasRanger = true;
    // A reach of 1 is shorter than the distance between the two fighters.
    npc->currentPowerData().ultraMoveData.ranger = 1;
    npc->ultraMoveState->LoadData();
    EXPECT_FALSE(npc->CanEnter(npc->ultraMoveState.get()));
    // The range condition is lifted again, so the empty prefab alone has to cause the last
    // refusal.
    npc->currentPowerData().ultraMoveData.hasRanger = false;
    npc->currentPowerData().ultraMoveData.projectile.prefab.clear();
    npc->ultraMoveState->LoadData();
    EXPECT_FALSE(npc->CanEnter(npc->ultraMoveState.get()));
}

TEST_F(UltimateMoves, DyingDuringOnesOwnMoveLeavesAStoppedGameStopped) {
    player->SetKI(100);
    player->ChangeState(player->ultimateMoveState.get());
    Steps(10);
    world.SetTimeScale(0);  // the revive popup stopped the game
    player->ChangeState(player->deadState.get());
    // Leaving the move normally sets the scale back to 1, which would restart a game that
    // something else has stopped. The camera is still restored.
    EXPECT_FLOAT_EQ(world.timeScale(), 0);
    EXPECT_FALSE(game::CameraFxHandle::I().showOnlyP1);
}
