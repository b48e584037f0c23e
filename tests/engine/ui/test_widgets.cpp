/*
 * Covers what the UI draws, how layout groups place children, and how scroll views drag, snap and
 * spring back. The drawing tests build a tree, pass a RecordingRenderer to the UI system's Draw
 * and examine the recorded ops; one goes through the RenderSystem instead. The layout tests change
 * settings and then call UpdateLayout, since child rects are not rearranged until a pass has run.
 * The scrolling tests feed pointer frames and step the world, so that glides and springs have time
 * to finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "UiTestWorld.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using uitest::DrawOp;
using uitest::RecordingRenderer;
using uitest::UiTestWorld;

namespace {

// The tolerance is a hundredth of a unit, enough to absorb rounding from scaling and layout
// arithmetic.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-2f) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-2f) << label;
}

}  // namespace

// Back was created second but has the lower order, so it is drawn first. Within a canvas a parent
// comes before its children, and a child before its parent's next sibling.
TEST(UiDrawing, CanvasesBySortingOrderThenObjectsInHierarchyOrder) {
    UiTestWorld t;
    auto& top = t.MakeCanvas("Top", 10);
    auto& back = t.MakeCanvas("Back", -1);
    Image& a = t.MakeImage(top, "A", {0, 0}, {10, 10});
    t.MakeImage(a.gameObject(), "A.child", {0, 0}, {10, 10});
    t.MakeImage(top, "B", {0, 0}, {10, 10});
    Image& hidden = t.MakeImage(top, "Hidden", {0, 0}, {10, 10});
    t.MakeImage(hidden.gameObject(), "Hidden.child", {0, 0}, {10, 10});
    // Deactivating the object removes its child from drawing too, whereas Disabled below only has
    // its image component switched off.
    hidden.gameObject().SetActive(false);
    Image& disabled = t.MakeImage(top, "Disabled", {0, 0}, {10, 10});
    disabled.SetEnabled(false);
    t.MakeImage(back, "Background", {0, 0}, {10, 10});
    RecordingRenderer r;
    t.ui.Draw(r);
    EXPECT_EQ(r.Drawn(), (std::vector<std::string>{"Background", "A", "A.child", "B"}));
}

// The renderer receives the rect unrotated, with the angle passed separately. The arrow's centre
// is at pixel (740, 310), and its 40x20 rect starts half a size before that, at (720, 300), in
// spite of the quarter turn.
TEST(UiDrawing, RectsAreScreenPixelsWithRotationAndMirroring) {
    UiTestWorld t;
    auto& canvas = t.MakeCanvas("Canvas");
    Image& img = t.MakeImage(canvas, "Arrow", {100, 50}, {40, 20});
    img.transform().localRotationZ = 90;
    Image& flipped = t.MakeImage(canvas, "Mirror", {-100, 0}, {40, 20});
    flipped.transform().localScale = {-2, 1, 1};
    RecordingRenderer r;
    t.ui.Draw(r);
    const DrawOp* arrow = r.Find("Arrow");
    ASSERT_NE(arrow, nullptr);
    ExpectRect(arrow->rect, {720, 300, 40, 20}, "arrow");  // centre (740, 310)
    EXPECT_NEAR(arrow->rotation, 90, 1e-3f);
    const DrawOp* mirror = r.Find("Mirror");
    ASSERT_NE(mirror, nullptr);
    // A scale of -2 doubles the width to 80 about the centre at (540, 360). The sign becomes
    // flipX, so the width stays positive and the rotation stays 0 instead of turning into 180.
    ExpectRect(mirror->rect, {500, 350, 80, 20}, "mirror");
    EXPECT_TRUE(mirror->flipX);
    EXPECT_NEAR(mirror->rotation, 0, 1e-3f);
}

TEST(UiDrawing, CanvasGroupAlphaMultipliesDownTheTree) {
    UiTestWorld t;
    auto& canvas = t.MakeCanvas("Canvas");
    auto& outer = t.MakeRect(canvas, "Outer", {0, 0}, {100, 100});
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& inner = t.MakeRect(outer, "Inner", {0, 0}, {100, 100});
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& img = t.MakeImage(inner, "Icon", {0, 0}, {10, 10});
    img.color = Color{1, 0, 0, 0.8f};
    auto& free = t.MakeRect(inner, "Free", {0, 0}, {100, 100});
    auto& ignoring = free.AddComponent<CanvasGroup>();
    // This cuts the chain of groups: Badge gets 0.9 alone, not 0.9 * 0.5 * 0.5.
    ignoring.ignoreParentGroups = true;
    ignoring.alpha = 0.9f;
    t.MakeImage(free, "Badge", {0, 0}, {10, 10});
    RecordingRenderer r;
    t.ui.Draw(r);
    ASSERT_NE(r.Find("Icon"), nullptr);
    // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_NEAR(r.Find("Icon")->color.a, 0.2f, 1e-5f);
    EXPECT_NEAR(r.Find("Badge")->color.a, 0.9f, 1e-5f);
    outer.GetComponent<CanvasGroup>()->alpha = 0;
    // Draw adds to the list, so without this Find would still return the Icon from the first pass.
    r.ops.clear();
    t.ui.Draw(r);
    EXPECT_EQ(r.Find("Icon"), nullptr);  // fully transparent: not drawn
}

TEST(UiDrawing, MasksClipDrawingAndThePointer) {
    UiTestWorld t;
    auto& canvas = t.MakeCanvas("Canvas");
    Image& window = t.MakeImage(canvas, "Window", {0, 0}, {200, 100});
    // Hides the window's own sprite but keeps the clip, so "Window" is absent from the drawn names
    // while its children still have depth 1.
    window.gameObject().AddComponent<Mask>().showMaskGraphic = false;
    Image& inside = t.MakeImage(window.gameObject(), "Inside", {0, 0}, {50, 50});
    Image& sticking = t.MakeImage(window.gameObject(), "Sticking", {120, 0}, {100, 50});
    sticking.gameObject().AddComponent<Button>();
    t.MakeImage(canvas, "After", {0, 0}, {10, 10});
    RecordingRenderer r;
    t.ui.Draw(r);
    // Sticking is passed on whole although part of it lies outside the window; cutting it off is
    // left to the clip. After sits at depth 0, which shows that the clip was popped again.
    EXPECT_EQ(r.Drawn(), (std::vector<std::string>{"Inside", "Sticking", "After"}));
    EXPECT_EQ(r.Find("Inside")->clipDepth, 1);
    EXPECT_EQ(r.Find("After")->clipDepth, 0);
    ASSERT_FALSE(r.ops.empty());
    const auto push = std::find_if(r.ops.begin(), r.ops.end(), [](const DrawOp& op) { return op.kind == DrawOp::Kind::PushClip; });
    ASSERT_NE(push, r.ops.end());
    // The window's upper-left corner is (640 - 100, 360 - 50).
    ExpectRect(push->rect, {540, 310, 200, 100}, "mask clip");
    // The part of the button outside the window takes no pointer; the part inside does.
    EXPECT_EQ(t.ui.Raycast(UiTestWorld::Screen({150, 0})), nullptr);
    // The button covers x 70 to 170 and the window ends at 100, so 90 hits and 150 does not.
    EXPECT_EQ(t.ui.Raycast(UiTestWorld::Screen({90, 0})), &sticking.gameObject());
    (void)inside;
}

TEST(UiDrawing, NestedMasksIntersect) {
    UiTestWorld t;
    auto& canvas = t.MakeCanvas("Canvas");
    auto& outer = t.MakeRect(canvas, "Outer", {0, 0}, {200, 200});
    outer.AddComponent<RectMask2D>();
    auto& inner = t.MakeRect(outer, "Inner", {100, 0}, {200, 50});
    inner.AddComponent<RectMask2D>();
    t.MakeImage(inner, "Deep", {0, 0}, {10, 10});
    RecordingRenderer r;
    t.ui.Draw(r);
    const auto push = std::find_if(r.ops.begin(), r.ops.end(), [](const DrawOp& op) { return op.kind == DrawOp::Kind::PushClip; });
    ASSERT_NE(push, r.ops.end());
    // The outer mask covers x -100 to 100, the inner one 0 to 200 and y -25 to 25. The overlap is
    // 100 by 50, starting at x = 0, or pixel 640. It is the first clip pushed, so the UI works out
    // the intersection before the renderer sees it.
    ExpectRect(push->rect, {640, 335, 100, 50}, "intersection");
}

TEST(UiDrawing, TextScalesWithTheCanvasAndBestFitShrinksIt) {
    UiTestWorld t;
    t.ui.SetScreenSize({1920, 1080});
    auto& canvas = t.MakeCanvas("Canvas");
    auto& labelObject = t.MakeRect(canvas, "Title", {0, 0}, {200, 40});
    auto& label = labelObject.AddComponent<Text>();
    label.text = "HELLO";
    label.fontSize = 20;
    auto& fitObject = t.MakeRect(canvas, "Fit", {0, 100}, {100, 40});
    auto& fit = fitObject.AddComponent<Text>();
    fit.text = "A LONG LABEL";  // 12 characters: 12 * size / 2 wide on one line
    fit.bestFit = true;
    // Wrapping would let the text break into lines and fit at a larger size, so it is off to make
    // the width the limit.
    fit.wrap = false;
    fit.minFontSize = 8;
    fit.maxFontSize = 40;
    RecordingRenderer r(1920, 1080);
    t.ui.Draw(r);
    ASSERT_NE(r.Find("HELLO"), nullptr);
    // The canvas scale is 1.5, so size 20 is drawn at 30 and the 200x40 rect becomes 300x60 around
    // pixel (960, 540).
    EXPECT_NEAR(r.Find("HELLO")->fontSize, 30, 1e-3f);
    ExpectRect(r.Find("HELLO")->rect, {810, 510, 300, 60}, "label");
    // The fitted size is reported in canvas units, before the scale of 1.5 is applied.
    EXPECT_EQ(fit.lastDrawnFontSize(), 16);  // 12 * 16 / 2 = 96 <= 100; 17 would be 102
}

TEST(UiDrawing, SetNativeSizeUsesTheLooksOwnSize) {
    UiTestWorld t;
    // The provider is asked by look name, which MakeImage sets to the object's name. An empty
    // result means the size is unknown, and SetNativeSize then leaves the rect as it was.
    t.ui.lookSizeProvider = [](std::string_view look) -> std::optional<Vec2> {
        if (look == "icon_coin") return Vec2{64, 48};
        return std::nullopt;
    };
    auto& canvas = t.MakeCanvas("Canvas");
    Image& coin = t.MakeImage(canvas, "icon_coin", {0, 0}, {10, 10});
    coin.SetNativeSize();
    EXPECT_EQ(coin.rectTransform().rect().size(), (Vec2{64, 48}));
    Image& other = t.MakeImage(canvas, "unknown", {0, 0}, {10, 10});
    other.SetNativeSize();
    EXPECT_EQ(other.rectTransform().rect().size(), (Vec2{10, 10}));
}

// ---------------------------------------------------------------- layout groups

struct LayoutFixture : ::testing::Test {
    // The members are initialised in this order and each uses the one before it, so the world has
    // to come first, then the canvas, then the group.
    UiTestWorld t;
    GameObject* canvas = &t.MakeCanvas("Canvas");
    GameObject* group = &t.MakeRect(*canvas, "Group", {0, 0}, {400, 200});  // (-200,-100)..(200,100)
    std::vector<RectTransform*> items;
    // Children are appended in the order given, and one layout pass runs at the end. A test should
    // add its layout group first if it wants to check positions straight after this call.
    void AddItems(std::vector<Vec2> sizes) {
        for (std::size_t i = 0; i < sizes.size(); ++i)
            items.push_back(t.MakeRect(*group, "Item" + std::to_string(i), {0, 0}, sizes[i]).GetComponent<RectTransform>());
        t.ui.UpdateLayout();
    }
};

TEST_F(LayoutFixture, HorizontalRowWithPaddingSpacingAndAlignment) {
    auto& h = group->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom: the first item starts at -200 + 10 = -190, and its
    // top is at 100 - 20 = 80.
    h.padding = {10, 0, 20, 0};
    h.spacing = 5;
    AddItems({{50, 40}, {60, 20}});
    ExpectRect(items[0]->WorldRect(), {-190, 40, 50, 40}, "first, upper left");
    // x is -190 + 50 + 5, and since the row is aligned to the top, the lower item's bottom sits at
    // 80 - 20 = 60.
    ExpectRect(items[1]->WorldRect(), {-135, 60, 60, 20}, "second");
    // Changing the alignment moves nothing until the next layout pass.
    h.childAlignment = TextAlign::MiddleCenter;
    t.ui.UpdateLayout();
    // 115 wide block centred in the 390 wide padded room; heights centred in 180.
    ExpectRect(items[0]->WorldRect(), {-190 + 137.5f, -30, 50, 40}, "first, centred");
    ExpectRect(items[1]->WorldRect(), {-190 + 137.5f + 55, -20, 60, 20}, "second, centred");
}

TEST_F(LayoutFixture, VerticalColumnControllingAndExpandingChildSizes) {
    auto& v = group->AddComponent<VerticalLayoutGroup>();
    v.spacing = 10;
    v.childControlWidth = v.childControlHeight = true;
    v.childForceExpandWidth = v.childForceExpandHeight = true;
    AddItems({{10, 10}, {10, 10}, {10, 10}});
    // This overrides the weight of 1 that force expand gives the other two.
    items[1]->gameObject().AddComponent<LayoutElement>().flexibleHeight = 2;
    t.ui.UpdateLayout();
    // Plain rects prefer no size: the 180 left after spacing is shared 1:2:1.
    ExpectRect(items[0]->WorldRect(), {-200, 55, 400, 45}, "first");
    ExpectRect(items[1]->WorldRect(), {-200, -45, 400, 90}, "second, weight 2");
    ExpectRect(items[2]->WorldRect(), {-200, -100, 400, 45}, "third");
    items[0]->gameObject().AddComponent<LayoutElement>().preferredHeight = 30;
    t.ui.UpdateLayout();
    // The second pass catches feedback: sizes assigned by the group must not be read back as
    // preferred sizes, or the items would creep on each pass.
    t.ui.UpdateLayout();  // laying out again changes nothing
    // The preferred 30 is taken off first, and the remaining 150 is shared 1:2:1 as 37.5, 75 and
    // 37.5.
    EXPECT_NEAR(items[0]->rect().height, 30 + 37.5f, 1e-3f);
    EXPECT_NEAR(items[1]->rect().height, 75, 1e-3f);
}

TEST_F(LayoutFixture, LeftOutAndInactiveChildrenTakeNoPlace) {
    group->AddComponent<HorizontalLayoutGroup>().spacing = 10;
    AddItems({{50, 50}, {50, 50}, {50, 50}});
    items[0]->gameObject().SetActive(false);
    items[1]->gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    t.ui.UpdateLayout();
    // The third item starts at the group's left edge, so the skipped ones leave neither their
    // width nor a spacing gap. With one of them counted it would be at -140.
    EXPECT_NEAR(items[2]->WorldRect().x, -200, 1e-3f);
}

TEST_F(LayoutFixture, GridFillsRowsOfFixedColumns) {
    auto& g = group->AddComponent<GridLayoutGroup>();
    g.cellSize = {80, 40};
    g.spacing = {10, 5};
    g.constraint = GridConstraint::FixedColumnCount;
    g.constraintCount = 3;
    g.childAlignment = TextAlign::UpperCenter;
    // The items' own 1x1 sizes do not matter, because the grid sets each child to the cell size.
    AddItems({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    // Three columns of 80 with 10 between: 260 wide, centred: starts at x = -130.
    const std::vector<Rect> expected = {{-130, 60, 80, 40}, {-40, 60, 80, 40}, {50, 60, 80, 40},
                                        {-130, 15, 80, 40}, {-40, 15, 80, 40}};
    for (std::size_t i = 0; i < expected.size(); ++i) ExpectRect(items[i]->WorldRect(), expected[i], "cell " + std::to_string(i));
    // Two rows of 40 with 5 between make 85; the width is 3 * 80 + 2 * 10 = 260.
    EXPECT_EQ(g.PreferredSize(), (Vec2{260, 85}));
}

TEST_F(LayoutFixture, FlexibleGridFitsAsManyColumnsAsTheWidthAllows) {
    auto& g = group->AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {0, 0};
    AddItems({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    // The 400 wide group holds 400 / 100 = 4 columns, so five items need two rows.
    EXPECT_EQ(g.GridShape(5), (std::pair<int, int>{4, 2}));
    ExpectRect(items[4]->WorldRect(), {-200, 0, 100, 50}, "fifth starts the second row");
}

TEST_F(LayoutFixture, ContentSizeFitterGrowsWithTheItems) {
    auto& rt = *group->GetComponent<RectTransform>();
    // With the pivot at the upper left, a change of width moves the right edge and leaves the left
    // one in place.
    rt.pivot = {0, 1};
    auto& h = group->AddComponent<HorizontalLayoutGroup>();
    h.padding = {10, 10, 0, 0};
    h.spacing = 20;
    group->AddComponent<ContentSizeFitter>().horizontalFit = FitMode::PreferredSize;
    AddItems({{100, 50}, {100, 50}, {100, 50}});
    // The width is 10 + 3 * 100 + 2 * 20 + 10 = 360. The fitter replaces the 400 the group began
    // with, so it can narrow a rect as well as widen it.
    EXPECT_NEAR(rt.rect().width, 360, 1e-3f);
}

// ---------------------------------------------------------------- scroll views

struct ScrollFixture : ::testing::Test {
    UiTestWorld t;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> selections;

    // A 300 wide carousel of five 200 wide cards; padding lets the first and last centre.
    void SetUp() override {
        auto& canvas = t.MakeCanvas("Canvas");
        Image& view = t.MakeImage(canvas, "Carousel", {0, 0}, {300, 200});
        view.gameObject().AddComponent<RectMask2D>();
        auto& c = t.world.CreateObject("Content", &view.gameObject());
        content = &c.AddComponent<RectTransform>();
        // Anchored to the view's left edge and pivoted there, the content widens to the right when
        // the fitter sizes it, and stretches to the view's height.
        content->anchorMin = {0, 0};
        content->anchorMax = {0, 1};
        content->pivot = {0, 0.5f};
        content->sizeDelta = {0, 0};
        auto& h = c.AddComponent<HorizontalLayoutGroup>();
        h.padding = {50, 50, 0, 0};
        h.childControlHeight = h.childForceExpandHeight = true;
        c.AddComponent<ContentSizeFitter>().horizontalFit = FitMode::PreferredSize;
        for (int i = 0; i < 5; ++i) {
            Image& card = t.MakeImage(c, "Card" + std::to_string(i), {0, 0}, {200, 200});
            // The buttons make each card a click target of its own, so drags have to get past them
            // to reach the scroll view.
            card.gameObject().AddComponent<Button>();
        }
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
        scroll->snapToItems = true;
        scroll->onItemSelected.AddListener([this](int i) { selections.push_back(i); });
        // The cards need their final rects before a test snaps to one of them.
        t.ui.UpdateLayout();
    }
    // The screen x of a card's centre.
    float CardCentre(int i) {
        auto* rt = t.world.Find("Canvas/Carousel/Content/Card" + std::to_string(i))->GetComponent<RectTransform>();
        return rt->ScreenRect().center().x;
    }
    // Presses at the centre of the view, moves by dx in equal steps of one per frame, and releases
    // in a further frame at the last position. A negative dx pulls later cards into view.
    void Drag(float dx, int frames) {
        const Vec2 start = UiTestWorld::Screen({0, 0});
        t.Frame([&](PointerInput& p) { p.Press(start); });
        for (int f = 1; f <= frames; ++f)
            t.Frame([&](PointerInput& p) { p.Move(start + Vec2{dx * f / frames, 0}); });
        t.Frame([&](PointerInput& p) { p.Release(start + Vec2{dx, 0}); });
    }
};

TEST_F(ScrollFixture, ADragSettlesOnTheNearestCardAndSelectsItOnce) {
    scroll->SnapTo(0, true);
    // Setup may already have reported a selection, and only those caused by the drag should count.
    selections.clear();
    EXPECT_NEAR(CardCentre(0), 640, 0.5f);
    Drag(-290, 10);  // card 1 is 200 to the right: after 290 it is nearer than card 2
    // The choice is made and reported on release, while the content is still on its way; settling
    // must not report it a second time.
    EXPECT_EQ(selections, (std::vector<int>{1}));
    t.world.StepFrames(30);
    EXPECT_NEAR(CardCentre(1), 640, 0.5f);
    EXPECT_FALSE(scroll->IsSnapping());
    EXPECT_EQ(selections, (std::vector<int>{1}));
    EXPECT_EQ(scroll->selectedIndex(), 1);
}

TEST_F(ScrollFixture, ADragOnACardScrollsInsteadOfClickingIt) {
    int clicks = 0;
    t.world.Find("Canvas/Carousel/Content/Card0")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    scroll->SnapTo(0, true);
    Drag(-60, 4);
    // The press and the release both land on Card0, so a click would count if the drag had not
    // cancelled it.
    EXPECT_EQ(clicks, 0);
    t.world.StepFrames(30);
    EXPECT_NEAR(CardCentre(0), 640, 0.5f);  // a short drag falls back to the same card
    t.Click(UiTestWorld::Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollFixture, SnapToGlidesToTheCardAndReportsTheChange) {
    scroll->SnapTo(3);
    // The event fires during the call itself, before the glide has moved anything.
    EXPECT_EQ(selections, (std::vector<int>{3}));
    EXPECT_TRUE(scroll->IsSnapping());
    t.world.StepFrames(30);
    EXPECT_NEAR(CardCentre(3), 640, 0.5f);
    scroll->SnapTo(3);
    EXPECT_EQ(selections, (std::vector<int>{3}));  // no change, no event
    scroll->SnapTo(99, true);
    // An index past the end is clamped to the last of the five cards. Passing true places it there
    // at once, so no frames are stepped before the check.
    EXPECT_EQ(scroll->selectedIndex(), 4);
    EXPECT_NEAR(CardCentre(4), 640, 0.5f);
}

TEST_F(ScrollFixture, SnapsWhileTheGameIsPaused) {
    // With the time scale at 0 a glide driven by game time would stand still, so snapping has to
    // run on unscaled time.
    t.world.SetTimeScale(0);
    scroll->SnapTo(2);
    t.world.StepFrames(30);
    EXPECT_NEAR(CardCentre(2), 640, 0.5f);
}

// The content is 900 high in a view of 300, so it can travel 600. The normalized position runs
// from 1 at the top to 0 at the bottom.
TEST(ScrollViews, ClampedContentStopsAtItsEdgesAndReportsItsPosition) {
    UiTestWorld t;
    auto& canvas = t.MakeCanvas("Canvas");
    Image& view = t.MakeImage(canvas, "List", {0, 0}, {200, 300});
    auto& c = t.world.CreateObject("Content", &view.gameObject());
    auto& content = c.AddComponent<RectTransform>();
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, 900};
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    scroll.movementType = ScrollMovement::Clamped;
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-4f);  // at the top
    const Vec2 start = UiTestWorld::Screen({0, 0});
    t.Frame([&](PointerInput& p) { p.Press(start); });
    t.Frame([&](PointerInput& p) { p.Move(start + Vec2{0, 100}); });  // pulling the top down: it stays
    EXPECT_NEAR(content.anchoredPosition().y, 0, 1e-3f);
    t.Frame([&](PointerInput& p) { p.Move(start + Vec2{0, -300}); });  // pushing the list up
    // The offset is measured from the press point. Adding up frame movements would give 400 here,
    // because the 100 pulled against the top edge would be counted too.
    EXPECT_NEAR(content.anchoredPosition().y, 300, 1e-3f);
    // 1 - 300 / 600 = 0.5.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-4f);
    t.Frame([&](PointerInput& p) { p.Release(start + Vec2{0, -300}); });
    EXPECT_GT(content.anchoredPosition().y, 300);  // it glides on after the finger lifts
    t.world.StepFrames(120);  // inertia runs out against the bottom edge
    EXPECT_LE(content.anchoredPosition().y, 600.001f);
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content.anchoredPosition().y, 600, 1e-3f);
    // The wheel acts on whatever is under the pointer. The release left it at pixel y 60, above
    // the view's 210 to 510, so it has to be brought back first.
    t.world.Service<PointerInput>().Move(start);
    t.ui.Scroll({0, -1});  // wheel towards the user: further down, but clamped at the end
    EXPECT_NEAR(content.anchoredPosition().y, 600, 1e-3f);
    t.ui.Scroll({0, 2});
    // A wheel step moves the list by 20, so two steps up give 600 - 40.
    EXPECT_NEAR(content.anchoredPosition().y, 560, 1e-3f);
}

TEST(ScrollViews, ElasticContentSpringsBackAfterAnOverDrag) {
    UiTestWorld t;
    auto& canvas = t.MakeCanvas("Canvas");
    Image& view = t.MakeImage(canvas, "List", {0, 0}, {200, 300});
    auto& c = t.world.CreateObject("Content", &view.gameObject());
    auto& content = c.AddComponent<RectTransform>();
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, 900};
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    // The movement type is left at its default, which lets the content be pulled past its edge.
    scroll.horizontal = false;
    const Vec2 start = UiTestWorld::Screen({0, 0});
    t.Frame([&](PointerInput& p) { p.Press(start); });
    t.Frame([&](PointerInput& p) { p.Move(start + Vec2{0, 100}); });  // pulls the top down by 100
    const float stretched = content.anchoredPosition().y;
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -100);  // the rubber band gives less than the finger moved
    t.Frame([&](PointerInput& p) { p.Release(start + Vec2{0, 100}); });
    // With the finger lifted, the content has 60 frames to return to the top edge.
    t.world.StepFrames(60);
    EXPECT_NEAR(content.anchoredPosition().y, 0, 0.05f);
}

TEST(ScrollViews, SnapToWithoutItemsLogsAndStays) {
    UiTestWorld t;
    auto& canvas = t.MakeCanvas("Canvas");
    Image& view = t.MakeImage(canvas, "Empty", {0, 0}, {200, 300});
    auto& c = t.world.CreateObject("Content", &view.gameObject());
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.content = &c.AddComponent<RectTransform>();
    LogCapture log;
    scroll.SnapTo(2);
    EXPECT_TRUE(log.Contains("no items"));
    // With no items there is no index to clamp to, so the selection stays at -1 and the call only
    // logs.
    EXPECT_EQ(scroll.selectedIndex(), -1);
}

TEST(UiDrawing, TheRenderSystemDrawsTheCanvasesAsAnOverlay) {
    UiTestWorld t;
    auto owned = std::make_unique<RecordingRenderer>(1920, 1080);
    // Ownership moves to the render system below; the raw pointer stays usable for as long as the
    // system keeps that renderer.
    RecordingRenderer* r = owned.get();
    // The screen size is not set on the UI system here, so the scale of 1.5 has to come from this
    // renderer's 1920x1080.
    t.world.Service<RenderSystem>().SetRenderer(std::move(owned));
    auto& canvas = t.MakeCanvas("Canvas");
    auto& corner = t.MakeImage(canvas, "Corner", {0, 0}, {100, 100});
    corner.rectTransform().Place({1, 1}, {0, 0}, {100, 100});
    t.Frame();
    ASSERT_NE(r->Find("Corner"), nullptr);
    // The 100 wide image becomes 150 wide, so its left edge is at 1920 - 150 = 1770.
    ExpectRect(r->Find("Corner")->rect, {1770, 0, 150, 150}, "top right corner at scale 1.5");
    t.Frame();
    EXPECT_EQ(r->Drawn(), (std::vector<std::string>{"Corner"}));  // one pass, not one per frame seen
    // Hit testing uses the render system's screen too.
    EXPECT_EQ(t.ui.Raycast({1900, 20}), &corner.gameObject());
}

TEST(UiDrawing, ANestedCanvasOverridingTheSortingDrawsAtItsOwnOrder) {
    UiTestWorld t;
    auto& main = t.MakeCanvas("Main", 0);
    auto& middle = t.MakeCanvas("Middle", 5);
    t.MakeImage(main, "MainPanel", {0, 0}, {300, 300});
    auto& banner = t.MakeRect(main, "Banner", {100, 0}, {200, 100});
    auto& bannerCanvas = banner.AddComponent<Canvas>();
    // Gives the banner its own place among the canvases: order 10 puts it above Middle's 5,
    // although its parent canvas sorts at 0.
    bannerCanvas.overrideSorting = true;
    bannerCanvas.sortingOrder = 10;
    t.MakeImage(banner, "BannerArt", {0, 0}, {200, 100});
    t.MakeImage(main, "MainLast", {0, 0}, {10, 10});
    t.MakeImage(middle, "MiddleArt", {0, 0}, {10, 10});
    RecordingRenderer r;
    t.ui.Draw(r);
    EXPECT_EQ(r.Drawn(), (std::vector<std::string>{"MainPanel", "MainLast", "MiddleArt", "BannerArt"}));
    // Overriding the order does not affect placement: the centre is still (100, 0) in Main, or
    // pixel (740, 360).
    ExpectRect(r.Find("BannerArt")->rect, {640, 310, 200, 100}, "placed by the canvas it sits in");
    // The point also lies on the edge of MainPanel's area, but the hit goes to the canvas drawn on
    // top.
    EXPECT_EQ(t.ui.Raycast(UiTestWorld::Screen({150, 0})), t.world.Find("Main/Banner/BannerArt"));
    // The order of 10 now has no effect, and the banner is drawn at its place in Main's hierarchy,
    // between its two siblings.
    bannerCanvas.overrideSorting = false;
    r.ops.clear();
    t.ui.Draw(r);
    EXPECT_EQ(r.Drawn(), (std::vector<std::string>{"MainPanel", "BannerArt", "MainLast", "MiddleArt"}));
}
