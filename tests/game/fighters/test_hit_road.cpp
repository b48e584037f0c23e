/*
 * Sends blows from one fighter to another and checks the whole exchange: health lost on both
 * sides, the state each ends in and the messages their states receive. A table covers pairings of
 * attacker state, target state and kind of blow, and single tests cover countering, missing
 * records, death and camera shake. Both fighters start at 100 health and are linked as each
 * other's opponent, and each test forces a state on the target before the blow, since that state
 * decides the reaction.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/battle/CameraFxHandle.h"
#include "tests/game/fighters/FighterTestKit.h"

using namespace game;
using namespace fighters_test;

namespace {

// The case table is built before any fighter exists, so it names states by these values and SlotOf
// turns them into a fighter's own state objects at run time.
enum class Slot { Idle, Block, Counter, Combo, Super, HitNormal };

BasicState* SlotOf(TestFighter& f, Slot s) {
    switch (s) {
        case Slot::Idle: return f.idleState.get();
        case Slot::Block: return f.blockState.get();
        case Slot::Counter: return f.counterState.get();
        case Slot::Combo: return f.atkComboState[0].get();
        case Slot::Super: return f.superMoveState.get();
        case Slot::HitNormal: return f.hitNormalState.get();
    }
    return nullptr;
}

// Health changes are measured from 100, with losses negative. The message lists must match exactly
// and in order, and they belong to the state that was current before the blow, not the one after
// it.
struct RoadCase {
    const char* name;
    Slot attackerState;
    Slot targetState;
    bool targetCounterOpen;
    HitDataIndexName hit;
    int targetHpChange;
    int attackerHpChange;
    StateID targetAfter;
    StateID attackerAfter;
    std::vector<std::string> attackerMessages;
    std::vector<std::string> targetMessages;
};

class HitRoad : public ::testing::TestWithParam<RoadCase> {
protected:
    engine::World world;
    TestFighter& attacker = MakeTestFighter(world, "attacker", 0);
    TestFighter& target = MakeTestFighter(world, "target", 30);

    void SetUp() override {
        attacker._oppenent = engine::Ref<BaseCharacter>(&target);
        target._oppenent = engine::Ref<BaseCharacter>(&attacker);
    }
};

// Unblocked, ATK_COMBO_1 costs 10, SUPER_ATK_1 20 and DASH_ATK 12; a guard cuts the first two to 1
// and 2, and a counter costs the attacker 7. In the messages, atk 1 0 goes with a blow reported as
// landed and atk 0 1 with a blocked one, while again reaches a state that stays current through
// the exchange. An idle attacker hears of a block but not of a landed blow.
const std::vector<RoadCase> kRoadCases = {
    {"combo step lands on a standing target", Slot::Combo, Slot::Idle, false, HitDataIndexName::ATK_COMBO_1, -10, 0,
     StateID::HitNormalStateID, StateID::AtkComboStateID, {"atk 1 0"}, {}},
    {"combo step blocked: a tenth, the block reacts", Slot::Combo, Slot::Block, false,
     HitDataIndexName::ATK_COMBO_1, -1, 0, StateID::BlockStateID, StateID::AtkComboStateID, {"atk 0 1"}, {"again"}},
    {"a block-breaking hard blow is not reported blocked, but the guard still softens it", Slot::Combo, Slot::Block,
     false, HitDataIndexName::SUPER_ATK_1, -2, 0, StateID::BlockStateID, StateID::AtkComboStateID, {"atk 1 0"},
     {"again"}},
    {"a broken blow ignores the block (the attacker still hears it was blocked)", Slot::Idle, Slot::Block, false,
     HitDataIndexName::DASH_ATK, -12, 0, StateID::HitNormalStateID, StateID::IdleStateID, {"atk 0 1"}, {}},
    {"a super move does nothing to a target in a combo step", Slot::Super, Slot::Combo, false,
     HitDataIndexName::SUPER_ATK_1, 0, 0, StateID::AtkComboStateID, StateID::SuperMoveStateID, {}, {}},
    {"an open counter answers: the attacker takes the counter", Slot::Combo, Slot::Counter, true,
     HitDataIndexName::ATK_COMBO_1, 0, -7, StateID::CounterStateID, StateID::HitNormalStateID, {}, {"again"}},
    {"a closed counter window is an ordinary hit", Slot::Combo, Slot::Counter, false, HitDataIndexName::ATK_COMBO_1,
     -10, 0, StateID::HitNormalStateID, StateID::AtkComboStateID, {"atk 1 0"}, {}},
    {"a blow that cannot be countered goes through the counter", Slot::Idle, Slot::Counter, true,
     HitDataIndexName::DASH_ATK, -12, 0, StateID::HitNormalStateID, StateID::IdleStateID, {}, {}},
    {"a hard blow goes to the hard-hit state", Slot::Idle, Slot::Idle, false, HitDataIndexName::SUPER_ATK_1, -20, 0,
     StateID::HitHardStateID, StateID::IdleStateID, {}, {}},
    {"the push blow of the super move tells the super move", Slot::Super, Slot::Idle, false,
     HitDataIndexName::SUPER_ATK_PUSH, -15, 0, StateID::HitHardStateID, StateID::SuperMoveStateID, {"again"}, {}},
    {"a target already reeling restarts its reaction", Slot::Combo, Slot::HitNormal, false,
     HitDataIndexName::ATK_COMBO_1, -10, 0, StateID::HitNormalStateID, StateID::AtkComboStateID, {"atk 1 0"},
     {"again"}},
};

}  // namespace

TEST_P(HitRoad, FromTheAttackersBlowToTheTargetsReaction) {
    const RoadCase& c = GetParam();
    attacker.ForceState(SlotOf(attacker, c.attackerState));
    target.ForceState(SlotOf(target, c.targetState));
    target.canCounterAtk = c.targetCounterOpen;
    attacker.SetHitDataIndex(c.hit);
    // Both states are saved first because the blow can change them; a target struck while idle is
    // in HitNormal afterwards, and reading its current state would check the wrong message list.
    BasicState* attackerBefore = attacker.currentState();
    BasicState* targetBefore = target.currentState();

    // The reaction and any counter reply happen inside this one call, so the world is not stepped
    // before the checks.
    attacker.hitOpponent({15, 0, 0});

    EXPECT_EQ(target.HP() - 100, c.targetHpChange);
    EXPECT_EQ(attacker.HP() - 100, c.attackerHpChange);
    EXPECT_EQ(target.stateID(), c.targetAfter);
    EXPECT_EQ(attacker.stateID(), c.attackerAfter);
    EXPECT_EQ(attacker.State(attackerBefore).messages, c.attackerMessages);
    EXPECT_EQ(target.State(targetBefore).messages, c.targetMessages);
}

INSTANTIATE_TEST_SUITE_P(Cases, HitRoad, ::testing::ValuesIn(kRoadCases),
                         [](const ::testing::TestParamInfo<RoadCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p != 0; ++p) {
                                 // Test names must be unique and may hold no spaces or
                                 // punctuation, so two rows that differ only in those would clash.
                                 // The cast is needed because isalnum is undefined for negative
                                 // char values.
                                 if (std::isalnum(static_cast<unsigned char>(*p)) != 0) name += *p;
                             }
                             return name;
                         });

TEST_F(HitRoad, TwoCounteringFightersDoNotAnswerEachOtherForever) {
    // Both stand in an open counter: the attacker's counter-able blow is countered,
    // and the reply (itself counter-able) lands on the attacker as a plain blow.
    attacker.ForceState(attacker.counterState.get());
    target.ForceState(target.counterState.get());
    // With both windows open, an answer to each answer would never end. Instead the target pays
    // nothing and the attacker pays for one reply: 100 - 7 = 93.
    attacker.canCounterAtk = true;
    target.canCounterAtk = true;
    attacker.SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
    attacker.hitOpponent({15, 0, 0});
    EXPECT_EQ(target.HP(), 100);
    EXPECT_EQ(attacker.HP(), 93);
    EXPECT_EQ(attacker.stateID(), StateID::HitNormalStateID);
}

TEST_F(HitRoad, AMissingHitRecordIsSkippedWithOneLogLine) {
    attacker.ForceState(attacker.atkComboState[0].get());
    target.ForceState(target.idleState.get());
    attacker.SetHitDataIndex(HitDataIndexName::ULTRA_MOVE);
    engine::LogCapture capture;
    attacker.hitOpponent({15, 0, 0});
    EXPECT_EQ(target.HP(), 100);
    EXPECT_EQ(capture.Count("ULTRA_MOVE"), 1);
    EXPECT_TRUE(attacker.State(attacker.currentState()).messages.empty());
}

TEST_F(HitRoad, ABeatenFighterDealsNoMoreBlows) {
    attacker.ForceState(attacker.atkComboState[0].get());
    target.ForceState(target.idleState.get());
    attacker.SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
    attacker.SetRawHP(0);
    attacker.hitOpponent({15, 0, 0});
    EXPECT_EQ(target.HP(), 100);
    // An empty damage list shows that no damage was recorded at all, which unchanged health alone
    // would not prove.
    EXPECT_TRUE(target.damage.empty());
}

TEST_F(HitRoad, ABlowWithADirectionShakesTheCameraOnce) {
    auto& camera = world.CreateObject("camera").AddComponent<CameraFxHandle>();
    target.ForceState(target.idleState.get());
    target.OnGetHit(MakeHit(HitDataIndexName::ATK_COMBO_1, HitType::Normal, 5, false, false), {});
    EXPECT_EQ(camera.shortShakes, 1);
    target.OnGetHit(MakeHit(HitDataIndexName::ATK_COMBO_1, HitType::Normal, 5, false, false, HitDirection::None), {});
    EXPECT_EQ(camera.shortShakes, 1);
}

TEST_F(HitRoad, ALethalBlowKillsOnceAndTheHitReactionIsRefused) {
    target.ForceState(target.idleState.get());
    target.SetRawHP(5);
    target.OnGetHit(MakeHit(HitDataIndexName::ATK_COMBO_1, HitType::Normal, 10, false, false), {});
    EXPECT_TRUE(target.isDead());
    EXPECT_TRUE(target.isIEDead);
    EXPECT_EQ(target.HP(), -5);  // never clamped
    EXPECT_EQ(target.stateID(), StateID::IdleStateID);
    // Later blows still take health from a beaten fighter, -5 - 10 = -15, but start no hit
    // reaction.
    target.OnGetHit(MakeHit(HitDataIndexName::ATK_COMBO_1, HitType::Normal, 10, false, false), {});
    EXPECT_EQ(target.HP(), -15);
    EXPECT_EQ(target.stateID(), StateID::IdleStateID);
}
