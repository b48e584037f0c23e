// The opponent's own states, on real fighters made from their templates.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "game/fighters/AIControl.h"
#include "game/fighters/npc/NPCAtkComboState.h"
#include "game/fighters/npc/NPCBlockState.h"
#include "game/fighters/npc/NPCMoveState.h"
#include "game/fighters/npc/NPCNormalMoveState.h"
#include "game/fighters/player/PlayerAtkComboState.h"

using namespace fighters_test;
using game::StateID;
using game::TaskIndex;

namespace {

// A real opponent's record and a hero's, from the shipped stats.
game::CharacterInfo Shipped(engine::World& world, const char* path) {
    // A record that fails to load marks the test as failed and yields a default one, so the null
    // handle is never dereferenced. The caller gets its own copy.
    auto record = world.Service<engine::Resources>().Load<game::CharacterInfo>(path);
    EXPECT_TRUE(record) << path;
    return record ? *record : game::CharacterInfo{};
}

// Puts one player against an opponent with two forms. Both forms use the same record, so a
// transformation changes the level without changing the stats, and level 1 is already the last
// form. The raw pointers are filled in by SetUp.
class NpcStates : public Match {
protected:
    game::PlayerControl* player = nullptr;
    game::NpcControl* npc = nullptr;
    game::AIControl* ai = nullptr;

    // The base SetUp comes first because the fighters are made in its world. Link needs both
    // fighters, and the AI pointer is checked here so that the tests can use it without asking
    // again.
    void SetUp() override {
        Match::SetUp();
        player = &MakePlayer({Shipped(world, "CharacterInfo/Hero/H00")});
        npc = &MakeNpc({Shipped(world, "CharacterInfo/AI_Enemy0_0"), Shipped(world, "CharacterInfo/AI_Enemy0_0")});
        Link(*player, *npc);
        ai = npc->aiControl;
        ASSERT_NE(ai, nullptr);
        Steps(60);  // both land
    }
};

}  // namespace

TEST_F(NpcStates, AGuardOrderedShorterThanWhatIsLeftKeepsTheLongerTime) {
    auto* block = dynamic_cast<game::NPCBlockState*>(npc->blockState.get());
    ASSERT_NE(block, nullptr);
    block->blockTime = 0;
    block->SetBlockTime(3.5f);
    npc->ChangeState(block);
    block->SetBlockTime(1.5f);
    EXPECT_FLOAT_EQ(block->blockTime, 3.5f);
    Steps(60);
    EXPECT_NEAR(block->blockTime, 2.5f, 1e-3f);
    block->SetBlockTime(1.0f);
    EXPECT_NEAR(block->blockTime, 2.5f, 1e-3f);
    block->SetBlockTime(2.75f);
    EXPECT_FLOAT_EQ(block->blockTime, 2.75f);
    // Re-entering does not reset it either; it ends the task once it runs out.
    npc->ChangeState(npc->idleState.get());
    npc->ChangeState(block);
    EXPECT_FLOAT_EQ(block->blockTime, 2.75f);
    ai->currentTask = TaskIndex::WantToAtk;
    // 2.75 s is 165 frames at 60 per second, so the guard is still up here. Two more frames take
    // it past zero, which leads to idle and clears the task set above.
    Steps(165);
    EXPECT_EQ(npc->stateID(), StateID::BlockStateID);
    Steps(2);
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
}

// The pending change is due after 0.3 s, which is 18 frames. Waiting 40 proves that it was dropped
// and not merely late.
TEST_F(NpcStates, AWinDropsTheChangeTheAIHadPending) {
    npc->ChangeState(npc->idleState.get());
    ai->ExecuteState(npc->blockState.get(), 0.3f);
    npc->OnWin();
    Steps(40);
    EXPECT_EQ(npc->currentState(), npc->winState.get());
    EXPECT_FALSE(ai->isChangingState);
}

TEST_F(NpcStates, ARevivedPlayerFindsTheOpponentIdleWithNothingPending) {
    npc->ChangeState(npc->blockState.get());
    ai->currentTask = TaskIndex::WantToCounter;
    // The pending target is the win state, so a change that survived the revival could not be
    // mistaken for the expected idle state.
    ai->ExecuteState(npc->winState.get(), 0.3f);
    npc->ResetForRevive();
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
    Steps(40);
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
}


// Two conditions must hold together for the opponent: enough KI, and the player's canBeDashAtk
// flag. Each is taken away in turn to show that the other alone does not open the dash.
TEST_F(NpcStates, TheTeleportNeedsAPlayerKnockedFlyingOrCharging) {
    npc->SetKI(npc->maxKI);
    EXPECT_FALSE(npc->CanEnter(npc->dashState.get()));  // full KI is not enough
    player->canBeDashAtk = true;
    EXPECT_TRUE(npc->CanEnter(npc->dashState.get()));
    npc->SetKI(0);
    EXPECT_FALSE(npc->CanEnter(npc->dashState.get()));
    // The player's own teleport needs only the KI.
    player->canBeDashAtk = false;
    player->SetKI(player->maxKI);
    // The opponent's flag is cleared explicitly, so the player's dash can be allowed for no reason
    // but its KI.
    npc->canBeDashAtk = false;
    EXPECT_TRUE(player->CanEnter(player->dashState.get()));
}

