/*
 * Checks how anchors, pivot, size and offsets turn into rectangles, and how a canvas scales to
 * different screens. The tests change RectTransform or Canvas values and read the rects back at
 * once, without stepping the world or asking for a layout pass, so the getters must reflect the
 * current values. Canvas space has its origin in the centre with y pointing up, and a Rect's x and
 * y are its lower-left corner there. Screen space has y pointing down from the top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestWorld.h"

using namespace engine;
using uitest::UiTestWorld;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

// The size field goes into sizeDelta, which is added to the span between the anchors. It is the
// plain size when the anchors meet in a point, and a correction to the parent's size when they
// stretch.
struct LayoutCase {
    std::string name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Vec2 offsetMin, offsetMax;  // applied after the rest when `useOffsets`
    bool useOffsets;
    Rect world;  // expected, in canvas space
};

}  // namespace

// The parent is a 400x200 rect at the canvas centre: it spans (-200,-100) to (200,100).
TEST(RectTransformLayout, AnchorsPivotsAndOffsetsPlaceTheRect) {
    // In "horizontal stretch, moved" the width is 400 - 20 = 380 and the centre shifts to x = 5,
    // so the left edge is 5 - 190 = -185. In "stretch with offsets" the corners are (-200 + 10,
    // -100 + 20) and (200 - 30, 100 - 40), which gives 360 by 140.
    const std::vector<LayoutCase> cases = {
        {"point at centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {}, {}, false,
         {-50, -25, 100, 50}},
        {"point at top right, pivot top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {}, {}, false,
         {90, 40, 100, 50}},
        {"point at bottom left, pivot bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {}, {}, false,
         {-190, -80, 50, 60}},
        {"stretch both ways", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {}, {}, false, {-200, -100, 400, 200}},
        {"stretch with offsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {10, 20}, {-30, -40}, true,
         {-190, -80, 360, 140}},
        {"horizontal stretch, moved", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {5, 0}, {-20, 30}, {}, {}, false,
         {-185, -15, 380, 30}},
        {"vertical stretch along the left edge", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {40, -20}, {}, {}, false,
         {-200, -90, 40, 180}},
    };
    for (const auto& c : cases) {
        UiTestWorld t;
        auto& canvas = t.MakeCanvas("Canvas");
        auto& parent = t.MakeRect(canvas, "Parent", {0, 0}, {400, 200});
        auto& o = t.world.CreateObject("Child", &parent);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.size;
        rt.SetAnchoredPosition(c.position);
        if (c.useOffsets) {
            rt.SetOffsetMin(c.offsetMin);
            rt.SetOffsetMax(c.offsetMax);
            // Read back after both setters have run, so this also shows that setting the maximum
            // leaves the minimum where it was.
            EXPECT_NEAR(rt.offsetMin().x, c.offsetMin.x, 1e-4f) << c.name;
            EXPECT_NEAR(rt.offsetMax().y, c.offsetMax.y, 1e-4f) << c.name;
        }
        ExpectRect(rt.WorldRect(), c.world, c.name);
        // The local rect is measured from the pivot: with pivot (1, 1) and size 100x50 it starts
        // at (-100, -50). Nothing is scaled here, so local and world sizes agree.
        ExpectRect(rt.rect(), {-c.pivot.x * c.world.width, -c.pivot.y * c.world.height, c.world.width, c.world.height},
                   c.name + " (local)");
    }
}

TEST(RectTransformLayout, NestedRectsFollowTheirParentsAndItsScale) {
    UiTestWorld t;
    auto& canvas = t.MakeCanvas("Canvas");
    auto& panel = t.MakeRect(canvas, "Panel", {100, 50}, {200, 100});
    auto& inner = t.world.CreateObject("Inner", &panel);
    auto& innerRt = inner.AddComponent<RectTransform>();
    innerRt.anchorMin = {0.5f, 0};
    innerRt.anchorMax = {1, 1};
    innerRt.sizeDelta = {};
    auto& leaf = t.MakeRect(inner, "Leaf", {0, 0}, {20, 20});
    auto& leafRt = *leaf.GetComponent<RectTransform>();
    // Inner spans the right half of the panel: x 100..200, y 0..100 in canvas space.
    ExpectRect(innerRt.WorldRect(), {100, 0, 100, 100}, "inner");
    ExpectRect(leafRt.WorldRect(), {140, 40, 20, 20}, "leaf");
    // Scaling works about the panel's pivot at (100, 50). The leaf's centre was 50 to the right of
    // it and is now 100, at (200, 50), so the 40x40 rect starts at (180, 30). Its top edge at y =
    // 70 becomes screen y 360 - 70 = 290.
    panel.transform().localScale = {2, 2, 1};
    ExpectRect(leafRt.WorldRect(), {180, 30, 40, 40}, "leaf with the panel scaled twice");
    // Screen pixels: the canvas centre is (640, 360), y pointing down.
    ExpectRect(leafRt.ScreenRect(), {820, 290, 40, 40}, "leaf on screen");
}

TEST(RectTransformLayout, AnchoredChildStaysOnItsCornerWhenTheParentGrows) {
    UiTestWorld t;
    auto& canvas = t.MakeCanvas("Canvas");
    auto& panel = t.MakeRect(canvas, "Panel", {0, 0}, {200, 100});
    auto& corner = t.world.CreateObject("Corner", &panel);
    auto& rt = corner.AddComponent<RectTransform>();
    // Place puts the pivot at the anchor point as well: the rect's upper-right corner lies at (95,
    // 45), 5 inside the panel's corner at (100, 50).
    rt.Place({1, 1}, {-5, -5}, {10, 10});
    ExpectRect(rt.WorldRect(), {85, 35, 10, 10}, "before");
    // The panel's corner moves to (200, 150) and the child must follow by itself, keeping its
    // anchored position.
    panel.GetComponent<RectTransform>()->sizeDelta = {400, 300};
    ExpectRect(rt.WorldRect(), {185, 135, 10, 10}, "after the parent grew");
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{-5, -5}));
}

TEST(RectTransformLayout, MovingTheTransformDirectlyBecomesTheAnchoredPosition) {
    UiTestWorld t;
    auto& canvas = t.MakeCanvas("Canvas");
    auto& panel = t.MakeRect(canvas, "Panel", {0, 0}, {200, 100});
    auto& o = t.world.CreateObject("Piece", &panel);
    auto& rt = o.AddComponent<RectTransform>();
    rt.Place({0, 0}, {0, 0}, {10, 10});  // pivot on the panel's lower-left corner (-100, -50)
    EXPECT_EQ(o.transform().localPosition.x, -100);
    o.transform().SetPosition({30, 40, 0});
    // The anchor is at (-100, -50), so a pivot moved to (30, 40) is (130, 90) away from it.
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{130, 90}));
    ExpectRect(rt.WorldRect(), {30, 40, 10, 10}, "moved");
}

TEST(RectTransformLayout, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
    UiTestWorld t;
    auto& canvas = t.MakeCanvas("Canvas");
    auto& panel = t.MakeRect(canvas, "Panel", {0, 0}, {400, 200});
    auto& o = t.world.CreateObject("Bar", &panel);
    auto& rt = o.AddComponent<RectTransform>();
    rt.Stretch();
    rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
    rt.SetSizeWithCurrentAnchors(RectAxis::Vertical, 50);
    // The stretched anchors already span 400 by 200, so the deltas are 300 - 400 and 50 - 200.
    EXPECT_EQ(rt.sizeDelta, (Vec2{-100, -150}));
    EXPECT_EQ(rt.rect().width, 300);
    EXPECT_EQ(rt.rect().height, 50);
    EXPECT_EQ(rt.anchorMax, (Vec2{1, 1}));
}

// A match of 0 scales by width, 1 by height, and values between blend the two.
struct ScalerCase {
    Vec2 screen;
    float match;
    float scale;
};

// The reference is 1280x720. At 1280x1024 the width ratio is 1 and the height ratio about 1.42; a
// match of 0.5 gives their geometric mean, sqrt(1.42), not the arithmetic one.
TEST(CanvasScaler, ScalesTheReferenceResolutionToTheScreen) {
    const std::vector<ScalerCase> cases = {
        {{1280, 720}, 0.5f, 1.0f},       {{1920, 1080}, 0.5f, 1.5f},  {{1280, 1024}, 0.0f, 1.0f},
        {{1280, 1024}, 1.0f, 1024.0f / 720}, {{1280, 1024}, 0.5f, std::sqrt(1024.0f / 720)},
        {{640, 360}, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        UiTestWorld t;
        t.ui.SetScreenSize(c.screen);
        auto& canvasObject = t.MakeCanvas("Canvas");
        auto& canvas = *canvasObject.GetComponent<Canvas>();
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
        const Rect r = canvasObject.GetComponent<RectTransform>()->rect();
        // The canvas rect is in canvas units, so multiplying by the scale must give back the
        // screen. At 1280x1024 matched by height it is 900x720.
        EXPECT_NEAR(r.width * c.scale, c.screen.x, 1e-2f);
        EXPECT_NEAR(r.height * c.scale, c.screen.y, 1e-2f);
    }
}

TEST(CanvasScaler, ACornerAnchoredWidgetSitsOnTheScreenCornerAtAnyAspect) {
    UiTestWorld t;
    t.ui.SetScreenSize({2400, 1080});  // a tall phone
    auto& canvas = t.MakeCanvas("Canvas");
    auto& o = t.world.CreateObject("Pause", &canvas);
    auto& rt = o.AddComponent<RectTransform>();
    rt.Place({1, 1}, {0, 0}, {100, 100});
    const Rect screen = rt.ScreenRect();
    // The edges hold for whatever scale the canvas picks. The top of the screen is yMin = 0,
    // because screen y points down.
    EXPECT_NEAR(screen.xMax(), 2400, 1e-2f);
    EXPECT_NEAR(screen.yMin(), 0, 1e-2f);
}
