// The opponent AI's primitives and decisions, against a scripted list of draws.
#include <gtest/gtest.h>

#include "AIFixture.h"
#include "engine/core/World.h"

using namespace fighters_test;
using game::TaskIndex;

using AI = AIFixture;

// WillActive passes when the draw modulo 100 is below the rate. With a rate of 50, 149 leaves 49
// and passes, while 150 and 9950 both leave 50 and fail. The loop scripts two equal draws, one for
// each of its calls.
TEST_F(AI, ARateOfZeroNeverPassesAndOneHundredAlwaysDoes) {
    for (int v = 0; v < 10000; ++v) {
        Script({v, v});
        ASSERT_FALSE(ai->WillActive(0)) << v;
        ASSERT_TRUE(ai->WillActive(100)) << v;
    }
    // The test is on the draw modulo 100: 149 is 49, 150 is 50.
    Script({149, 150, 9950});
    EXPECT_TRUE(ai->WillActive(50));
    EXPECT_FALSE(ai->WillActive(50));
    EXPECT_FALSE(ai->WillActive(50));
    EXPECT_FALSE(ranDry);
}

TEST_F(AI, TheWorldsStreamIsUsedWhenNothingIsScripted) {
    // An empty source makes the AI fall back to the world's own random stream.
    ai->SetRandomSource({});
    int passes = 0;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_FALSE(ai->WillActive(0));
        EXPECT_TRUE(ai->WillActive(100));
        passes += ai->WillActive(30) ? 1 : 0;
    }
    // At a rate of 30, 2000 draws should pass about 600 times with a standard deviation near 20,
    // so these limits lie some seven deviations out and still catch a wrong rate.
    EXPECT_GT(passes, 450);
    EXPECT_LT(passes, 750);
}

// One draw modulo 100 is cut into bands: 0 to 59 is the combo, 60 to 79 the strong attack, 80 to
// 99 the counter. The values sit on the band edges, and 10099 leaves 99, so it lands in the last
// band.
TEST_F(AI, TheMeleePickSplitsOneDraw) {
    // combo 60, strong 20, the rest counter
    Script({59, 60, 79, 80, 10099});
    EXPECT_EQ(ai->ChooseMeleeTask(), TaskIndex::WantToAtk);
    EXPECT_EQ(ai->ChooseMeleeTask(), TaskIndex::WantToStrongAtk);
    EXPECT_EQ(ai->ChooseMeleeTask(), TaskIndex::WantToStrongAtk);
    EXPECT_EQ(ai->ChooseMeleeTask(), TaskIndex::WantToCounter);
    EXPECT_EQ(ai->ChooseMeleeTask(), TaskIndex::WantToCounter);
}

// Picking a new task from idle, in its order. 0 passes a test, 99 fails it.
struct NewTaskCase {
    const char* name;
    float ki;
    bool atLastLevel;
    bool playerAtLastLevel;
    float distance;
    std::vector<int> script;
    TaskIndex expected;
    // Checked as well as the task, because an option that is ruled out beforehand must not use up
    // a draw; a stray draw would shift the meaning of every later value in the script.
    int drawsUsed;
};