// Both fighters sit in their charge states for 120 frames, or 2 s, with the fight switched off.
// Only the opponent's KI rises, and neither time nor a released button ends its charge.
TEST_F(NpcStates, TheOpponentChargesDuringThePreFightSequenceAndThePlayerDoesNot) {
    game::InGameManager::I().isFighting = false;
    npc->SetKI(0);
    player->SetKI(0);
    npc->ChangeState(npc->chargeEnergyState.get());
    player->ChangeState(player->chargeEnergyState.get());
    Steps(120);
    EXPECT_GT(npc->KI(), 30);
    EXPECT_FLOAT_EQ(player->KI(), 0);
    EXPECT_EQ(npc->stateID(), StateID::ChargeEnergyStateID);  // only the battle ends it
}

TEST_F(NpcStates, ATransformationStartsWhenTheChargeIsEnteredAtFullKIBelowTheLastForm) {
    npc->SetKI(npc->maxKI + 2);  // at or above the maximum counts as full
    npc->ChangeState(npc->chargeEnergyState.get());
    // No frame has run since the state change, so the transformation and its price of 50 KI belong
    // to entering the charge. The 2 KI above the maximum are kept, not cut off first.
    EXPECT_EQ(npc->currentPowerLevel, 1);
    EXPECT_NEAR(npc->KI(), npc->maxKI + 2 - 50, 1e-3f);
}

TEST_F(NpcStates, AHitMakesTheOpponentForgetItsTaskAndWaitInIdle) {
    game::InGameManager::I().isFighting = true;
    npc->ChangeState(npc->idleState.get());
    npc->SetKI(50);
    ai->SetRandomSource([](int, int) { return 99; });  // no new task is taken afterwards
    ai->currentTask = TaskIndex::WantToAtk;
    ai->ExecuteState(npc->atkComboState[0].get(), 0.5f);  // the action delay
    // The attack is due 30 frames after it was ordered, and the blow lands at frame 10. The stun
    // checks reach frame 30 and the loop below goes on to frame 60, so a surviving order would
    // show.
    Steps(10);
    game::HitData blow;
    blow.index = game::HitDataIndexName::ATK_COMBO_1;
    blow.dame = 10;
    blow.stunTime = 0.3f;
    blow.hitDirection = game::HitDirection::Horizontal;
    npc->OnGetHit(blow, npc->transform().position());
    EXPECT_EQ(npc->stateID(), StateID::HitNormalStateID);
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
    EXPECT_FALSE(ai->isChangingState);
    // 16 frames are about 0.27 s, still inside the stun. Four more make 0.33 s and take it past
    // the end.
    Steps(16);  // stunned for 0.3 s
    EXPECT_EQ(npc->stateID(), StateID::HitNormalStateID);
    Steps(4);
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    // Past the moment the cancelled attack was due, and well after it.
    for (int i = 0; i < 30; ++i) {
        world.Step();
        ASSERT_NE(npc->stateID(), StateID::AtkComboStateID) << i;
    }
}

// A hard blow has its own state and can arrive again while that state is running. The second pass
// checks that re-entering it also clears the task and the pending change.
TEST_F(NpcStates, AHardBlowAlsoMakesTheOpponentForgetItsTaskAndWaitInIdle) {
    game::InGameManager::I().isFighting = true;
    npc->ChangeState(npc->idleState.get());
    npc->SetKI(50);
    ai->SetRandomSource([](int, int) { return 99; });  // no new task is taken afterwards
    game::HitData blow;
    blow.index = game::HitDataIndexName::ATK_COMBO_4;
    blow.hitType = game::HitType::Hard;
    blow.dame = 10;
    blow.stunTime = 0.3f;
    // The first blow knocks it flying, the second ("again") comes while it flies:
    // each drops the change the AI had pending.
    for (int blowCount = 1; blowCount <= 2; ++blowCount) {
        ai->currentTask = TaskIndex::WantToAtk;
        ai->ExecuteState(npc->atkComboState[0].get(), 0.5f);
        Steps(5);
        npc->OnGetHit(blow, npc->transform().position());
        EXPECT_EQ(npc->stateID(), StateID::HitHardStateID) << blowCount;
        EXPECT_TRUE(npc->canBeDashAtk) << blowCount;
        EXPECT_EQ(ai->currentTask, TaskIndex::None) << blowCount;
        EXPECT_FALSE(ai->isChangingState) << blowCount;
    }
    Steps(20);  // stunned for 0.3 s from the second blow
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    // The flag that lets the player follow up with a teleport lasts no longer than the hit state,
    // so it must be gone once the opponent is idle.
    EXPECT_FALSE(npc->canBeDashAtk);
    for (int i = 0; i < 40; ++i) {
        world.Step();
        ASSERT_NE(npc->stateID(), StateID::AtkComboStateID) << i;
    }
}

