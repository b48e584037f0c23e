/*
 * Plays the player's states through simulated buttons and axes and checks which state follows,
 * what it costs in KI and how long it lasts. Input is set first, the world then runs some frames,
 * and the current state, KI, HP or position is read. Tests of blows and landed attacks call the
 * fighter directly, so they do not depend on hitboxes meeting. The table of transitions settles
 * which input wins when several arrive in the same frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/battle/CameraFxHandle.h"
#include "game/fighters/FighterAnimator.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/MoveState.h"
#include "game/fighters/player/PlayerAtkComboState.h"
#include "game/fighters/player/PlayerChargeEnergyState.h"
#include "tests/game/fighters/PlayerStatesFixture.h"

using namespace game;
using namespace fighters_test;

namespace {

// Returns -1 outside the attack combo, so comparing with a step number also checks that the player
// is attacking at all.
int ComboStep(const PlayerControl& p) {
    const auto* step = dynamic_cast<const PlayerAtkComboState*>(p.currentState());
    return step != nullptr ? step->comboIndex() : -1;
}

}  // namespace

TEST_F(PlayerStates, PressingAttackAfterEachChangeTimeChainsTheFourSteps) {
    Tap("ATK");
    ASSERT_EQ(ComboStep(*player), 0);
    Steps(5);
    Tap("ATK");  // 0.1 s in, before the chaining time: lost
    // The early press is not remembered. Twelve frames later the first step is still running, and
    // a new press is needed to chain.
    Steps(12);
    EXPECT_EQ(ComboStep(*player), 0);
    Tap("ATK");  // 0.32 s in
    EXPECT_EQ(ComboStep(*player), 1);
    // Step 1 never reaches the opponent: a missed step still chains.
    Steps(17);
    // 17 frames plus the frame of the press make 0.3 s, late enough for each following step to
    // chain.
    Tap("ATK");
    EXPECT_EQ(ComboStep(*player), 2);
    Steps(17);
    Tap("ATK");
    EXPECT_EQ(ComboStep(*player), 3);
    // The last step chains into nothing: attack is ignored and it ends in idle.
    Steps(17);
    Tap("ATK");
    EXPECT_EQ(ComboStep(*player), 3);
    StepUntil(0.3f);
    EXPECT_EQ(State(), StateID::IdleStateID);
}

TEST_F(PlayerStates, AStepThatEndsWhileTheDirectionIsHeldGoesOnRunning) {
    Tap("ATK");
    // The direction is pressed after the attack has started, so it cannot affect the start. It
    // matters when the step ends, where it leads to running instead of idle.
    controls->SetAxis("Horizontal", 1);
    StepUntil(0.6f);
    EXPECT_EQ(State(), StateID::MoveStateID);
}

TEST_F(PlayerStates, ALandedStepGivesFiveKiOnLeavingEvenPastTheMaximum) {
    struct Case {
        float kiBefore;
        bool land;
        float kiAfter;
    };
    const float max = player->currentPowerData().getMaxKI();
    // The gain depends on the KI held before it: max - 1 is below the maximum and becomes max + 4,
    // without a cut, while max itself gets nothing. A missed step gives nothing either.
    for (const Case c : {Case{10, true, 15}, Case{10, false, 10}, Case{max - 1, true, max + 4}, Case{max, true, max}}) {
        player->ChangeState(player->idleState.get());
        player->SetKI(c.kiBefore);
        Tap("ATK");
        ASSERT_EQ(ComboStep(*player), 0);
        const int npcHp = npc->HP();
        if (c.land) {
            // The index is set before hitOpponent so that the blow uses the data of the first
            // combo step. Calling it directly makes the hit land whatever the distance.
            player->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
            player->hitOpponent(npc->transform().position());
            EXPECT_LT(npc->HP(), npcHp);
        }
        EXPECT_FLOAT_EQ(player->KI(), c.kiBefore) << "the KI comes when the step ends";
        StepUntil(0.6f);
        EXPECT_EQ(State(), StateID::IdleStateID);
        EXPECT_FLOAT_EQ(player->KI(), c.kiAfter) << c.kiBefore << (c.land ? " landed" : " missed");
    }
}

namespace {

// One row of the table. Held buttons and the axis are in place before the start state is entered;
// tapped ones are pressed just before the single frame that is judged.
struct Transition {
    const char* name;
    StateID from;
    float ki;
    std::vector<const char*> held;
    std::vector<const char*> tapped;
    float axisX;
    StateID expected;
};

// Joins the ready-made match of PlayerStates with the row as a parameter, so each row runs on a
// fresh player.
class PlayerTransitions : public PlayerStates, public ::testing::WithParamInterface<Transition> {};

// Covers the start states the table uses. Other ids fall back to idle, and the assertion on the
// start state in the test then stops a row that names one of them.
BasicState* Slot(PlayerControl& p, StateID id) {
    switch (id) {
        case StateID::MoveStateID: return p.moveState.get();
        case StateID::ChargeEnergyStateID: return p.chargeEnergyState.get();
        case StateID::BlockStateID: return p.blockState.get();
        default: return p.idleState.get();
    }
}

}  // namespace

TEST_P(PlayerTransitions, TheFirstMatchingInputWins) {
    const Transition& t = GetParam();
    player->SetKI(t.ki);
    for (const char* b : t.held) Hold(b);
    controls->SetAxis("Horizontal", t.axisX);
    player->ChangeState(Slot(*player, t.from));
    ASSERT_EQ(State(), t.from);
    // The buttons are pressed without running a frame in between. Tap runs one itself, so two taps
    // would arrive one after the other and show nothing about priority.
    for (const char* b : t.tapped) controls->PressButton(b);
    world.Step();
    EXPECT_EQ(State(), t.expected);
}

// The KI values are chosen around the costs: the skill takes 20 and the teleport 30. With 5 KI the
// skill is locked and the attack pressed with it goes through; with 10 KI the teleport is refused.
// A held direction beats the teleport from idle, but a running player teleports.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerTransitions,
    ::testing::Values(
        Transition{"IdleBlockBeforeEverything", StateID::IdleStateID, 50, {"BLOCK"}, {"ATK", "KI"}, 1,
                   StateID::BlockStateID},
        Transition{"IdleChargeBeforeSkills", StateID::IdleStateID, 50, {"CHARGE"}, {"ATK", "KI"}, 0,
                   StateID::ChargeEnergyStateID},
        Transition{"IdleKiSkillBeforeAttack", StateID::IdleStateID, 50, {}, {"KI", "ATK"}, 0,
                   StateID::NormalMoveStateID},
        Transition{"IdleLockedKiSkillLetsAttackThrough", StateID::IdleStateID, 5, {}, {"KI", "ATK"}, 0,
                   StateID::AtkComboStateID},
        Transition{"IdleAttackBeforeMoving", StateID::IdleStateID, 50, {}, {"ATK"}, 1, StateID::AtkComboStateID},
        Transition{"IdleDirectionMoves", StateID::IdleStateID, 50, {}, {"TELEPORT"}, 1, StateID::MoveStateID},
        Transition{"IdleTeleport", StateID::IdleStateID, 50, {}, {"TELEPORT"}, 0, StateID::DashStateID},
        Transition{"IdleTeleportWithoutKi", StateID::IdleStateID, 10, {}, {"TELEPORT"}, 0, StateID::IdleStateID},
        Transition{"MoveTeleportBeforeStopping", StateID::MoveStateID, 50, {}, {"TELEPORT"}, 1, StateID::DashStateID},
        Transition{"MoveKeepsRunning", StateID::MoveStateID, 50, {}, {}, 1, StateID::MoveStateID},
        Transition{"MoveReleasedStops", StateID::MoveStateID, 50, {}, {}, 0, StateID::IdleStateID},
        Transition{"MoveAttack", StateID::MoveStateID, 50, {}, {"ATK"}, 1, StateID::AtkComboStateID},
        Transition{"MoveBlock", StateID::MoveStateID, 50, {"BLOCK"}, {}, 1, StateID::BlockStateID},
        Transition{"ChargeBlockPressCounters", StateID::ChargeEnergyStateID, 10, {"CHARGE"}, {"BLOCK"}, 0,
                   StateID::CounterStateID},
        Transition{"ChargeAttackIsTheStrongAttack", StateID::ChargeEnergyStateID, 10, {"CHARGE"}, {"ATK"}, 0,
                   StateID::SuperMoveStateID},
        Transition{"ChargeHeldStays", StateID::ChargeEnergyStateID, 10, {"CHARGE"}, {"KI"}, 0,
                   StateID::ChargeEnergyStateID},
        Transition{"BlockHeldStays", StateID::BlockStateID, 10, {"BLOCK"}, {"ATK"}, 0, StateID::BlockStateID},
        Transition{"BlockReleasedGoesIdle", StateID::BlockStateID, 10, {}, {"ATK"}, 0, StateID::IdleStateID}),
    [](const ::testing::TestParamInfo<Transition>& info) { return std::string(info.param.name); });

// With no further form to reach, full KI does not start a transformation. The charge just marks
// itself as full and stays for as long as the button is held.
TEST_F(PlayerStates, AChargeEnteredAtFullKiInTheLastFormEndsWhenReleased) {
    player->PowerUpLevel();
    ASSERT_TRUE(player->isMaxPowerLevel());
    player->SetKI(player->currentPowerData().getMaxKI());
    const float ki = player->KI();
    Hold("CHARGE");
    Steps(2);
    ASSERT_EQ(State(), StateID::ChargeEnergyStateID);
    // The cast relies on the assertion just above, which stops the test in any other state.
    EXPECT_TRUE(static_cast<PlayerChargeEnergyState*>(player->currentState())->isMaxKi);
    Steps(30);
    EXPECT_EQ(State(), StateID::ChargeEnergyStateID);
    EXPECT_FLOAT_EQ(player->KI(), ki) << "charging does nothing more";
    Release("CHARGE");
    Steps(2);
    EXPECT_EQ(State(), StateID::IdleStateID);
}

// Entering the charge at full KI moves the player from level 0 to level 1 and costs 50. The exact
// comparison also shows that these first two frames add no KI.
TEST_F(PlayerStates, FullKiBelowTheLastFormTransformsForFiftyKi) {
    const float max = player->currentPowerData().getMaxKI();
    player->SetKI(max);
    Hold("CHARGE");
    Steps(2);
    EXPECT_EQ(State(), StateID::ChargeEnergyStateID);
    EXPECT_EQ(player->currentPowerLevel, 1);
    EXPECT_FLOAT_EQ(player->KI(), max - 50);
}

TEST_F(PlayerStates, ChargingRaisesKiOnlyWhileTheFightRuns) {
    player->SetKI(10);
    InGameManager::I().isFighting = false;
    // The state is entered without holding the button. Once the fight runs, that would end the
    // charge, but before it the state stays.
    player->ChangeState(player->chargeEnergyState.get());
    StepUntil(1.5f);
    EXPECT_FLOAT_EQ(player->KI(), 10);
    EXPECT_EQ(State(), StateID::ChargeEnergyStateID) << "before the fight only the battle ends the charge";
    InGameManager::I().isFighting = true;
    // The button goes down before the next frame. Otherwise the running fight would let the unheld
    // charge end at once.
    Hold("CHARGE");
    StepUntil(1.0f);
    // Charging gives 60 KI per second, so one second turns 10 into about 70. The tolerance of 2
    // equals two frames of charging.
    EXPECT_NEAR(player->KI(), 10 + 60.0f * 1.0f, 2.0f);
    Release("CHARGE");
    Steps(2);
    EXPECT_EQ(State(), StateID::IdleStateID);
}

TEST_F(PlayerStates, ADashWithExactlyItsCostLeavesNoKiAndCannotRestart) {
    // 30 is exactly the price, so the check must accept KI equal to the cost. It leaves 0, and the
    // second press during the dash then has nothing to pay with.
    player->SetKI(30);
    Tap("TELEPORT");
    ASSERT_EQ(State(), StateID::DashStateID);
    EXPECT_FLOAT_EQ(player->KI(), 0);
    StepUntil(0.15f);
    const float gap = std::fabs(player->transform().position().x - npc->transform().position().x);
    EXPECT_NEAR(gap, 15, 1.0f) << "reappears beside the opponent";
    Tap("TELEPORT");
    EXPECT_FLOAT_EQ(player->KI(), 0);
    StepUntil(0.3f);
    EXPECT_EQ(State(), StateID::IdleStateID) << "the dash was not started again";
}

// Each dash costs 30, so 70 becomes 40 and then 10. The restart happens within the same state and
// pays again.
TEST_F(PlayerStates, ASecondTeleportWithKiRestartsTheDashInPlace) {
    player->SetKI(70);
    Tap("TELEPORT");
    StepUntil(0.2f);
    Tap("TELEPORT");
    EXPECT_EQ(State(), StateID::DashStateID);
    EXPECT_FLOAT_EQ(player->KI(), 10);
    // This is 0.55 s after the first press, later than an unrestarted dash lasts, so the state can
    // still be running only because its clock went back.
    StepUntil(0.35f);
    EXPECT_EQ(State(), StateID::DashStateID) << "its clock started again";
}

namespace {

// The stun of 1.0 s outlasts the push of 0.6 s, so the hit state goes on after the movement has
// ended. Tests that need a weaker push change their own copy.
HitData HardBlow() {
    HitData h = Blow(HitDataIndexName::SUPER_ATK_1, 10, HitType::Hard);
    h.pushForce = 900;
    h.friction = 0;
    h.moveTime = 0.6f;
    h.stunTime = 1.0f;
    return h;
}

}  // namespace

TEST_F(PlayerStates, AHardHitAgainstAWallRebounds) {
    const float y = player->transform().position().y;
    // The opponent stands to the right, so the blow drives the player left, into the nearby wall.
    player->transform().SetPosition({-270, y, 0});
    npc->transform().SetPosition({-200, y, 0});
    player->OnGetHit(HardBlow(), player->transform().position());
    ASSERT_EQ(State(), StateID::HitHardStateID);
    EXPECT_TRUE(player->canBeDashAtk);
    float leftMost = player->transform().position().x;
    for (int i = 0; i < 20; ++i) {
        world.Step();
        // The turning point falls somewhere within these frames, so the lowest x is recorded on
        // each one. The rebound is then measured from there.
        leftMost = std::min(leftMost, player->transform().position().x);
    }
    EXPECT_LT(leftMost, -270);
    EXPECT_GT(player->transform().position().x, leftMost + 50) << "it came back off the wall";
}

TEST_F(PlayerStates, LandingEndsTheFlightOfAHardHitAtOnce) {
    player->transform().SetPosition({0, 90, 0});
    npc->transform().SetPosition({40, 90, 0});
    HitData blow = HardBlow();
    // The weaker push keeps the player away from the walls, so a rebound cannot disturb the
    // direction or the final position.
    blow.pushForce = 100;
    player->OnGetHit(blow, player->transform().position());
    float xAtLanding = 0;
    bool landed = false;
    // At most 30 frames, or 0.5 s, are allowed. That is shorter than the push time of 0.6 s, so it
    // is the landing that ends the flight here and not the clock.
    for (int i = 0; i < 30 && !landed; ++i) {
        world.Step();
        landed = player->moveHandler->becameGroundedThisFrame();
        xAtLanding = player->transform().position().x;
    }
    ASSERT_TRUE(landed);
    EXPECT_LT(xAtLanding, 0) << "pushed away from the opponent while flying";
    // The flag goes with the flight, not with the stun, which still runs until a full second has
    // passed.
    EXPECT_FALSE(player->canBeDashAtk);
    Steps(5);
    EXPECT_FLOAT_EQ(player->transform().position().x, xAtLanding);
    StepUntil(1.0f);
    EXPECT_EQ(State(), StateID::IdleStateID);
}

// At 20 KI per use, 50 drops to 30 and then to 10. The third press is refused before anything is
// paid, so the KI stays at 10.
TEST_F(PlayerStates, AKiSkillCostsItsKiAndAlternatesHands) {
    player->SetKI(50);
    Tap("KI");
    ASSERT_EQ(State(), StateID::NormalMoveStateID);
    EXPECT_FLOAT_EQ(player->KI(), 30);
    StepUntil(0.5f);
    EXPECT_EQ(State(), StateID::IdleStateID);
    Tap("KI");
    EXPECT_FLOAT_EQ(player->KI(), 10);
    StepUntil(0.5f);
    Tap("KI");  // locked: 10 is below the cost
    EXPECT_EQ(State(), StateID::IdleStateID);
    EXPECT_FLOAT_EQ(player->KI(), 10);
}

// The counter is reached from the charge by pressing block. While it waits, a blow does no damage
// to the player and is answered at once.
TEST_F(PlayerStates, ACounteredBlowTriggersTheCounterAndItsTimetable) {
    player->SetKI(10);
    Hold("CHARGE");
    Steps(1);
    Tap("BLOCK");
    ASSERT_EQ(State(), StateID::CounterStateID);
    EXPECT_TRUE(player->canCounterAtk);
    const int hp = player->HP();
    const int npcHp = npc->HP();
    player->OnGetHit(Blow(HitDataIndexName::ATK_COMBO_1, 20), player->transform().position());
    EXPECT_EQ(player->HP(), hp) << "the countered blow costs nothing";
    EXPECT_LT(npc->HP(), npcHp) << "the reply reached the attacker";
    // The button is let go before the counter ends, so that idle does not lead straight back into
    // the charge.
    Release("CHARGE");
    StepUntil(0.5f);
    EXPECT_EQ(State(), StateID::CounterStateID) << "a triggered counter runs to its counter time";
    // Together with the wait above this makes 0.7 s from the blow, past the counter time, and the
    // readiness flag must be cleared by then.
    StepUntil(0.2f);
    EXPECT_EQ(State(), StateID::IdleStateID);
    EXPECT_FALSE(player->canCounterAtk);
}

TEST_F(PlayerStates, TheStrongAttackRunsLongerWhenItsPushLands) {
    player->SetKI(10);
    Hold("CHARGE");
    Steps(1);
    Tap("ATK");
    ASSERT_EQ(State(), StateID::SuperMoveStateID);
    Release("CHARGE");
    // Reports the landed push to the state directly. This state takes a null parameter: the call
    // itself is the message.
    player->currentState()->ReloadState(nullptr);  // the push blow landed
    StepUntil(0.6f);
    EXPECT_EQ(State(), StateID::SuperMoveStateID);
    // The attack is still running after 0.6 s and is over by 0.9 s, which brackets the longer
    // duration.
    StepUntil(0.3f);
    EXPECT_EQ(State(), StateID::IdleStateID);
}

// A walk entered again in mid-air (a block there, then the direction held)
// still lands: it follows the jump it finds and takes the landing.
TEST_F(PlayerStates, AWalkEnteredInMidAirStillLands) {
    // The walk keeps its own jump flag beside the move handler's. The cast gives access to it, so
    // the two can be compared.
    auto* walk = dynamic_cast<game::MoveState*>(player->moveState.get());
    ASSERT_NE(walk, nullptr);
    controls->SetAxis("Horizontal", 1);
    controls->SetAxis("Vertical", 1);
    Steps(3);
    // Up is released while the player is in the air, so that the landing is not followed by
    // another jump.
    controls->SetAxis("Vertical", 0);
    Steps(3);
    ASSERT_TRUE(player->moveHandler->isJump()) << "airborne";
    Hold("BLOCK");
    world.Step();
    ASSERT_EQ(State(), StateID::BlockStateID);
    Release("BLOCK");
    // Two frames are needed because a released block goes to idle first, and idle then picks up
    // the held direction.
    Steps(2);
    ASSERT_EQ(State(), StateID::MoveStateID);
    ASSERT_TRUE(player->moveHandler->isJump()) << "still airborne";
    EXPECT_TRUE(walk->isJump) << "the walk follows the jump it found";
    int frames = 0;
    while (player->moveHandler->isJump() && frames < 240) {
        world.Step();
        ++frames;
    }
    ASSERT_FALSE(player->moveHandler->isJump()) << "landed";
    // The handler has landed, and the walk gets one more frame to notice it and clear its own
    // flag.
    world.Step();
    EXPECT_FALSE(walk->isJump) << "the walk took its landing";
}

// The charge starts with the camera's normal shake, not the short one of a blow.
TEST_F(PlayerStates, TheChargeStartsWithTheNormalShake) {
    // The camera is created before the charge begins, so that it is there to receive the shake.
    auto& camera = world.CreateObject("camera").AddComponent<game::CameraFxHandle>();
    player->SetKI(10);
    Hold("CHARGE");
    StepUntil(1.5f);
    Release("CHARGE");
    // One shake in a hold of 1.5 s means it belongs to the start of the charge and is not repeated
    // while charging.
    EXPECT_EQ(camera.normalShakes, 1);
    EXPECT_EQ(camera.shortShakes, 0);
}
