/*
 * Checks which clickable object a pointer press reaches. Each handler appends its object's name to
 * a shared list, so the tests can tell who was clicked and how often. A press arrives either
 * through a hook in the Input phase followed by a world step, or directly through ClickAt and
 * HitTest of the click system. The fixture's screen and camera must be set up first, because they
 * decide which world point a pixel stands for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/render/ObjectClickSystem.h"
#include "engine/render/ObjectClickable.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class ObjectClicksTest : public ::testing::Test {
protected:
    World world;
    std::vector<std::string> clicks;
    void SetUp() override {
        world.Service<RenderSystem>().SetScreenSize(200, 100);
        Camera& cam = world.CreateObject("Main").AddComponent<Camera>();
        cam.orthographicSize = 5;  // 10 pixels a unit, world origin at (100, 50)
        cam.gameObject().SetTag("MainCamera");
    }
    // The sprite is 2 x 2 units, so one placed at the world origin covers x 90 to 110 and y 40 to
    // 60 on the screen.
    GameObject& Clickable(std::string name, Vec3 at, std::string layer, int order) {
        GameObject& o = world.CreateObject(name);
        o.transform().localPosition = at;
        auto& s = o.AddComponent<SpriteRenderer>("white", Vec2{2, 2});
        s.sortingLayer = std::move(layer);
        s.sortingOrder = order;
        // The name is captured by value because the handler runs long after this parameter is
        // gone.
        o.AddComponent<ObjectClickable>([this, name] { clicks.push_back(name); });
        return o;
    }
    void PressAt(Vec2 p, bool overUi = false) {
        auto& pointer = world.Service<PointerInput>();
        // The hook runs later, inside Step, so the point and the flag are copied into it.
        world.AddFrameHook(FramePhase::Input, [&pointer, p, overUi] {
            pointer.BeginFrame();
            pointer.Press(p);
            pointer.overUi = overUi;
        }, 0);
        world.Step();
    }
};

TEST_F(ObjectClicksTest, TopMostUnderThePointerGetsTheClick) {
    world.Service<RenderSystem>().SetSortingLayers({"BG", "Character"});
    Clickable("back", {0, 0, 0}, "BG", 50);
    Clickable("front", {0.5f, 0, 0}, "Character", 0);
    Clickable("far", {6, 0, 0}, "Character", 9);
    // This pixel is the world origin. It lies in back and in front, which reaches from x -0.5 to
    // 1.5, but not in far, which starts at 5. The layer decides before the order, so front wins
    // despite 0 against 50.
    PressAt({100, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"front"}));
}

TEST_F(ObjectClicksTest, PressesOverTheUiOrOnNothingAreIgnored) {
    Clickable("thing", {0, 0, 0}, "Default", 0);
    PressAt({100, 50}, true);
    EXPECT_TRUE(clicks.empty());
    clicks.clear();
    auto& sys = world.Service<ObjectClickSystem>();
    EXPECT_FALSE(sys.ClickAt({10, 10}));
    // At 10 pixels a unit this is the world point (0.5, 0.5), inside the sprite, while (10, 10) is
    // (-9, 4), far outside.
    EXPECT_TRUE(sys.ClickAt({105, 45}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"thing"}));
}

TEST_F(ObjectClicksTest, HeldPointerClicksOnlyOnce) {
    Clickable("thing", {0, 0, 0}, "Default", 0);
    auto& pointer = world.Service<PointerInput>();
    world.AddFrameHook(FramePhase::Input, [&pointer] {
        pointer.BeginFrame();
        pointer.Press({100, 50});
    }, 0);
    // The hook presses again in each of the three frames without a release, which has to count as
    // one held press.
    world.StepFrames(3);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ObjectClicksTest, BoundsProviderReplacesSpriteBounds) {
    GameObject& o = world.CreateObject("collider-only");
    o.AddComponent<ObjectClickable>([this] { clicks.push_back("collider"); });
    auto& sys = world.Service<ObjectClickSystem>();
    // Without a sprite the object has no bounds to hit until the provider supplies some.
    EXPECT_EQ(sys.HitTest({150, 50}), nullptr);
    sys.SetBoundsProvider([&o](GameObject& g) -> std::optional<Rect> {
        // The pixel (150, 50) is the world point (5, 0), the middle of this rect.
        if (&g == &o) return Rect{4, -1, 2, 2};
        return std::nullopt;
    });
    EXPECT_TRUE(sys.ClickAt({150, 50}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"collider"}));
}

}  // namespace