// The KI held before the gain decides, not the result: max - 1 becomes max + 4, while max stays as
// it is. The value is read after leaving the step.
TEST_F(NpcStates, ALandedComboStepGivesKIBelowTheOpponentsOwnMaximum) {
    auto* step = dynamic_cast<game::NPCAtkComboState*>(npc->atkComboState[1].get());
    ASSERT_NE(step, nullptr);
    const float max = npc->currentPowerData().getMaxKI_NPC();
    for (float before : {max - 1, max}) {
        npc->SetKI(before);
        npc->ChangeState(step);
        const game::AtkReloadParam landed(true, false);
        step->ReloadState(&landed);
        npc->ChangeState(npc->idleState.get());
        EXPECT_FLOAT_EQ(npc->KI(), before < max ? before + 5 : before);
    }
}

TEST_F(NpcStates, TheAIThinksOnceAComboStepIsPastItsChangeTime) {
    game::InGameManager::I().isFighting = true;
    auto* step = dynamic_cast<game::NPCAtkComboState*>(npc->atkComboState[0].get());
    ASSERT_NE(step, nullptr);
    npc->transform().SetPosition({player->transform().position().x + 60, 26, 0});  // nothing to hit
    ai->SetRandomSource([](int, int) { return 0; });  // every test passes: a missed step is dropped
    ai->currentTask = TaskIndex::WantToAtk;
    npc->ChangeState(step);
    // The cast rounds down to whole frames. One frame fewer stays before the change time, and the
    // two steps that follow take it past.
    const int frames = static_cast<int>(step->stateData.changeTime * 60);
    Steps(frames - 1);
    EXPECT_FALSE(step->isAiThinking);
    EXPECT_EQ(npc->stateID(), StateID::AtkComboStateID);
    Steps(2);
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
}

TEST_F(NpcStates, TheRepeatedKISkillUsesTheOtherHandWithoutLeaving) {
    auto* skill = dynamic_cast<game::NPCNormalMoveState*>(npc->normalMoveState.get());
    ASSERT_NE(skill, nullptr);
    npc->SetKI(100);
    npc->ChangeState(skill);
    EXPECT_FLOAT_EQ(npc->KI(), 100 - skill->stateData.kiCost);
    const bool hand = skill->isLeftHand;
    // The particle must have appeared before the reset. Otherwise the cleared flags checked below
    // would prove nothing.
    Steps(15);
    ASSERT_TRUE(skill->isSpawnParticle);
    // Repeating the skill pays its cost a second time, switches hands and clears both spawn flags,
    // all within the same state.
    skill->ResetMove();
    EXPECT_NE(skill->isLeftHand, hand);
    EXPECT_FLOAT_EQ(npc->KI(), 100 - 2 * skill->stateData.kiCost);
    EXPECT_FALSE(skill->isSpawnParticle);
    EXPECT_FALSE(skill->isSpawnProjectile);
    EXPECT_EQ(npc->currentState(), skill);
}

// The player is moved from one side to the other while the walk runs. Direction and facing must
// therefore be refreshed during the state, not fixed when it is entered.
TEST_F(NpcStates, TheWalkFollowsTheAIsDirectionAndFacesIt) {
    auto* walk = dynamic_cast<game::NPCMoveState*>(npc->moveState.get());
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->moveSpeed.x, npc->currentPowerData().getMoveSpeed_X_NPC());
    ai->SetRandomSource([](int, int) { return 0; });  // never jumps
    ai->currentTask = TaskIndex::WantToAtk;
    player->transform().SetPosition({250, 26, 0});
    npc->transform().SetPosition({0, 26, 0});
    npc->ChangeState(walk);
    Steps(30);
    EXPECT_FLOAT_EQ(walk->moveDirection.x, 1);
    EXPECT_GT(npc->transform().position().x, 20);
    EXPECT_FALSE(npc->Flip());
    player->transform().SetPosition({-250, 26, 0});
    Steps(30);
    EXPECT_FLOAT_EQ(walk->moveDirection.x, -1);
    EXPECT_TRUE(npc->Flip());
}

TEST_F(NpcStates, TheOpponentsWinTellsTheGameThePlayerLost) {
    // The value starts as true so that the change to false is visible. The 77 is a marker that
    // shows the HP stored in the game is left alone.
    game.isWin = true;
    game.currentHP = 77;
    npc->OnWin();
    EXPECT_FALSE(game.isWin);
    EXPECT_EQ(game.currentHP, 77);
}
