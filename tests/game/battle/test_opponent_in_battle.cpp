// The opponent inside the real battle flow: its AI stands down on a revive
// and once the match is decided.
#include <gtest/gtest.h>

#include "game/fighters/AIControl.h"
#include "tests/game/battle/BattleFixture.h"

using namespace game;
using namespace battle_test;

TEST_F(Battle, OnARevivalTheOpponentDropsWhatItHadPendingAndStandsIdle) {
    InGameManager& battle = StartBattle();
    StepUntil([&] { return battle.isFighting; });
    auto* npc = dynamic_cast<NpcControl*>(battle.Npc.get());
    ASSERT_NE(npc, nullptr);
    battle.Player->SetHP(0);
    Steps(5);
    ASSERT_TRUE(battle.Player->isDead());
    // Whatever it was doing, it had a change of state on its way.
    npc->aiControl->currentTask = TaskIndex::WantToAtk;
    npc->aiControl->ExecuteState(npc->atkComboState[0].get(), 0.2f);
    battle.Reborn();
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    EXPECT_FALSE(npc->aiControl->isChangingState);
    EXPECT_EQ(npc->aiControl->currentTask, TaskIndex::None);
    Steps(20);
    EXPECT_NE(npc->stateID(), StateID::AtkComboStateID);
}

TEST_F(Battle, OnceTheMatchIsDecidedNoMeleeBlowLands) {
    InGameManager& battle = StartBattle();
    StepUntil([&] { return battle.isFighting; });
    battle.BattleEnd(true);
    const int hp = battle.Npc->HP();
    battle.Player->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
    ASSERT_NE(battle.Player->GetHitData(HitDataIndexName::ATK_COMBO_1), nullptr);
    battle.Player->hitOpponent(battle.Npc->transform().position());
    EXPECT_EQ(battle.Npc->HP(), hp);
}
