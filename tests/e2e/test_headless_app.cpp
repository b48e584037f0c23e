// Runs the real executable headless with small scripts and checks its exit
// codes, its messages and its state dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "engine/render/SdlPtr.h"
#include "tests/support/AppRun.h"

namespace {

using testsupport::AppResult;

class HeadlessApp : public ::testing::Test {
protected:
    // Runs brawl in its folder (headless unless told), on a data folder of its
    // own, with the script (if any) and these flags, and reads its dump.
    AppResult Run(const std::string& script, const std::string& flags, const std::string& env = "",
                  bool headless = true) {
        testsupport::RunOptions options;
        options.script = script;
        options.flags = flags;
        options.env = env;
        options.headless = headless;
        options.deviceTime.reset();
        return app.Run(options);
    }
    testsupport::AppRun app{"e2e-headless"};
};

TEST_F(HeadlessApp, FixedFramesWriteTheDump) {
    const AppResult r = Run("", "--frames 12 --seed 7");
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const nlohmann::json& dump = r.dump;
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["frame"], 12);
    EXPECT_EQ(dump["scene"]["buildIndex"], 0);
    EXPECT_EQ(dump["audio"]["backend"], "silent");
}

TEST_F(HeadlessApp, AScriptRunsToItsEndAndStopsThere) {
    const AppResult r = Run(R"({"steps":[
        {"waitUntil":{"scene":0},"maxFrames":5},
        {"press":"ATK"},
        {"hold":"CHARGE"},
        {"wait":20},
        {"release":"CHARGE"},
        {"axis":"Horizontal","value":-1},
        {"back":true},
        {"wait":9}
    ]})", "");
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const nlohmann::json& dump = r.dump;
    // The first wait is met at once, so the waits' 29 frames end in frame 30.
    EXPECT_EQ(dump["frame"], 30);
    EXPECT_EQ(dump["scene"]["buildIndex"], 0);
    EXPECT_EQ(dump["scene"]["name"], "BootScene");
}

TEST_F(HeadlessApp, AMalformedScriptIsRefusedBeforeTheRun) {
    const AppResult r = Run("{\"steps\":[\n  {\"wait\":1},\n  {\"wiat\":2}\n]}", "");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.log.find("line 3"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("unknown step kind \"wiat\""), std::string::npos) << r.log;
    EXPECT_FALSE(std::filesystem::exists(r.dumpFile));  // no run took place
}

TEST_F(HeadlessApp, BrokenJsonNamesItsLine) {
    const AppResult r = Run("{\"steps\":[\n  {\"wait\":1}\n  {\"wait\":2}\n]}", "");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.log.find("line 3"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("not valid JSON"), std::string::npos) << r.log;
}

TEST_F(HeadlessApp, AnUnmetWaitUntilFailsTheRunButStillDumps) {
    const AppResult r = Run(R"({"steps":[{"wait":3},{"waitUntil":{"object":"Canvas/MenuView"},"maxFrames":10}]})", "");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.log.find("not met within 10 frames"), std::string::npos) << r.log;
    EXPECT_EQ(r.dump["frame"], 3 + 10 + 1);
}

TEST_F(HeadlessApp, FramesRunningOutBeforeTheScriptEndsFailsTheRun) {
    const AppResult r = Run(R"({"steps":[{"wait":100}]})", "--frames 20");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.log.find("20 frames ran out"), std::string::npos) << r.log;
    EXPECT_EQ(r.dump["frame"], 20);
}

TEST_F(HeadlessApp, AnUnknownDebugActionFailsTheRun) {
    const AppResult r = Run(R"({"steps":[{"debugAction":"No such cheat"}]})", "");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.log.find("No such cheat"), std::string::npos) << r.log;
}

TEST_F(HeadlessApp, ScreenshotsAreWrittenAsPng) {
    const AppResult r = Run(R"({"steps":[{"wait":2},{"screenshot":"mid.png"},{"wait":2}]})", "--screenshot end.png");
    ASSERT_EQ(r.exitCode, 0) << r.log;
    for (const char* name : {"mid.png", "end.png"}) {
        std::ifstream png(app / name, std::ios::binary);
        char magic[8] = {};
        png.read(magic, 8);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << name;
    }
}

// Steps draw nothing; the screenshot draws the one frame it saves, and that
// frame shows the boot screen, not an empty surface.
TEST_F(HeadlessApp, ARunWithOneScreenshotStepDrawsOneFrame) {
    const AppResult r = Run(R"({"steps":[{"wait":40},{"screenshot":"boot.png"},{"wait":200}]})", "");
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.dump["render"]["framesDrawn"], 1);
    const engine::SurfacePtr shot(IMG_Load((app / "boot.png").string().c_str()));
    ASSERT_TRUE(shot) << IMG_GetError();
    const engine::SurfacePtr rgba(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->w, 1280);
    int lit = 0;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[4 * x] + row[4 * x + 1] + row[4 * x + 2] > 400) ++lit;
    }
    EXPECT_GT(lit, rgba->w * rgba->h / 500) << "the screenshot shows no title or labels";
}

TEST_F(HeadlessApp, ARunWithoutPicturesDrawsNothing) {
    const AppResult r = Run("", "--frames 30");
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.dump["render"]["framesDrawn"], 0);
}

TEST_F(HeadlessApp, AMissingScriptFileIsRefused) {
    const AppResult r = Run("", "--script nowhere.json");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.log.find("cannot read"), std::string::npos) << r.log;
}

// The desktop loop itself, on SDL's invisible video driver: --frames ends it.
// The system's video and sound drivers keep a few allocations to the end of
// the process, which a sanitizer build would count as our leaks.
TEST_F(HeadlessApp, TheDesktopLoopRunsOnAnInvisibleDriverWhenAskedTo) {
    const AppResult r = Run("", "--frames 20 --developer",
                            "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", false);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const nlohmann::json& dump = r.dump;
    EXPECT_EQ(dump["frame"], 20);
    EXPECT_EQ(dump["scene"]["name"], "BootScene");
}

TEST_F(HeadlessApp, WithoutADisplayTheDesktopRunsHeadless) {
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
        std::getenv("SDL_VIDEODRIVER") != nullptr)
        GTEST_SKIP() << "this machine has a display: the game would open its window";
    const AppResult r = Run("", "--frames 15", "ASAN_OPTIONS=detect_leaks=0", false);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("running headless instead"), std::string::npos) << r.log;
    EXPECT_EQ(r.dump["frame"], 15);
}

}  // namespace
