// The campaign's curve, loosely: the first level is a short lesson of a few
// exchanges, the next fights last far longer, the chapter's first boss is a
// longer and costlier fight than the regular before it, and by the end of the
// first chapter a careless (one-key) player loses. The full table, every
// level and round, is the difficulty soak under bench/.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/StoryFight.h"

using fight_support::BotStyle;
using fight_support::FightOptions;
using fight_support::StoryFight;

namespace {

constexpr int kMaxFrames = 3 * 60 * 60;

struct Result {
    bool won = false;
    float seconds = 0;
    int landed = 0;
    float healthLeft = 0;  // share of the hero's health
};

// A story level fought by the one-key bot, the hero at the level a player has there.
Result Fight(int chapter, int level, int opponent, int heroLevel) {
    engine::LogCapture quiet;
    FightOptions options;
    options.chapter = chapter;
    options.level = level;
    options.opponent = opponent;
    options.heroLevel = heroLevel;
    options.aiLevel = FightOptions::kGameRule;
    options.bot = BotStyle::Masher;
    StoryFight fight(options);
    EXPECT_TRUE(fight.RunToResult(kMaxFrames)) << fight.TraceLine();
    Result r;
    r.won = fight.PlayerWon();
    r.seconds = static_cast<float>(fight.frames()) / 60.0f;
    r.landed = fight.blowsLanded();
    r.healthLeft = static_cast<float>(std::max(0, fight.player().HP())) / static_cast<float>(fight.player().MaxHP());
    return r;
}

}  // namespace

TEST(DifficultyCurve, TheFirstLevelIsAShortLessonAndTheCampaignAndItsBossesRiseFromThere) {
    // The hero levels are those the campaign's own rewards buy by each level
    // (tests/support/CampaignProgress.h; the difficulty soak prints them).
    const Result first = Fight(0, 0, 34, 2);   // 1-1
    const Result third = Fight(0, 2, 1, 5);    // 1-3
    const Result boss = Fight(0, 4, 3, 8);     // 1-5, the first boss
    const Result lastBoss = Fight(0, 14, 5, 18);  // 1-15, the chapter's last boss

    EXPECT_TRUE(first.won);
    EXPECT_GE(first.landed, 8) << "the lesson lasts a few exchanges, not three blows";
    EXPECT_LT(first.seconds, 20.0f) << "and it stays short";

    EXPECT_TRUE(third.won);
    EXPECT_GT(third.seconds, 3 * first.seconds) << "the first real fight is a fight";
    EXPECT_LT(third.healthLeft, 0.95f) << "the opponent hits back even when mashed";

    EXPECT_GT(boss.seconds, third.seconds) << "the boss lasts longer";
    EXPECT_LT(boss.healthLeft, third.healthLeft) << "and costs more";

    EXPECT_FALSE(lastBoss.won) << "by the end of the first chapter one key is not enough";
}
