// Determinism of a whole fight on the real executable: with the same seed,
// device time and input script a quick fight writes the same trace line for
// line (compared with a recorded one); another seed gives another fight.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "support/SourceTree.h"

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
    testsupport::TempDir dir{"e2e-trace-" + name};
    std::ofstream(dir / "script.json") << kScript;
    const std::string command = "cd '" + dir.path().string() + "' && '" + std::string(BRAWL_APP_PATH) +
                                "' --headless --data-dir data --seed " + std::to_string(seed) +
                                " --device-time 2026-01-03T17:00:00 --script script.json --trace trace.txt"
                                " 2> stderr.txt";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(dir / "trace.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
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
    std::ifstream in(GoldenPath());
    ASSERT_TRUE(in) << GoldenPath() << " is missing; run with BRAWL_UPDATE_GOLDEN=1 to record it";
    std::vector<std::string> recorded;
    for (std::string line; std::getline(in, line);) recorded.push_back(line);
    ASSERT_EQ(lines.size(), recorded.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i], recorded[i]) << "first difference at line " << i + 1;
    }
    const std::vector<std::string> other = RunTrace("seed2", 2);
    EXPECT_NE(other, lines);
}
