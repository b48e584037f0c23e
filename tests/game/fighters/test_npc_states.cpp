// The opponent's own states, on real fighters made from their templates.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "game/fighters/AIControl.h"
#include "game/fighters/npc/NPCBlockState.h"

using namespace fighters_test;
using game::StateID;
using game::TaskIndex;

namespace {

class NpcStates : public Match {
protected:
    game::PlayerControl* player = nullptr;
    game::NpcControl* npc = nullptr;
    game::AIControl* ai = nullptr;

    void SetUp() override {
        Match::SetUp();
        player = &MakePlayer();
        npc = &MakeNpc();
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
    Steps(165);
    EXPECT_EQ(npc->stateID(), StateID::BlockStateID);
    Steps(2);
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
}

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
    ai->ExecuteState(npc->winState.get(), 0.3f);
    npc->ResetForRevive();
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
    Steps(40);
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
}
