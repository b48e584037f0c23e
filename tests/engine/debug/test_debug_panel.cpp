// The panel drawn for real, on SDL's invisible video driver with a software
// renderer: it must put pixels on the frame and route events only while open.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/debug/DebugOptions.h"
#include "engine/debug/DebugPanel.h"

using namespace engine;

namespace {

class Panel : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video driver: " << SDL_GetError();
        window = SDL_CreateWindow("panel", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
        if (window == nullptr) GTEST_SKIP() << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer == nullptr) GTEST_SKIP() << SDL_GetError();
        options.AddInt("Cheat", "UnlockToLevel", [this] { return level; }, [this](int v) { level = v; }, 0, 99);
        options.AddAction("Cheat", "CheatCoin", [] {});
        options.AddInfo("Device", "Language", [] { return std::string("English"); });
        panel = std::make_unique<DebugPanel>(options);
    }
    void TearDown() override {
        panel.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    long Lit() {
        std::vector<Uint32> pixels(640 * 480);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 640 * 4);
        long lit = 0;
        for (Uint32 p : pixels) lit += (p & 0xFFFFFF) != 0 ? 1 : 0;
        return lit;
    }
    void Frame() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        panel->Draw();
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    DebugOptions options;
    std::unique_ptr<DebugPanel> panel;
    int level = 10;
};

TEST_F(Panel, DrawsOnlyWhileOpen) {
    ASSERT_TRUE(panel->Attach(window, renderer));
    Frame();
    EXPECT_EQ(Lit(), 0);
    panel->SetOpen(true);
    for (int i = 0; i < 3; ++i) Frame();  // ImGui lays a new window out over its first frames
    EXPECT_GT(Lit(), 1000);
}

TEST_F(Panel, F1TogglesAndEventsPassThroughWhileClosed) {
    ASSERT_TRUE(panel->Attach(window, renderer));
    SDL_Event f1{};
    f1.type = SDL_KEYDOWN;
    f1.key.keysym.scancode = SDL_SCANCODE_F1;
    EXPECT_TRUE(panel->HandleEvent(f1));
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(panel->HandleEvent(f1));
    EXPECT_FALSE(panel->IsOpen());
    SDL_Event j{};
    j.type = SDL_KEYDOWN;
    j.key.keysym.scancode = SDL_SCANCODE_J;
    EXPECT_FALSE(panel->HandleEvent(j));
}

TEST_F(Panel, RefusesToAttachWithoutAWindow) {
    LogCapture log;
    EXPECT_FALSE(panel->Attach(nullptr, nullptr));
    EXPECT_FALSE(panel->Attached());
    EXPECT_TRUE(log.Contains("needs a window"));
    panel->SetOpen(true);
    panel->Draw();  // harmless
}

}  // namespace
