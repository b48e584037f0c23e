// Runs the real executable headless with small scripts and checks its exit
// codes, its messages and its state dump.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string errors;  // what the run wrote to stderr
};

class HeadlessApp : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = dir / name;
        std::ofstream(file) << text;
        return file;
    }
    // Runs brawl in the temp folder with --headless and a data folder of its own.
    RunResult Run(const std::string& args, const std::string& env = "", bool headless = true) {
        const std::filesystem::path errFile = dir / "stderr.txt";
        const std::string command = "cd '" + dir.path().string() + "' && " + env + " '" + std::string(BRAWL_APP_PATH) +
                                    "'" + (headless ? " --headless" : "") + " --data-dir data " + args + " 2> '" +
                                    errFile.string() + "'";
        const int status = std::system(command.c_str());
        RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errFile);
        std::stringstream s;
        s << in.rdbuf();
        r.errors = s.str();
        return r;
    }
    nlohmann::json Dump(const std::string& name = "dump.json") {
        std::ifstream in(dir / name);
        return nlohmann::json::parse(in, nullptr, false);
    }
    testsupport::TempDir dir{"e2e-headless"};
};

TEST_F(HeadlessApp, FixedFramesWriteTheDump) {
    const RunResult r = Run("--frames 12 --seed 7 --dump-state dump.json");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const nlohmann::json dump = Dump();
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["frame"], 12);
    EXPECT_EQ(dump["scene"]["buildIndex"], 0);
    EXPECT_EQ(dump["audio"]["backend"], "silent");
}

TEST_F(HeadlessApp, AScriptRunsToItsEndAndStopsThere) {
    Write("script.json", R"({"steps":[
        {"waitUntil":{"scene":0},"maxFrames":5},
        {"press":"ATK"},
        {"hold":"CHARGE"},
        {"wait":20},
        {"release":"CHARGE"},
        {"axis":"Horizontal","value":-1},
        {"back":true},
        {"wait":9}
    ]})");
    const RunResult r = Run("--script script.json --dump-state dump.json");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const nlohmann::json dump = Dump();
    // The first wait is met at once, so the waits' 29 frames end in frame 30.
    EXPECT_EQ(dump["frame"], 30);
    EXPECT_EQ(dump["scene"]["buildIndex"], 0);
    EXPECT_EQ(dump["scene"]["name"], "BootScene");
}

TEST_F(HeadlessApp, AMalformedScriptIsRefusedBeforeTheRun) {
    Write("bad.json", "{\"steps\":[\n  {\"wait\":1},\n  {\"wiat\":2}\n]}");
    const RunResult r = Run("--script bad.json --dump-state dump.json");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("line 3"), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("unknown step kind \"wiat\""), std::string::npos) << r.errors;
    EXPECT_FALSE(std::filesystem::exists(dir / "dump.json"));  // no run took place
}

TEST_F(HeadlessApp, BrokenJsonNamesItsLine) {
    Write("bad.json", "{\"steps\":[\n  {\"wait\":1}\n  {\"wait\":2}\n]}");
    const RunResult r = Run("--script bad.json");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("line 3"), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("not valid JSON"), std::string::npos) << r.errors;
}

TEST_F(HeadlessApp, AnUnmetWaitUntilFailsTheRunButStillDumps) {
    Write("wait.json", R"({"steps":[{"wait":3},{"waitUntil":{"object":"Canvas/MenuView"},"maxFrames":10}]})");
    const RunResult r = Run("--script wait.json --dump-state dump.json");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("not met within 10 frames"), std::string::npos) << r.errors;
    EXPECT_EQ(Dump()["frame"], 3 + 10 + 1);
}

TEST_F(HeadlessApp, FramesRunningOutBeforeTheScriptEndsFailsTheRun) {
    Write("long.json", R"({"steps":[{"wait":100}]})");
    const RunResult r = Run("--script long.json --frames 20 --dump-state dump.json");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("20 frames ran out"), std::string::npos) << r.errors;
    EXPECT_EQ(Dump()["frame"], 20);
}

TEST_F(HeadlessApp, AnUnknownDebugActionFailsTheRun) {
    Write("debug.json", R"({"steps":[{"debugAction":"No such cheat"}]})");
    const RunResult r = Run("--script debug.json");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("No such cheat"), std::string::npos) << r.errors;
}

TEST_F(HeadlessApp, ScreenshotsAreWrittenAsPng) {
    Write("shot.json", R"({"steps":[{"wait":2},{"screenshot":"mid.png"},{"wait":2}]})");
    const RunResult r = Run("--script shot.json --screenshot end.png");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    for (const char* name : {"mid.png", "end.png"}) {
        std::ifstream png(dir / name, std::ios::binary);
        char magic[8] = {};
        png.read(magic, 8);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << name;
    }
}

TEST_F(HeadlessApp, AMissingScriptFileIsRefused) {
    const RunResult r = Run("--script nowhere.json");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("cannot read"), std::string::npos) << r.errors;
}

// The desktop loop itself, on SDL's invisible video driver: --frames ends it.
// The system's video and sound drivers keep a few allocations to the end of
// the process, which a sanitizer build would count as our leaks.
TEST_F(HeadlessApp, TheDesktopLoopRunsOnAnInvisibleDriverWhenAskedTo) {
    const RunResult r = Run("--frames 20 --developer --dump-state dump.json",
                            "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", false);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const nlohmann::json dump = Dump();
    EXPECT_EQ(dump["frame"], 20);
    EXPECT_EQ(dump["scene"]["name"], "BootScene");
}

// The seed a window launch logs ("" when it logs none).
std::string LoggedSeed(const std::string& errors) {
    const std::string mark = "[Game] random seed ";
    const std::size_t at = errors.find(mark);
    if (at == std::string::npos) return "";
    const std::size_t from = at + mark.size();
    return errors.substr(from, errors.find(' ', from) - from);
}

// Every player draws their own brackets and texts: a window launch without
// --seed takes a fresh seed and logs it; --seed and headless runs keep theirs.
TEST_F(HeadlessApp, EachWindowLaunchWithoutASeedDrawsItsOwn) {
    const std::string env = "SDL_VIDEODRIVER=offscreen BRAWL_LOG=info ASAN_OPTIONS=detect_leaks=0";
    const RunResult first = Run("--frames 5", env, false);
    const RunResult second = Run("--frames 5", env, false);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_NE(LoggedSeed(first.errors), "");
    EXPECT_NE(LoggedSeed(first.errors), LoggedSeed(second.errors));
    const RunResult given = Run("--frames 5 --seed 7", env, false);
    ASSERT_EQ(given.exitCode, 0) << given.errors;
    EXPECT_EQ(LoggedSeed(given.errors), "");
    const RunResult headless = Run("--frames 5", "BRAWL_LOG=info");
    ASSERT_EQ(headless.exitCode, 0) << headless.errors;
    EXPECT_EQ(LoggedSeed(headless.errors), "");
}

TEST_F(HeadlessApp, WithoutADisplayTheDesktopRunsHeadless) {
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
        std::getenv("SDL_VIDEODRIVER") != nullptr)
        GTEST_SKIP() << "this machine has a display: the game would open its window";
    const RunResult r = Run("--frames 15 --dump-state dump.json", "ASAN_OPTIONS=detect_leaks=0", false);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("running headless instead"), std::string::npos) << r.errors;
    EXPECT_EQ(Dump()["frame"], 15);
}

}  // namespace