// The rows fix the order of the tests: charge when far, transform, melee, KI skill, ultimate,
// ultra. Melee takes two draws, one to pass and one to choose the attack. For example, far at the
// last level with {99, 0, 70}: 99 fails the charge, the transform is skipped without a draw, 0
// passes melee, and 70 falls in the strong attack's band. With full KI and the player at its last
// level, even a draw of 99 picks the transform.
TEST_F(AI, ANewTaskIsPickedInOrder) {
    const std::vector<NewTaskCase> cases = {
        {"full KI, transform passes", 100, false, false, 10, {0}, TaskIndex::WantToTransform, 1},
        {"KI above the maximum counts as full", 104, false, false, 10, {0}, TaskIndex::WantToTransform, 1},
        {"full KI, the player at its last level", 100, false, true, 10, {99}, TaskIndex::WantToTransform, 1},
        {"full KI at the last level goes on to melee", 100, true, false, 10, {0, 0}, TaskIndex::WantToAtk, 2},
        {"29 KI and far always charges", 29, false, false, 80, {}, TaskIndex::WantToChargeEnergy, 0},
        {"far, charge passes", 50, false, false, 80, {0}, TaskIndex::WantToChargeEnergy, 1},
        {"far, charge fails, transform passes", 50, false, false, 80, {99, 0}, TaskIndex::WantToTransform, 2},
        {"far at the last level: no transform draw", 50, true, false, 80, {99, 0, 70}, TaskIndex::WantToStrongAtk, 3},
        {"far, then melee: counter", 50, false, false, 80, {99, 99, 0, 90}, TaskIndex::WantToCounter, 4},
        {"near, melee fails: nothing", 50, false, false, 20, {99}, TaskIndex::None, 1},
        {"far, the KI skill", 50, false, false, 80, {99, 99, 99, 0}, TaskIndex::WantToNormalMove, 4},
        {"far, the ultimate", 50, false, false, 80, {99, 99, 99, 99, 0}, TaskIndex::WantToUltimateMove, 5},
        {"far, the ultra", 50, false, false, 80, {99, 99, 99, 99, 99, 0}, TaskIndex::WantToUltraMove, 6},
        {"far, nothing passes", 50, false, false, 80, {99, 99, 99, 99, 99, 99}, TaskIndex::None, 6},
        {"100 KI far draws no charge", 100, true, false, 80, {0, 0}, TaskIndex::WantToAtk, 2},
    };
    // One start serves the whole table, since picking a task leaves the opponent in idle; the
    // state check at the end of each case confirms it.
    Start(npc->idleState.get());
    for (const NewTaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one AI, so leftover draws, the draw count and the previous task must go
        // first; otherwise a case could act on the old task instead of picking a new one.
        draws.clear();
        drawsTaken = 0;
        ai->currentTask = TaskIndex::None;
        npc->currentPowerLevel = c.atLastLevel ? 1 : 0;
        // The player's level is judged against the number of records: a single one puts it at its
        // last level, two leave one still to reach.
        player->levelPowerInfo = c.playerAtLastLevel ? std::vector<CharacterInfo>{TestRecord()}
                                                     : std::vector<CharacterInfo>{TestRecord(), TestRecord()};
        npc->SetKI(c.ki);
        Place(c.distance);
        Script(c.script);
        ai->IdleStateThinking();
        EXPECT_EQ(ai->currentTask, c.expected);
        EXPECT_EQ(drawsTaken, c.drawsUsed);
        EXPECT_EQ(npc->stateID(), StateID::IdleStateID);  // a new task acts from the next frame
    }
}

// In each row exactly one of the two strings is filled, and that decides which half of the loop
// body checks it.
struct TaskActionCase {
    TaskIndex task;
    float distance;
    bool skillCanEnter;
    const char* immediate;  // entered at once, or "" for a delayed change
    const char* delayed;    // entered after the action delay
};

