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

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
    }
    return e;
}

TEST_F(Panel, AQuickClickOnThePanelNeverReachesTheGame) {
    ASSERT_TRUE(panel->Attach(window, renderer));
    panel->SetOpen(true);
    // The pointer rests on the game, away from the panel, while the panel draws.
    EXPECT_FALSE(panel->HandleEvent(Mouse(SDL_MOUSEMOTION, 600, 460)));
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_TRUE(panel->IsOverPanel(40, 40));
    ASSERT_FALSE(panel->IsOverPanel(600, 460));
    // Down and up on the panel within one frame, before it has drawn again.
    EXPECT_TRUE(panel->HandleEvent(Mouse(SDL_MOUSEMOTION, 40, 40)));
    EXPECT_TRUE(panel->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 40, 40)));
    EXPECT_TRUE(panel->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 40, 40)));
    Frame();
    // A click beside the panel is the game's, and so is the release of a press
    // that began on the game, even when it ends over the panel.
    EXPECT_FALSE(panel->HandleEvent(Mouse(SDL_MOUSEMOTION, 600, 460)));
    Frame();
    EXPECT_FALSE(panel->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 600, 460)));
    EXPECT_FALSE(panel->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 40, 40)));
    // Closed, the panel takes nothing.
    panel->SetOpen(false);
    EXPECT_FALSE(panel->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 40, 40)));
    EXPECT_FALSE(panel->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 40, 40)));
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
