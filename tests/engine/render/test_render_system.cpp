/*
 * Checks in what order and at what place a RenderSystem draws a world. The ordering tests use
 * drawables that write a label to a shared list instead of drawing, and compare that list after a
 * world step. The placement tests read single pixels back from an offscreen renderer after the
 * step. A renderer has to be attached before stepping, since without one the drawables are not
 * called at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LookLibrary.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using rendertest::Near;

namespace {

// Records what it is asked to draw.
struct Probe : WorldDrawable {
    // Points at the fixture's list and is not owned, so that list has to outlive the probe's last
    // draw.
    std::vector<std::string>* log;
    std::string label;
    Probe(std::vector<std::string>* l, std::string n, std::string layer, int order) : log(l), label(std::move(n)) {
        sortingLayer = std::move(layer);
        sortingOrder = order;
    }
    void DrawWorld(Renderer&, const CameraView&) override { log->push_back(label); }
};

class RenderSystemTest : public ::testing::Test {
protected:
    World world;
    // Members are initialised in the order they are declared, so this has to stay below world.
    RenderSystem& rs = world.Service<RenderSystem>();
    std::vector<std::string> drawn;

    Camera& MakeCamera(const char* name, float depth = 0) {
        Camera& c = world.CreateObject(name).AddComponent<Camera>();
        c.depth = depth;
        return c;
    }
    // Two different layers are meant here: the named sorting layer decides the draw order, and the
    // numbered object layer is what a camera's culling mask selects.
    Probe& MakeProbe(std::string label, std::string layer, int order, int objectLayer = 0) {
        GameObject& o = world.CreateObject(label);
        o.SetLayer(objectLayer);
        return o.AddComponent<Probe>(&drawn, label, std::move(layer), order);
    }
    OffscreenRenderer& Attach(int w = 160, int h = 90) {
        auto r = std::make_unique<OffscreenRenderer>(w, h);
        // The reference is taken before the pointer is moved away. The render system owns the
        // renderer from then on, so the reference is good only while it keeps it.
        OffscreenRenderer& ref = *r;
        rs.SetRenderer(std::move(r));
        return ref;
    }
};

TEST_F(RenderSystemTest, WithoutARendererNothingIsDrawn) {
    MakeCamera("Main");
    MakeProbe("a", "Default", 0);
    world.Step();
    EXPECT_TRUE(drawn.empty());
}

TEST_F(RenderSystemTest, SortsByLayerThenOrderThenCreation) {
    rs.SetSortingLayers({"BG", "Default", "Character", "SKILL", "FX", "UI"});
    Attach();
    MakeCamera("Main");
    MakeProbe("fx", "FX", -5);
    MakeProbe("char2", "Character", 3);
    // An order of 100 does not lift this above the other layers, because the order counts only
    // within one layer.
    MakeProbe("bg", "BG", 100);
    MakeProbe("char1a", "Character", 1);
    MakeProbe("char1b", "Character", 1);
    MakeProbe("odd1", "Zeta", 0);   // unknown layers go last, in order of first use
    MakeProbe("odd2", "Alpha", -100);
    MakeProbe("def", "Default", 0);
    world.Step();
    // The two probes with order 1 tie and keep their creation order. Likewise odd1 stays before
    // odd2 in spite of orders 0 and -100, because their layers already differ in rank.
    const std::vector<std::string> expected{"bg", "def", "char1a", "char1b", "char2", "fx", "odd1", "odd2"};
    EXPECT_EQ(drawn, expected);
    EXPECT_LT(rs.SortingLayerRank("UI"), rs.SortingLayerRank("Zeta"));
    EXPECT_LT(rs.SortingLayerRank("Zeta"), rs.SortingLayerRank("Alpha"));
}

TEST_F(RenderSystemTest, CamerasDrawByDepthAndCullByLayer) {
    Attach();
    Camera& back = MakeCamera("Back", -1);
    // Bit 0 selects object layer 0 and bit 8, below, selects layer 8. The masks do not overlap, so
    // each visible probe is drawn by just one camera.
    back.cullingMask = 1u << 0;
    Camera& front = MakeCamera("Front", 5);
    front.cullingMask = 1u << 8;
    front.clearFlags = CameraClear::Nothing;
    MakeProbe("world", "Default", 0, 0);
    MakeProbe("hud", "Default", 0, 8);
    Probe& hidden = MakeProbe("inactive", "Default", 0, 0);
    // The two hidden probes cover separate switches: here the whole object is inactive, below only
    // the component is disabled.
    hidden.gameObject().SetActive(false);
    Probe& disabled = MakeProbe("disabled", "Default", 0, 0);
    disabled.SetEnabled(false);
    world.Step();
    EXPECT_EQ(drawn, (std::vector<std::string>{"world", "hud"}));
}

TEST_F(RenderSystemTest, OverlayPassesRunAfterCamerasByOrder) {
    Attach();
    MakeCamera("Main");
    MakeProbe("world", "Default", 0);
    rs.AddOverlayPass(10, [this](Renderer&) { drawn.push_back("ui10"); });
    // The returned handle is kept because it is what removes this pass later.
    const auto tooltip = rs.AddOverlayPass(20, [this](Renderer&) { drawn.push_back("ui20"); });
    // Added last but with the lowest order, so the expected list fails if passes run in the order
    // they were added.
    rs.AddOverlayPass(-5, [this](Renderer&) { drawn.push_back("ui-5"); });
    world.Step();
    EXPECT_EQ(drawn, (std::vector<std::string>{"world", "ui-5", "ui10", "ui20"}));
    // Emptied so that the second comparison sees the labels of the second step alone.
    drawn.clear();
    rs.RemoveOverlayPass(tooltip);
    world.Step();
    EXPECT_EQ(drawn, (std::vector<std::string>{"world", "ui-5", "ui10"}));
}

TEST_F(RenderSystemTest, SpritesLandWhereTheCameraSeesThem) {
    OffscreenRenderer& r = Attach(160, 90);
    world.Service<LookLibrary>().Define("white", Look{});
    Camera& cam = MakeCamera("Main");
    cam.orthographicSize = 4.5f;  // 10 pixels a unit
    cam.backgroundColor = Color::Blue();
    GameObject& o = world.CreateObject("box");
    o.transform().localPosition = {2, 1, 0};
    o.transform().localScale = {-2, 1, 1};  // mirrored and twice as wide
    auto& sprite = o.AddComponent<SpriteRenderer>("white");
    // With the scale this gives 2 x 2 units: 1 x 2 wide, mirroring aside, and 2 x 1 high.
    sprite.size = {1, 2};
    sprite.color = Color::Red();
    world.Step();
    // Centre (80 + 20, 45 - 10) = (100, 35); 20 x 20 pixels.
    EXPECT_TRUE(Near(r.ReadPixel(100, 35), Color::Red()));
    // The sprite covers x 90 to 110 and y 25 to 45. This point is just inside its upper left
    // corner, and the next two lie just past the left and the bottom edge.
    EXPECT_TRUE(Near(r.ReadPixel(91, 26), Color::Red()));
    EXPECT_TRUE(Near(r.ReadPixel(88, 35), Color::Blue()));
    EXPECT_TRUE(Near(r.ReadPixel(100, 47), Color::Blue()));
    const Rect b = sprite.WorldBounds();
    // The centre (2, 1) less half of 2 x 2 gives the corner (1, 0). The negative scale must not
    // give a negative width; it shows up as flipX instead.
    EXPECT_FLOAT_EQ(b.x, 1);
    EXPECT_FLOAT_EQ(b.y, 0);
    EXPECT_FLOAT_EQ(b.width, 2);
    EXPECT_FLOAT_EQ(b.height, 2);
    EXPECT_TRUE(sprite.ScreenDraw(cam.View()).flipX);
}

TEST_F(RenderSystemTest, ViewportCameraDrawsOnlyInItsRect) {
    OffscreenRenderer& r = Attach(100, 100);
    Camera& main = MakeCamera("Main");
    main.backgroundColor = Color::Blue();
    // The greater depth makes this camera draw after the main one, so its background is not
    // painted over.
    Camera& corner = MakeCamera("Corner", 1);
    corner.viewport = {0.5f, 0.5f, 0.5f, 0.5f};  // upper right
    corner.backgroundColor = Color::Red();
    world.Step();
    // Viewports count y upwards and pixels count it downwards, so the upper right quarter is x 50
    // to 100 and y 0 to 50.
    EXPECT_TRUE(Near(r.ReadPixel(75, 25), Color::Red()));
    EXPECT_TRUE(Near(r.ReadPixel(25, 25), Color::Blue()));
    EXPECT_TRUE(Near(r.ReadPixel(75, 75), Color::Blue()));
}

TEST_F(RenderSystemTest, TheFrameShowsTheClearColourWhereNoCameraClears) {
    struct Case {
        Rect viewport;
        CameraClear clear;
        bool textureCameraFirst;
        Color inside, outside;  // at (50, 50) and at (2, 97)
    };
    // The pixel (2, 97) is 0.02 from the left and about 0.03 from the bottom. The viewports
    // starting at 0.1 and at 0.05 both miss it, so the frame's clear colour has to show there.
    const Case cases[] = {
        {{0, 0, 1, 1}, CameraClear::SolidColor, false, Color::Red(), Color::Red()},
        {{0, 0, 1, 1}, CameraClear::SolidColor, true, Color::Red(), Color::Red()},
        {{0.1f, 0.1f, 0.9f, 0.9f}, CameraClear::SolidColor, false, Color::Red(), Color::Green()},
        {{0, 0.05f, 1, 0.95f}, CameraClear::SolidColor, false, Color::Red(), Color::Green()},
        {{0, 0, 1, 1}, CameraClear::Nothing, false, Color::Green(), Color::Green()},
    };
    OffscreenRenderer& r = Attach(100, 100);
    rs.clearColor = Color::Green();
    for (const Case& c : cases) {
        GameObject& holder = world.CreateObject("Cameras");
        Camera& cam = holder.AddComponent<Camera>();
        cam.viewport = c.viewport;
        cam.clearFlags = c.clear;
        cam.backgroundColor = Color::Red();
        if (c.textureCameraFirst) {
            // The lower depth makes this camera run first, into a texture, which must not change
            // what the screen shows. As a child of the holder it is destroyed along with it.
            Camera& mirror = world.CreateObject("Mirror", &holder).AddComponent<Camera>();
            mirror.depth = -1;
            mirror.targetTexture = "mirror";
            mirror.backgroundColor = Color::Blue();
        }
        world.Step();
        EXPECT_TRUE(Near(r.ReadPixel(50, 50), c.inside)) << c.viewport.y;
        EXPECT_TRUE(Near(r.ReadPixel(2, 97), c.outside)) << c.viewport.y;
        // The cameras of one case must be gone before the next, or they would go on drawing into
        // the same frame.
        world.DestroyImmediate(holder);
    }
}

TEST_F(RenderSystemTest, CameraIntoARenderTextureShownByALook) {
    OffscreenRenderer& r = Attach(100, 100);
    world.Service<LookLibrary>().Define("white", Look{});
    Camera& portrait = MakeCamera("PortraitCam", -10);
    portrait.targetTexture = "portrait";
    portrait.targetWidth = 20;
    portrait.targetHeight = 20;
    portrait.backgroundColor = Color::Green();
    // No object is on layer 5, so the texture holds nothing but the green background.
    portrait.cullingMask = 1u << 5;
    Camera& main = MakeCamera("Main");
    main.backgroundColor = Color::Black();
    main.cullingMask = 1u << 0;
    rs.AddOverlayPass(0, [](Renderer& out) {
        SpriteDraw s;
        // The prefix makes the renderer take the texture with the name given in targetTexture
        // instead of a look from the library.
        s.look = "rt:portrait";
        s.rect = {0, 0, 50, 50};
        out.DrawSprite(s);
    });
    world.Step();
    EXPECT_TRUE(Near(r.ReadPixel(25, 25), Color::Green()));
    // This point lies outside the 50 x 50 sprite, so it shows the main camera's background and
    // proves that the green did not reach the screen directly.
    EXPECT_TRUE(Near(r.ReadPixel(75, 75), Color::Black()));
}

}  // namespace