// The rows bracket each range: the combo walks at 30 and strikes at 21, the counter walks at 22
// and acts at 10, and the strong attack walks at 40 and starts at 39. Walking and charging begin
// at once, while attacks wait for the action delay. A skill that cannot be entered turns into
// charging, and its task is what brings the opponent back to it.
TEST_F(AI, ATaskActsFromIdleByDistance) {
    const std::vector<TaskActionCase> cases = {
        {TaskIndex::WantToAtk, 30, true, "enter move", ""},
        {TaskIndex::WantToAtk, 21, true, "", "enter combo0"},
        {TaskIndex::WantToStrongAtk, 40, true, "enter move", ""},
        {TaskIndex::WantToStrongAtk, 39, true, "", "enter super"},
        {TaskIndex::WantToCounter, 22, true, "enter move", ""},
        {TaskIndex::WantToCounter, 10, true, "", "enter counter"},
        {TaskIndex::WantToNormalMove, 80, true, "enter normal", ""},
        {TaskIndex::WantToNormalMove, 80, false, "enter charge", ""},
        {TaskIndex::WantToUltimateMove, 80, true, "enter ultimate", ""},
        {TaskIndex::WantToUltimateMove, 80, false, "enter charge", ""},
        {TaskIndex::WantToUltraMove, 80, false, "enter charge", ""},
        {TaskIndex::WantToTransform, 80, true, "enter charge", ""},
        {TaskIndex::WantToChargeEnergy, 10, true, "enter charge", ""},
    };
    for (const TaskActionCase& c : cases) {
        SCOPED_TRACE(game::TaskIndexName(c.task));
        SCOPED_TRACE(c.distance);
        // Clears any task or pending change of the previous case, so that an old delayed attack
        // cannot write into this case's log.
        ai->ForceStopTask();
        Start(npc->idleState.get());
        for (BasicState* s : {npc->normalMoveState.get(), npc->ultimateMoveState.get(), npc->ultraMoveState.get()})
            Slot(s).canEnter = c.skillCanEnter;
        Place(c.distance);
        ai->currentTask = c.task;
        ai->IdleStateThinking();
        // Tests the first character: an empty string begins with its terminating zero, which sends
        // the case on to the delayed checks.
        if (*c.immediate != 0) {
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0], c.immediate);
            EXPECT_FALSE(ai->isChangingState);
            continue;
        }
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(ai->isChangingState);
        Steps(29);  // 0.5 s is 30 frames
        EXPECT_TRUE(log.empty());
        ai->IdleStateThinking();  // nothing while the change is pending
        EXPECT_TRUE(log.empty());
        // The steps now add up to 31, one past the nominal 30, so the change may fall on either
        // side of that frame's thinking without breaking the test.
        Steps(2);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], c.delayed);
        EXPECT_FALSE(ai->isChangingState);
    }
    // Covers the whole table: acting on a task already chosen is settled by distance and by
    // whether the skill can be entered, with no draw.
    EXPECT_EQ(drawsTaken, 0);
}

TEST_F(AI, AHitDuringTheActionDelayCancelsTheAttack) {
    Start(npc->idleState.get());
    Place(10);
    ai->currentTask = TaskIndex::WantToAtk;
    ai->IdleStateThinking();
    ASSERT_TRUE(ai->isChangingState);
    Steps(10);
    ai->ForceStopTask();  // what the hit states do on entry
    EXPECT_FALSE(ai->isChangingState);
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
    // Ten frames had passed of the 30-frame delay, so 60 more go well beyond the moment when the
    // attack would have started.
    Steps(60);
    EXPECT_TRUE(log.empty());
}

TEST_F(AI, IdleDoesNothingInTrainingBeforeTheFightOrOnceDecided) {
    Start(npc->idleState.get());
    Place(80);
    // No KI at a distance of 80 picks charging without a draw, so if the task stays None below, it
    // is the training or fight guard that stopped it and not an unlucky draw.
    npc->SetKI(0);
    npc->trainingMode = true;
    ai->IdleStateThinking();
    npc->trainingMode = false;
    InGameManager::I().isFighting = false;
    ai->IdleStateThinking();
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
    InGameManager::I().isFighting = true;
    ai->IdleStateThinking();
    EXPECT_EQ(ai->currentTask, TaskIndex::WantToChargeEnergy);

    // Once the match has a result, nothing is decided any more, even while
    // the fight flag is still up.
    InGameManager::I().BattleEnd(true);
    // BattleEnd is followed by raising the flag again, so the result alone has to hold the AI
    // back. The charging task picked above is still set and would otherwise enter the charge state
    // on this call.
    InGameManager::I().isFighting = true;
    ai->IdleStateThinking();
    EXPECT_TRUE(log.empty());
    Start(npc->moveState.get());
    ai->alertNormalMove = true;
    // A draw of 0 would pass the block test for the raised alert. The draw count of zero at the
    // end shows that both the walking and combo decisions return before they draw.
    Script({0});
    ai->MoveStateThinking();
    ai->AtkComboThinking(0, true, false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(drawsTaken, 0);
}

// No task is set and no draw scripted: the player's death is enough for idle thinking to enter the
// win state at once, without the action delay.
TEST_F(AI, AnIdleOpponentWinsWhenThePlayerIsDead) {
    Start(npc->idleState.get());
    player->SetHP(0);
    ASSERT_TRUE(player->isDead());
    ai->IdleStateThinking();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "enter win");
}

// ---------------------------------------------------------------- walking

