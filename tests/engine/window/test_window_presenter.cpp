// The window presents the drawn frame through the renderer chosen at start;
// on SDL's invisible driver the software renderer's copy can be read back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/SdlWindowRenderer.h"

using namespace engine;

namespace {

class Presenter : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video driver: " << SDL_GetError();
    }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

}  // namespace

TEST_F(Presenter, TheChoiceIsLoggedAndTheFrameReachesTheWindow) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    LogCapture log;
    auto window = SdlWindowRenderer::Create(320, 200, "presenter", false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->presenterName(), "software");
    EXPECT_FALSE(window->accelerated());
    EXPECT_TRUE(log.Contains("presented through the software renderer (SDL_RENDER_DRIVER asks for software)"));
    bool overlayRan = false;
    window->SetBeforePresent([&](SDL_Renderer& r) {
        overlayRan = true;  // where the developer panel draws, over the copied frame
        SDL_SetRenderDrawColor(&r, 0, 0, 255, 255);
        const SDL_Rect corner{0, 0, 10, 10};
        SDL_RenderFillRect(&r, &corner);
    });
    window->BeginFrame(Color(1, 0, 0, 1));
    window->EndFrame();
    EXPECT_TRUE(overlayRan);
    Uint32 middle = 0;
    Uint32 corner = 0;
    const SDL_Rect m{160, 100, 1, 1};
    const SDL_Rect c{2, 2, 1, 1};
    SDL_RenderReadPixels(window->sdlRenderer(), &m, SDL_PIXELFORMAT_ARGB8888, &middle, 4);
    SDL_RenderReadPixels(window->sdlRenderer(), &c, SDL_PIXELFORMAT_ARGB8888, &corner, 4);
    EXPECT_EQ(middle & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(corner & 0xFFFFFF, 0x0000FFu);
}

TEST_F(Presenter, WithoutAHintAWindowIsAlwaysPresented) {
    LogCapture log;
    auto window = SdlWindowRenderer::Create(320, 200, "presenter", false);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->presenterName().empty());
    EXPECT_TRUE(log.Contains("presented through the " + window->presenterName() + " renderer ("));
    window->BeginFrame(Color(0, 1, 0, 1));
    window->EndFrame();
}
