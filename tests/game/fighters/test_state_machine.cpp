/*
 * Checks how a fighter changes state: which calls the old and new state receive and in what order,
 * when a change is refused, and how a player's change raises alert flags on the opponent's AI. The
 * first tests drive a single TestFighter; the later ones use Pair, which links a player and an npc
 * and gives the npc an AIControl. Time passes when a test calls Step, so delays are measured in
 * steps.
 */
#include <gtest/gtest.h>

#include "game/fighters/AIControl.h"
#include "game/fighters/NpcControl.h"
#include "game/fighters/PlayerControl.h"
#include "tests/game/fighters/FighterTestKit.h"

using namespace game;
using namespace fighters_test;

TEST(StateMachine, AChangeExitsTheOldStateBeforeEnteringTheNewOne) {
    engine::World world;
    TestFighter& f = MakeTestFighter(world, "f", 0);
    f.ChangeState(f.idleState.get());
    f.ChangeState(f.moveState.get());
    f.ChangeState(f.blockState.get());
    // Leaving the initial null state writes nothing, so the list opens with "enter idle"; block is
    // still running, so it has no exit entry.
    const std::vector<std::string> expected = {"enter idle", "exit idle", "enter move", "exit move", "enter block"};
    EXPECT_EQ(f.log, expected);
    EXPECT_EQ(f.stateID(), StateID::BlockStateID);
}

TEST(StateMachine, AFighterStartsInTheNullStateAndAnEmptySlotChangesNothing) {
    engine::World world;
    TestFighter& f = MakeTestFighter(world, "f", 0);
    EXPECT_EQ(f.stateID(), StateID::NullStateID);
    f.ChangeState(f.idleState.get());
    f.ChangeState(f.ultraMoveState.get());  // not built for this fighter
    EXPECT_EQ(f.stateID(), StateID::IdleStateID);
    EXPECT_FALSE(f.CanEnter(f.ultraMoveState.get()));
}

TEST(StateMachine, ChangesAreRefusedOnceDead) {
    engine::World world;
    TestFighter& f = MakeTestFighter(world, "f", 10);
    f.ChangeState(f.idleState.get());
    f.SetHP(0);
    ASSERT_TRUE(f.isDead());
    // Emptying the log leaves the refused change alone to be judged: neither "exit idle" nor
    // "enter move" may appear.
    f.log.clear();
    f.ChangeState(f.moveState.get());
    EXPECT_EQ(f.stateID(), StateID::IdleStateID);
    EXPECT_TRUE(f.log.empty());
}

TEST(StateMachine, AStateWithoutAMessageObjectTakesItAsAgain) {
    engine::World world;
    TestFighter& f = MakeTestFighter(world, "f", 10);
    f.ChangeState(f.hitNormalState.get());
    f.currentState()->ReloadState(nullptr);
    EXPECT_EQ(f.State(f.hitNormalState.get()).messages, std::vector<std::string>{"again"});
}

namespace {

// The player's fighter with its AI alert observed.
class ObservedPlayer final : public PlayerControl {
public:
    std::vector<StateID> alerts;
    // Collects what the opponent sends here instead of passing it on, so an empty list proves that
    // the npc's changes told the player nothing.
    void AlertAI(StateID id) override { alerts.push_back(id); }
};

struct Pair {
    engine::World world;
    ObservedPlayer* player = nullptr;
    NpcControl* npc = nullptr;
    AIControl* ai = nullptr;
    std::vector<std::string> log;

    Pair() {
        player = &world.CreateObject("player").AddComponent<ObservedPlayer>();
        engine::GameObject& npcObject = world.CreateObject("npc");
        npc = &npcObject.AddComponent<NpcControl>();
        ai = &npcObject.AddComponent<AIControl>();
        // The link is needed both ways: the npc reaches its AI through aiControl, and the AI
        // changes the npc's state through _parent.
        npc->aiControl = ai;
        ai->_parent = npc;
        player->_oppenent = engine::Ref<BaseCharacter>(npc);
        npc->_oppenent = engine::Ref<BaseCharacter>(player);
        for (BaseCharacter* f : {static_cast<BaseCharacter*>(player), static_cast<BaseCharacter*>(npc)}) {
            f->idleState = std::make_unique<RecordingState>(StateID::IdleStateID, "idle", log);
            f->atkComboState[0] = std::make_unique<RecordingState>(StateID::AtkComboStateID, "combo", log);
            f->counterState = std::make_unique<RecordingState>(StateID::CounterStateID, "counter", log);
            f->blockState = std::make_unique<RecordingState>(StateID::BlockStateID, "block", log);
        }
    }
};

}  // namespace

TEST(StateMachine, OnlyThePlayersChangesAlertTheOpponent) {
    Pair p;
    p.player->ChangeState(p.player->atkComboState[0].get());
    EXPECT_TRUE(p.ai->alertAtkCombo);
    p.player->ChangeState(p.player->counterState.get());
    EXPECT_TRUE(p.ai->alertCounter);
    p.player->ChangeState(p.player->blockState.get());  // not an alert the AI keeps
    EXPECT_FALSE(p.ai->alertNormalMove);
    EXPECT_FALSE(p.ai->alertAtkStrong);

    p.npc->ChangeState(p.npc->atkComboState[0].get());
    p.npc->ChangeState(p.npc->idleState.get());
    // The same combo that raised a flag when the player made it must go unreported when the npc
    // makes it.
    EXPECT_TRUE(p.player->alerts.empty());
}

TEST(StateMachine, AnAlertLivesUntilTheEndOfTheOpponentsStep) {
    Pair p;
    p.world.Step();  // first steps done
    p.npc->ChangeState(p.npc->idleState.get());
    p.player->ChangeState(p.player->atkComboState[0].get());
    EXPECT_TRUE(p.ai->alertAtkCombo);
    // A single step is enough to lower the flag, so the AI has just this step in which to react.
    p.world.Step();
    EXPECT_FALSE(p.ai->alertAtkCombo);
}

TEST(StateMachine, TheAIsDelayedChangeWaitsAndCanBeCancelled) {
    Pair p;
    p.npc->ChangeState(p.npc->idleState.get());
    p.ai->ExecuteState(p.npc->blockState.get(), 0.5f);
    EXPECT_TRUE(p.ai->isChangingState);
    // At 60 steps a second the 0.5 s delay is about 30 steps: after 20 the npc still idles, after
    // 40 it blocks.
    for (int i = 0; i < 20; ++i) p.world.Step();
    EXPECT_EQ(p.npc->stateID(), StateID::IdleStateID);
    for (int i = 0; i < 20; ++i) p.world.Step();
    EXPECT_EQ(p.npc->stateID(), StateID::BlockStateID);
    EXPECT_FALSE(p.ai->isChangingState);

    p.ai->ExecuteState(p.npc->counterState.get(), 0.2f);
    p.ai->ForceStopTask();
    // The cancelled delay of 0.2 s would have run out after about 12 steps, so 30 steps would
    // reveal a counter that was still pending. Block is what the first half left.
    for (int i = 0; i < 30; ++i) p.world.Step();
    EXPECT_EQ(p.npc->stateID(), StateID::BlockStateID);
    EXPECT_FALSE(p.ai->isChangingState);
}
