// The window presents the drawn frame through the renderer chosen at start;
// on SDL's invisible driver the software renderer's copy can be read back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/input/SdlEventPump.h"
#include "engine/platform/Device.h"
#include "engine/render/SdlWindowRenderer.h"

using namespace engine;

namespace {

// Checks SdlWindowRenderer from the choice of presenter through to the pixels that end up in the
// window, and the size rule that ties window to frame. The fixture holds SDL's video subsystem
// open for one test at a time; a test that needs a known presenter sets the render driver hint
// before Create. Drawing runs between BeginFrame and EndFrame, and pixels are read back only after
// EndFrame. The last test hands the same size rule to the event pump, so pointer and device agree
// with the frame.
class Presenter : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver while the subsystem starts, so the variable has to be set
        // first; the 1 overwrites a value already in the environment.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video driver: " << SDL_GetError();
    }
    void TearDown() override {
        // Hints belong to the whole process: left set, "software" would carry over into the test
        // that runs without a hint.
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

}  // namespace

TEST_F(Presenter, TheChoiceIsLoggedAndTheFrameReachesTheWindow) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // The capture has to exist before Create, which is where the choice is logged.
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
    // The middle of 320x200 lies outside the 10x10 overlay and shows the copied frame; (2, 2) lies
    // inside it and shows the overlay on top.
    const SDL_Rect m{160, 100, 1, 1};
    const SDL_Rect c{2, 2, 1, 1};
    SDL_RenderReadPixels(window->sdlRenderer(), &m, SDL_PIXELFORMAT_ARGB8888, &middle, 4);
    SDL_RenderReadPixels(window->sdlRenderer(), &c, SDL_PIXELFORMAT_ARGB8888, &corner, 4);
    // ARGB8888 keeps alpha in the top byte, so the mask leaves 0xRRGGBB: red is 0xFF0000 and blue
    // 0x0000FF.
    EXPECT_EQ(middle & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(corner & 0xFFFFFF, 0x0000FFu);
}

TEST_F(Presenter, WithoutAHintAWindowIsAlwaysPresented) {
    LogCapture log;
    auto window = SdlWindowRenderer::Create(320, 200, "presenter", false);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->presenterName().empty());
    // The presenter differs between machines, so the test only asks that the log and
    // presenterName() agree.
    EXPECT_TRUE(log.Contains("presented through the " + window->presenterName() + " renderer ("));
    window->BeginFrame(Color(0, 1, 0, 1));
    window->EndFrame();
}

// A window larger than 1280x720 draws a frame of its shape with no more
// pixels than that, and the present scales it over the whole window.
TEST_F(Presenter, ALargeWindowDrawsABoundedFrameThatThePresentScalesUp) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    auto window = SdlWindowRenderer::Create(2560, 1440, "presenter", false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Width(), 1280);
    EXPECT_EQ(window->Height(), 720);
    window->BeginFrame(Color(1, 0, 0, 1));
    // Given in frame units: at twice the size it covers the window from (1280, 720) on.
    window->FillRect({640, 360, 640, 360}, Color(0, 1, 0, 1));  // the frame's lower right quarter
    window->EndFrame();
    auto pixel = [&](int x, int y) {
        Uint32 p = 0;
        const SDL_Rect at{x, y, 1, 1};
        SDL_RenderReadPixels(window->sdlRenderer(), &at, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        return p & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(100, 100), 0xFF0000u);
    EXPECT_EQ(pixel(2500, 1400), 0x00FF00u) << "the quarter fills the window's lower right quarter";
    // As low as the green pixel, but x 1200 is left of 1280, so the clear colour still shows.
    EXPECT_EQ(pixel(1200, 1400), 0xFF0000u);
}

TEST(FrameSize, IsTheWindowsUpToItsPixelBoundThenTheSameShapeSmaller) {
    struct Case {
        int w, h, frameW, frameH;
    };
    // Over the bound both sides shrink by the root of bound over area, rounded down. For 1440x1080
    // that is sqrt(921600 / 1555200), about 0.7698, which gives 1108.5 by 831.4 and so 1108x831.
    for (const Case& c : std::vector<Case>{{1280, 720, 1280, 720},
                                           {800, 600, 800, 600},
                                           {1440, 1080, 1108, 831},
                                           {2560, 1440, 1280, 720},
                                           {2520, 1080, 1466, 628},
                                           {3840, 2160, 1280, 720}}) {
        int fw = 0, fh = 0;
        SdlWindowRenderer::FrameSizeFor(c.w, c.h, fw, fh);
        EXPECT_EQ(fw, c.frameW) << c.w << "x" << c.h;
        EXPECT_EQ(fh, c.frameH) << c.w << "x" << c.h;
        EXPECT_LE(fw * fh, SdlWindowRenderer::kMaxFramePixels);
    }
}

// The pump scales the mouse from the window to the smaller frame the game
// lays out on, and a resized window gives the device the frame's size.
TEST_F(Presenter, TheMouseLandsOnTheFrameNotTheWindow) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    World world;
    World::Scope scope(world);
    Device& device = world.SetService(std::make_unique<Device>(Device::Config{}));
    auto window = SdlWindowRenderer::Create(2560, 1440, "presenter", false);
    ASSERT_NE(window, nullptr);
    device.SetScreenSize(window->Width(), window->Height());
    SdlEventPump pump(world);
    pump.SetScreenSizeRule(&SdlWindowRenderer::FrameSizeFor);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.windowID = SDL_GetWindowID(window->window());
    // Window coordinates: the 2560 wide window shows a 1280 wide frame, so 2000 and 1000 halve to
    // 1000 and 500.
    down.button.x = 2000;
    down.button.y = 1000;
    pump.HandleEvent(down);
    const PointerInput& pointer = world.Service<PointerInput>();
    EXPECT_TRUE(pointer.held);
    EXPECT_FLOAT_EQ(pointer.position.x, 1000);
    EXPECT_FLOAT_EQ(pointer.position.y, 500);

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For this event data1 and data2 are the window's new width and height; the device must
    // receive them after the size rule, as 1466x628.
    resize.window.data1 = 2520;
    resize.window.data2 = 1080;
    pump.HandleEvent(resize);
    EXPECT_EQ(device.ScreenWidth(), 1466);
    EXPECT_EQ(device.ScreenHeight(), 628);
}