struct MoveCase {
    const char* name;
    TaskIndex task;
    float distance;
    bool alertNormal, alertUltimate, alertCombo, alertStrong, alertCounter;
    bool dashCanEnter;
    std::vector<int> script;
    // Compared as a whole, so order counts: the block time must be set before the block state is
    // entered, and the walking direction zeroed before an attack begins.
    std::vector<std::string> expectedLog;
    TaskIndex expectedTask;
};

// Reactions to alerts are tried first, and distance is looked at only when none of them changes
// the state. Combo, strong attack and counter alerts matter only when near: 45 reacts, 55 does not
// even draw. An ultimate is answered by a teleport if that can be entered, otherwise by a block,
// on a single draw either way. Unlike in idle, attacks from walking start in the same call. At 21
// the strong attack is too close, so its task is dropped.
TEST_F(AI, WalkingReactsToThePlayerThenCloses) {
    const std::vector<MoveCase> cases = {
        {"KI skill blocked", TaskIndex::WantToAtk, 80, true, false, false, false, false, true, {0},
         {"blockTime 1.5", "enter block"}, TaskIndex::WantToAtk},
        {"KI skill not blocked: walk on", TaskIndex::WantToAtk, 80, true, false, false, false, false, true, {99},
         {"dir -1 0"}, TaskIndex::WantToAtk},
        {"ultimate answered by a teleport", TaskIndex::WantToAtk, 80, false, true, false, false, false, true, {0},
         {"enter dash"}, TaskIndex::WantToAtk},
        {"ultimate blocked when no teleport", TaskIndex::WantToAtk, 80, false, true, false, false, false, false, {0},
         {"blockTime 3.5", "enter block"}, TaskIndex::WantToAtk},
        {"combo blocked when near", TaskIndex::WantToAtk, 45, false, false, true, false, false, true, {0},
         {"blockTime 1", "enter block"}, TaskIndex::WantToAtk},
        {"combo ignored when far: no draw", TaskIndex::WantToAtk, 55, false, false, true, false, false, true, {},
         {"dir -1 0"}, TaskIndex::WantToAtk},
        {"strong attack answered by an attack", TaskIndex::WantToCounter, 45, false, false, false, true, false, true,
         {0}, {"enter idle"}, TaskIndex::WantToAtk},
        {"counter answered by a strong attack", TaskIndex::WantToAtk, 45, false, false, false, false, true, true,
         {0}, {"enter idle"}, TaskIndex::WantToStrongAtk},
        {"between the ranges: keep walking toward the player", TaskIndex::WantToAtk, 30, false, false, false, false,
         false, true, {}, {"dir -1 0"}, TaskIndex::WantToAtk},
        {"between the ranges: the strong attack", TaskIndex::WantToStrongAtk, 30, false, false, false, false, false,
         true, {}, {"dir 0 0", "enter super"}, TaskIndex::WantToStrongAtk},
        {"in melee range: combo", TaskIndex::WantToAtk, 21, false, false, false, false, false, true, {},
         {"dir 0 0", "enter combo0"}, TaskIndex::WantToAtk},
        {"in melee range: counter", TaskIndex::WantToCounter, 21, false, false, false, false, false, true, {},
         {"dir 0 0", "enter counter"}, TaskIndex::WantToCounter},
        {"in melee range with a strong task: give up", TaskIndex::WantToStrongAtk, 21, false, false, false, false,
         false, true, {}, {"dir 0 0", "enter idle"}, TaskIndex::None},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        draws.clear();
        drawsTaken = 0;
        Start(npc->moveState.get());
        // Set for each case, because the ultimate rows differ only in this: the same draw of 0
        // gives a teleport when it is true and a 3.5 s block when it is false.
        Slot(npc->dashState.get()).canEnter = c.dashCanEnter;
        Place(c.distance);
        ai->currentTask = c.task;
        ai->alertNormalMove = c.alertNormal;
        ai->alertUltimateMove = c.alertUltimate;
        ai->alertAtkCombo = c.alertCombo;
        ai->alertAtkStrong = c.alertStrong;
        ai->alertCounter = c.alertCounter;
        Script(c.script);
        ai->MoveStateThinking();
        EXPECT_EQ(log, c.expectedLog);
        EXPECT_EQ(ai->currentTask, c.expectedTask);
        // The count must equal the script's length, which shows both that every value was used and
        // that no further draw was asked for.
        EXPECT_EQ(drawsTaken, static_cast<int>(c.script.size()));
        ai->ResetAlertData();
    }
}

