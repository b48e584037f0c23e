// Whole story fights without a screen: a simple bot against the opponent's
// AI reaches a result at weak, middling and strong AI levels; the same seed
// gives the same fight frame for frame, and another seed another fight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/SourceTree.h"
#include "support/StoryFight.h"

using fight_support::FightOptions;
using fight_support::StoryFight;

namespace {

// Three minutes of fight at 60 frames a second.
constexpr int kMaxFrames = 3 * 60 * 60;
constexpr int kTraceFrames = 600;

std::vector<std::string> Trace(const FightOptions& options, int frames) {
    StoryFight fight(options);
    std::vector<std::string> lines;
    for (int i = 0; i < frames && !fight.Over(); ++i) {
        fight.Step();
        lines.push_back(fight.TraceLine());
    }
    return lines;
}

// The traced fight: the default mid-campaign fight, the hero at about the level
// a player who plays the story straight through has there.
FightOptions TraceOptions() {
    FightOptions options;
    options.heroLevel = 19;
    return options;
}

std::filesystem::path GoldenPath() {
    return (test_support::SourceTree() / "tests/game/battle") / "golden" / "story_fight_seed1_ai5.trace";
}

}  // namespace

class BotFight : public ::testing::TestWithParam<int> {};

TEST_P(BotFight, TheFightReachesAResultWithinBoundedFrames) {
    engine::LogCapture quiet;
    FightOptions options;
    options.aiLevel = GetParam();
    StoryFight fight(options);
    const int hp = fight.npc().HP();
    ASSERT_TRUE(fight.RunToResult(kMaxFrames)) << fight.TraceLine();
    EXPECT_TRUE(fight.player().HP() < 1 || fight.npc().HP() < 1) << fight.TraceLine();
    EXPECT_LT(fight.npc().HP(), hp);  // the bot landed blows
    EXPECT_LT(fight.player().HP(), fight.player().MaxHP()) << "the opponent fought back";
    std::cout << "AI level " << GetParam() << ": " << (fight.PlayerWon() ? "bot won" : "AI won") << " after "
              << fight.frames() / 60.0f << " s\n";
}

INSTANTIATE_TEST_SUITE_P(AILevels, BotFight, ::testing::Values(0, 5, 9));

TEST(FightTrace, TheSameSeedGivesTheSameFightFrameForFrame) {
    engine::LogCapture quiet;
    FightOptions options = TraceOptions();
    const auto a = Trace(options, kTraceFrames);
    const auto b = Trace(options, kTraceFrames);
    ASSERT_EQ(a.size(), static_cast<std::size_t>(kTraceFrames)) << a.back();
    EXPECT_EQ(a, b);
    options.seed = 2;
    const auto c = Trace(options, kTraceFrames);
    EXPECT_NE(a, c);
}

TEST(FightTrace, AShortScriptedFightMatchesItsRecordedTrace) {
    engine::LogCapture quiet;
    const FightOptions options = TraceOptions();
    const auto lines = Trace(options, kTraceFrames);
    const std::filesystem::path golden = GoldenPath();
    if (std::getenv("BRAWL_UPDATE_GOLDEN") != nullptr) {
        std::filesystem::create_directories(golden.parent_path());
        std::ofstream out(golden);
        for (const std::string& line : lines) out << line << '\n';
    }
    std::ifstream in(golden);
    ASSERT_TRUE(in) << golden << " is missing; run with BRAWL_UPDATE_GOLDEN=1 to record it";
    std::vector<std::string> recorded;
    for (std::string line; std::getline(in, line);) recorded.push_back(line);
    ASSERT_EQ(recorded.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i], recorded[i]) << "first difference at line " << i + 1;
}
