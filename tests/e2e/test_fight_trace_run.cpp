// Determinism of a whole fight on the real executable: with the same seed,
// device time and input script a quick fight writes the same trace line for
// line (compared with a recorded one); another seed gives another fight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/AppRun.h"
#include "tests/support/SourceTree.h"

namespace {

// Into the fight, up to the opponent, then strikes and pauses for some seconds.
constexpr const char* kScript = R"({"steps":[
    {"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},
    {"wait":330},
    {"debugAction":"QuickFight"},
    {"waitUntil":{"scene":"Battle"},"maxFrames":120},
    {"wait":330},
    {"axis":"Horizontal","value":1},
    {"wait":30},
    {"axis":"Horizontal","value":0},
    {"press":"ATK"},{"wait":16},{"press":"ATK"},{"wait":16},{"press":"ATK"},{"wait":16},{"press":"ATK"},
    {"wait":90},
    {"press":"KI"},{"wait":60},
    {"press":"ATK"},{"wait":16},{"press":"ATK"},
    {"wait":150}
]})";

std::vector<std::string> RunTrace(const std::string& name, int seed) {
    testsupport::AppRun app{"e2e-trace-" + name};
    const testsupport::AppResult run =
        app.Run("trace", kScript, "--seed " + std::to_string(seed) + " --trace trace.txt");
    EXPECT_TRUE(run.ok()) << run.Why();
    return testsupport::ReadLines(app / "trace.txt");
}

std::filesystem::path GoldenPath() {
    return (test_support::SourceTree() / "tests/e2e") / "golden" / "quick_fight_seed1.trace";
}

}  // namespace

TEST(FightTraceRun, AQuickFightRepeatsItsRecordedTraceAndAnotherSeedDiffers) {
    const std::vector<std::string> lines = RunTrace("seed1", 1);
    ASSERT_GT(lines.size(), 400u);
    if (std::getenv("BRAWL_UPDATE_GOLDEN") != nullptr) {
        std::ofstream out(GoldenPath());
        for (const std::string& line : lines) out << line << '\n';
    }
    ASSERT_TRUE(std::filesystem::exists(GoldenPath()))
        << GoldenPath() << " is missing; run with BRAWL_UPDATE_GOLDEN=1 to record it";
    const std::vector<std::string> recorded = testsupport::ReadLines(GoldenPath());
    ASSERT_EQ(lines.size(), recorded.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i], recorded[i]) << "first difference at line " << i + 1;
    }
    const std::vector<std::string> other = RunTrace("seed2", 2);
    EXPECT_NE(other, lines);
}