// ---------------------------------------------------------------- charging

TEST_F(AI, ChargingEndsAtFullKIAndMayBreakOffForMelee) {
    Start(npc->chargeEnergyState.get());
    ai->currentTask = TaskIndex::WantToChargeEnergy;
    ai->ChargeEnergyStateThinking(true);
    EXPECT_EQ(log, std::vector<std::string>{"enter idle"});
    EXPECT_EQ(ai->currentTask, TaskIndex::None);

    Start(npc->chargeEnergyState.get());
    Place(60);  // beyond the guard range: stays
    ai->ChargeEnergyStateThinking(false);
    EXPECT_TRUE(log.empty());
    Place(45);
    Script({99});
    ai->ChargeEnergyStateThinking(false);
    EXPECT_TRUE(log.empty());
    Script({0, 65});
    ai->ChargeEnergyStateThinking(false);
    EXPECT_EQ(log, std::vector<std::string>{"enter idle"});
    EXPECT_EQ(ai->currentTask, TaskIndex::WantToStrongAtk);

    // The reactions come before the melee test; nothing before the fight runs.
    Start(npc->chargeEnergyState.get());
    ai->alertNormalMove = true;
    Script({0});
    ai->ChargeEnergyStateThinking(false);
    EXPECT_EQ(log, (std::vector<std::string>{"blockTime 1.5", "enter block"}));
    Start(npc->chargeEnergyState.get());
    // Full KI is passed in on purpose: during a fight it would send the opponent to idle, as in
    // the first case, so the empty log is due to the flag alone.
    InGameManager::I().isFighting = false;
    ai->ChargeEnergyStateThinking(true);
    EXPECT_TRUE(log.empty());
}

// ---------------------------------------------------------------- combo continuations

struct ComboCase {
    const char* name;
    int step;
    bool hit, blocked;
    bool dashCanEnter;
    std::vector<int> script;
    const char* immediate;  // "" when nothing changes at once
    int delayFrames;        // frames until the delayed step, or 0
    const char* delayed;
    TaskIndex task;
};

// A hit leads to the next step at once and without a draw. After a blocked step a passing draw
// switches to the strong attack, and after a miss it drops the combo; a failing draw goes on after
// a delay. At 60 frames a second, 0.05, 0.1 and 0.2 s are 3, 6 and 12 frames. The last step has no
// successor, so it either teleports or clears the task, and it draws only if it landed and the
// teleport can be entered.
TEST_F(AI, AComboStepContinuesByItsOutcome) {
    const std::vector<ComboCase> cases = {
        {"landed: next at once", 0, true, false, true, {}, "enter combo1", 0, "", TaskIndex::WantToAtk},
        {"blocked: strong attack", 1, false, true, true, {0}, "enter idle", 0, "", TaskIndex::WantToStrongAtk},
        {"blocked: next after 0.05 s", 1, false, true, true, {99}, "", 3, "enter combo2", TaskIndex::WantToAtk},
        {"missed: dropped", 2, false, false, true, {0}, "enter idle", 0, "", TaskIndex::None},
        {"missed: next after 0.1 s", 2, false, false, true, {99}, "", 6, "enter combo3", TaskIndex::WantToAtk},
        {"last step landed: teleport after 0.2 s", 3, true, false, true, {0}, "", 12, "enter dash",
         TaskIndex::WantToAtk},
        {"last step landed, no teleport", 3, true, false, true, {99}, "", 0, "", TaskIndex::None},
        {"last step landed, teleport refused: no draw", 3, true, false, false, {}, "", 0, "", TaskIndex::None},
        {"last step missed: no draw", 3, false, false, true, {}, "", 0, "", TaskIndex::None},
    };
    for (const ComboCase& c : cases) {
        SCOPED_TRACE(c.name);
        ai->ForceStopTask();
        draws.clear();
        drawsTaken = 0;
        Start(npc->atkComboState[static_cast<std::size_t>(c.step)].get());
        Slot(npc->dashState.get()).canEnter = c.dashCanEnter;
        ai->currentTask = TaskIndex::WantToAtk;
        Script(c.script);
        ai->AtkComboThinking(c.step, c.hit, c.blocked);
        EXPECT_EQ(drawsTaken, static_cast<int>(c.script.size()));
        EXPECT_EQ(ai->currentTask, c.task);
        if (*c.immediate != 0) {
            EXPECT_EQ(log, std::vector<std::string>{c.immediate});
            continue;
        }
        EXPECT_TRUE(log.empty());
        // Nothing at once and nothing pending: the decision leaves the combo state as it is and
        // has only cleared the task.
        if (c.delayFrames == 0) {
            EXPECT_FALSE(ai->isChangingState);
            continue;
        }
        // Brackets the delay by a frame on each side: for 3 frames, nothing may show after 2 and
        // the change must be there after 4.
        Steps(c.delayFrames - 1);
        EXPECT_TRUE(log.empty());
        Steps(2);
        EXPECT_EQ(log, std::vector<std::string>{c.delayed});
    }
}

