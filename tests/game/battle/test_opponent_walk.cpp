// The opponent's walk always closes in: against a player who stands still,
// it never stays in its run without moving (a stale or zero walking direction
// once left it running on the spot for minutes).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/fighters/StateID.h"
#include "support/StoryFight.h"

using fight_support::FightOptions;
using fight_support::StoryFight;

class OpponentWalk : public ::testing::TestWithParam<int> {};

TEST_P(OpponentWalk, AgainstAnIdlePlayerTheWalkNeverStandsStillForASecond) {
    engine::LogCapture quiet;
    FightOptions options;
    options.seed = static_cast<std::uint64_t>(GetParam());
    StoryFight fight(options);
    constexpr int kTwoMinutes = 2 * 60 * 60;
    int still = 0;
    int longest = 0;
    int walked = 0;
    float lastX = fight.npc().transform().position().x;
    // The bot is not driven: the player stands where the fight began.
    for (int i = 0; i < kTwoMinutes && !fight.Over(); ++i) {
        fight.world().Step();
        const float x = fight.npc().transform().position().x;
        const bool walking = fight.npc().stateID() == game::StateID::MoveStateID;
        if (walking) ++walked;
        still = walking && std::fabs(x - lastX) < 1e-3f ? still + 1 : 0;
        if (still > longest) longest = still;
        lastX = x;
    }
    EXPECT_GT(walked, 0) << "the opponent walked at least once";
    EXPECT_LE(longest, 60) << "frames in the walk without moving";
}

INSTANTIATE_TEST_SUITE_P(Seeds, OpponentWalk, ::testing::Range(1, 9));
