// The shared wheel turn: the draw follows the weighted rule and stays in its
// ranges; the wheel comes to rest on the drawn slot, once, and a wheel
// destroyed mid-turn calls nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/core/WeightedRandom.h"
#include "game/rewards/WheelTurn.h"

using namespace game;

namespace {

// The casino wheel's weights (128 in all).
constexpr std::array<int, 8> kWheel{30, 7, 40, 3, 20, 10, 10, 8};

// std::fmod keeps the sign of its first argument, so negative angles need the added turn: -4189
// leaves -229, which becomes 131.
float Mod360(float degrees) {
    float m = std::fmod(degrees, 360.0f);
    return m < 0 ? m + 360.0f : m;
}

}  // namespace

TEST(WheelTurnDraw, SlotIsTheWeightedRulesPickOfTheFirstValue) {
    const std::vector<float> asFloat(kWheel.begin(), kWheel.end());
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        engine::Random random(seed);
        // A second generator with the same seed gives the same values, so its first one is what
        // Draw received. Draw must therefore take the slot's value before those for jitter, turns
        // and curve.
        engine::Random replay(seed);
        const WheelTurn turn = WheelTurn::Draw(kWheel, random);
        EXPECT_EQ(turn.slot, WeightedPick(asFloat, replay.Value())) << "seed " << seed;
        seen.insert(turn.slot);
    }
    // Even the rarest slot (weight 3 of 128) comes up in 400 draws.
    EXPECT_EQ(seen.size(), kWheel.size());
}

TEST(WheelTurnDraw, JitterTurnsAndCurveCoverExactlyTheirRanges) {
    std::set<int> jitters, turns;
    std::set<engine::Ease> eases;
    // The fixed seed makes the 2000 draws the same in each run, so finding the full ranges isn't
    // left to chance.
    engine::Random random(7);
    for (int i = 0; i < 2000; ++i) {
        const WheelTurn turn = WheelTurn::Draw(kWheel, random);
        jitters.insert(turn.jitter);
        turns.insert(turn.turns);
        eases.insert(turn.ease);
    }
    EXPECT_EQ(*jitters.begin(), -10);
    EXPECT_EQ(*jitters.rbegin(), 9);
    // -10 to 9 are 20 whole numbers and 12 to 17 are 6. With the ends checked as well, no value in
    // between can be missing.
    EXPECT_EQ(jitters.size(), 20u);
    EXPECT_EQ(*turns.begin(), 12);
    EXPECT_EQ(*turns.rbegin(), 17);
    EXPECT_EQ(turns.size(), 6u);
    EXPECT_EQ(eases, std::set<engine::Ease>(WheelTurn::kEases.begin(), WheelTurn::kEases.end()));
}

TEST(WheelTurnDraw, WeightsWithNoWinnerFallBackToTheLastSlot) {
    engine::Random random(3);
    constexpr std::array<int, 4> none{0, 0, 0, 0};
    // With a total weight of zero no slot can win, and the last index, 4 - 1 = 3, is taken. An
    // empty list gives 0 instead of -1.
    EXPECT_EQ(WheelTurn::Draw(none, random).slot, 3);
    constexpr std::array<int, 3> onlyMiddle{0, 5, 0};
    EXPECT_EQ(WheelTurn::Draw(onlyMiddle, random).slot, 1);
    EXPECT_EQ(WheelTurn::Draw(std::span<const int>{}, random).slot, 0);
}

TEST(WheelTurnDraw, TargetIsTheSlotAngleLessJitterLessWholeTurns) {
    struct Case {
        int slot, jitter, turns;
        float target;
    };
    // First row: slot 3 lies at 3 x 45 = 135 degrees; less the jitter of 4 and 12 turns of 360
    // that is -4189. In the second row the negative jitter adds its 10 degrees.
    for (const Case& c : std::vector<Case>{{3, 4, 12, 135 - 4 - 4320}, {0, -10, 17, 10 - 6120}, {7, 9, 13, 315 - 9 - 4680}}) {
        WheelTurn turn;
        turn.slot = c.slot;
        turn.jitter = c.jitter;
        turn.turns = c.turns;
        EXPECT_FLOAT_EQ(turn.TargetAngle(), c.target);
        // Whole turns must not change where the wheel rests: -4189 and 135 - 4 are both 131
        // degrees on the circle.
        EXPECT_NEAR(Mod360(turn.TargetAngle()), Mod360(45.0f * c.slot - c.jitter), 1e-3f);
    }
}

TEST(WheelTurnPresent, RestsOnTheDrawnAngleAfterFiveAndAHalfSecondsAndCallsBackOnce) {
    engine::World world;
    engine::GameObject& wheel = world.CreateObject("Wheel");
    wheel.transform().localRotationZ = 7.0f;  // mid-sway: the target is absolute all the same
    WheelTurn turn;
    turn.slot = 3;
    turn.jitter = -6;
    turn.turns = 14;
    turn.ease = engine::Ease::OutExpo;
    int stopped = 0;
    turn.Present(world, wheel.transform(), [&] { ++stopped; });

    world.StepFrames(60 * 5);  // 5 s
    EXPECT_EQ(stopped, 0);
    // The target is 135 + 6 - 5040 = -4899, so the angle falls during the turn and is still above
    // it after five seconds.
    EXPECT_GT(wheel.transform().localRotationZ, turn.TargetAngle());
    world.StepFrames(60);  // past 5.5 s
    EXPECT_EQ(stopped, 1);
    EXPECT_FLOAT_EQ(wheel.transform().localRotationZ, turn.TargetAngle());
    EXPECT_NEAR(Mod360(wheel.transform().localRotationZ), 141.0f, 1e-2f);
    world.StepFrames(120);
    EXPECT_EQ(stopped, 1);
}

TEST(WheelTurnPresent, AWheelDestroyedMidTurnCallsNothing) {
    engine::World world;
    engine::GameObject& wheel = world.CreateObject("Wheel");
    int stopped = 0;
    WheelTurn turn;
    turn.slot = 1;
    turn.Present(world, wheel.transform(), [&] { ++stopped; });
    world.StepFrames(60);
    // Destroyed one second into the turn; the six seconds that follow reach well past the moment
    // at which the callback would have run.
    world.Destroy(wheel);
    world.StepFrames(60 * 6);
    EXPECT_EQ(stopped, 0);
}

TEST(WheelSway, SixSecondsBetweenMinusAndPlusTenEasedAtBothEnds) {
    struct Case {
        float seconds, degrees;
    };
    // The 0.75 s row tells the eased curve from a straight one: a quarter of the way up, 3 x 0.25²
    // - 2 x 0.25³ = 0.15625 of 20 degrees gives -6.875, where a straight line would give -5. The 9
    // s row is one and a half periods, back at the top.
    for (const Case& c : std::vector<Case>{{0, -10}, {1.5f, 0}, {3, 10}, {4.5f, 0}, {6, -10}, {0.75f, -6.875f}, {9, 10}})
        EXPECT_NEAR(WheelSwayAngle(c.seconds), c.degrees, 1e-4f) << "at " << c.seconds << " s";
}