// ---------------------------------------------------------------- after the moves

TEST_F(AI, TheKISkillFollowsItselfAtMostTwice) {
    Start(npc->normalMoveState.get());
    ai->currentTask = TaskIndex::WantToNormalMove;
    for (int i = 0; i < 3; ++i) {
        Script({0});
        ai->NormalMoveThinging();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"repeat normal", "repeat normal", "enter idle"}));
    EXPECT_EQ(ai->normalMoveCount, 0);
    EXPECT_EQ(ai->currentTask, TaskIndex::None);

    // A failed draw or too little KI ends the run at once.
    Start(npc->normalMoveState.get());
    // A draw of 60 already fails, so the rate for repeating is at most 60.
    Script({60});
    ai->NormalMoveThinging();
    EXPECT_EQ(log, std::vector<std::string>{"enter idle"});
    Start(npc->normalMoveState.get());
    Slot(npc->normalMoveState.get()).canEnter = false;
    // The count is not reset within this test, so it is compared with its value before the call. A
    // skill that cannot be entered is refused before any draw.
    const int before = drawsTaken;
    ai->NormalMoveThinging();
    EXPECT_EQ(log, std::vector<std::string>{"enter idle"});
    EXPECT_EQ(drawsTaken, before);
}

TEST_F(AI, AfterTheTeleportAChangeOfTaskEndsTheTests) {
    // The ultimate passes: the opponent goes to idle for it and the teleport is
    // not restarted on a state it has already left.
    Start(npc->dashState.get());
    ai->currentTask = TaskIndex::WantToAtk;
    Script({0});
    ai->DashAtkThinging();
    EXPECT_EQ(log, std::vector<std::string>{"enter idle"});
    EXPECT_EQ(ai->currentTask, TaskIndex::WantToUltimateMove);
    EXPECT_EQ(drawsTaken, 1);

    // 99 fails the ultimate and 0 passes the ultra, which shows the order of the two tests. When
    // both fail, as in the next case, the teleport repeats itself and no task is left.
    Start(npc->dashState.get());
    Script({99, 0});
    ai->DashAtkThinging();
    EXPECT_EQ(log, std::vector<std::string>{"enter idle"});
    EXPECT_EQ(ai->currentTask, TaskIndex::WantToUltraMove);

    Start(npc->dashState.get());
    Script({99, 99});
    ai->DashAtkThinging();
    EXPECT_EQ(log, std::vector<std::string>{"repeat dash"});
    EXPECT_EQ(ai->currentTask, TaskIndex::None);

    // With none of the three moves able to start, the call neither draws nor changes state.
    Start(npc->dashState.get());
    Slot(npc->dashState.get()).canEnter = false;
    Slot(npc->ultimateMoveState.get()).canEnter = false;
    Slot(npc->ultraMoveState.get()).canEnter = false;
    const int before = drawsTaken;
    ai->DashAtkThinging();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(drawsTaken, before);
}

// The strong attack takes one draw: passing teleports, failing returns to idle. The counter first
// looks at distance: at 20 it goes to idle with the combo as its next task, without a script, and
// at 30 it draws for the teleport in the same way.
TEST_F(AI, StrongAttackAndCounterEndings) {
    Start(npc->superMoveState.get());
    Script({0});
    ai->StrongAtkThinging();
    EXPECT_EQ(log, std::vector<std::string>{"enter dash"});
    Start(npc->superMoveState.get());
    Script({99});
    ai->StrongAtkThinging();
    EXPECT_EQ(log, std::vector<std::string>{"enter idle"});

    Start(npc->counterState.get());
    Place(20);
    ai->CounterThinging();
    EXPECT_EQ(log, std::vector<std::string>{"enter idle"});
    EXPECT_EQ(ai->currentTask, TaskIndex::WantToAtk);
    Start(npc->counterState.get());
    Place(30);
    Script({0});
    ai->CounterThinging();
    EXPECT_EQ(log, std::vector<std::string>{"enter dash"});
    // The distance of 30 set above still holds, so this is the failing side of the same teleport
    // test.
    Start(npc->counterState.get());
    Script({99});
    ai->CounterThinging();
    EXPECT_EQ(log, std::vector<std::string>{"enter idle"});
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
}

// While the combo alert is up, the block time is set to 0.4 and a draw of 99 keeps the opponent
// blocking. Without the alert, {0, 0} passes the melee test and picks the combo, which is reached
// through idle. Out of melee range neither happens.
TEST_F(AI, ABlockedBlowMayShortenNothingButCanTurnIntoAStrike) {
    Start(npc->blockState.get());
    Place(10);
    ai->alertAtkCombo = true;
    Script({99});
    ai->BlockStateThinking();
    EXPECT_EQ(log, std::vector<std::string>{"blockTime 0.4"});
    // Cleared by hand because the opponent stays in the same block, with no Start in between to
    // empty the log.
    log.clear();
    ai->alertAtkCombo = false;
    Script({0, 0});
    ai->BlockStateThinking();
    EXPECT_EQ(log, std::vector<std::string>{"enter idle"});
    EXPECT_EQ(ai->currentTask, TaskIndex::WantToAtk);
    Start(npc->blockState.get());
    Place(30);  // out of melee range: no draw
    const int before = drawsTaken;
    ai->BlockStateThinking();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(drawsTaken, before);
}

// Block and dash are passed in too, although no flag checked here belongs to them. The ultimate is
// raised by its own call. A single step clears all five flags, so an alert has to be acted on in
// the step that sees it or it is lost.
TEST_F(AI, AlertsComeFromThePlayersStatesAndAreClearedEachStep) {
    for (StateID id : {StateID::AtkComboStateID, StateID::SuperMoveStateID, StateID::NormalMoveStateID,
                       StateID::CounterStateID, StateID::BlockStateID, StateID::DashStateID}) {
        ai->Alert(id);
    }
    ai->AlertUltimateMove();
    EXPECT_TRUE(ai->alertAtkCombo && ai->alertAtkStrong && ai->alertNormalMove && ai->alertCounter &&
                ai->alertUltimateMove);
    Start(npc->idleState.get());
    world.Step();
    EXPECT_FALSE(ai->alertAtkCombo || ai->alertAtkStrong || ai->alertNormalMove || ai->alertCounter ||
                 ai->alertUltimateMove);
}

TEST_F(AI, ThePendingChangeIsDroppedWhenTheOpponentIsReset) {
    Start(npc->idleState.get());
    Place(10);
    ai->currentTask = TaskIndex::WantToCounter;
    ai->IdleStateThinking();
    ASSERT_TRUE(ai->isChangingState);
    // Puts the opponent in a state other than idle while the counter is still pending, so that the
    // cancel has a real change to idle to make.
    Start(npc->blockState.get());
    ai->CancelAndIdle();
    EXPECT_EQ(log, std::vector<std::string>{"enter idle"});
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
    // Twice the 30-frame delay: had the pending counter survived the cancel, it would have added a
    // second entry to the log.
    Steps(60);
    EXPECT_EQ(log, std::vector<std::string>{"enter idle"});
}
