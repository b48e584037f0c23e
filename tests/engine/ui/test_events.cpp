/*
 * Feeds pointer presses, moves and releases into a UI world frame by frame and checks which
 * buttons, toggles and custom handlers react. Most input goes through PointerInput and a world
 * step, which is when the UI turns it into events; ClickPath instead clicks an object by its
 * hierarchy path straight away. Listeners write to local counters or logs, and the assertions
 * compare those with the expected outcome. Positions are given in canvas units and converted with
 * Screen, which assumes a 1280x720 canvas at scale 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using uitest::UiTestWorld;

namespace {

// googletest builds a new fixture for each test, so no objects or pressed state carry over from
// one test to the next.
struct ButtonFixture : ::testing::Test {
    UiTestWorld t;
    // The listener keeps the raw clicks pointer, so the counter has to stay alive for as long as
    // the button can still be clicked.
    Button& MakeButton(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, int* clicks) {
        Image& img = t.MakeImage(parent, name, pos, size);
        auto& b = img.gameObject().AddComponent<Button>();
        b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

// Records what the event system tells it, the way the on-screen joystick listens.
struct PadRecorder : Component, IPointerDownHandler, IPointerUpHandler, IDragHandler {
    std::vector<std::string> log;
    // Sum of the deltas from OnDrag, which shows how much of the pointer's movement reached the
    // handler.
    Vec2 dragged{};
    void OnPointerDown(const PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
    void OnBeginDrag(const PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(const PointerEventData& e) override {
        log.push_back("drag");
        dragged += e.delta;
    }
    void OnEndDrag(const PointerEventData&) override { log.push_back("end"); }
};

}  // namespace

// Screen({10, 10}) is pixel (650, 350), well inside a button reaching 100 to each side and 40 up
// and down. The idle frame afterwards proves that a finished click is not delivered again.
TEST_F(ButtonFixture, PressAndReleaseOverTheButtonClicksOnce) {
    auto& canvas = t.MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton(canvas, "Play", {0, 0}, {200, 80}, &clicks);
    t.Click(UiTestWorld::Screen({10, 10}));
    EXPECT_EQ(clicks, 1);
    t.Frame();
    EXPECT_EQ(clicks, 1);
    // This drops the counting listener too, so the next click lands on the button but the count
    // stays at 1.
    t.world.Find("Canvas/Play")->GetComponent<Button>()->onClick.RemoveAllListeners();
    t.Click(UiTestWorld::Screen({10, 10}));
    EXPECT_EQ(clicks, 1);
}

// A covers x -250 to -150 and B covers 150 to 250. A click needs its press and its release on the
// same button, so neither the one that was pressed nor the one under the release may fire.
TEST_F(ButtonFixture, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
    auto& canvas = t.MakeCanvas("Canvas");
    int a = 0, b = 0;
    MakeButton(canvas, "A", {-200, 0}, {100, 100}, &a);
    MakeButton(canvas, "B", {200, 0}, {100, 100}, &b);
    t.Frame([](PointerInput& p) { p.Press(UiTestWorld::Screen({-200, 0})); });
    t.Frame([](PointerInput& p) { p.Release(UiTestWorld::Screen({200, 0})); });
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

// Both edges arrive before the world steps, so by then the pointer is already up again. Looking at
// the final state alone would lose the click; the press and the release must each be processed.
TEST_F(ButtonFixture, PressAndReleaseInOneFrameStillClicks) {
    auto& canvas = t.MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton(canvas, "Play", {0, 0}, {200, 80}, &clicks);
    t.Frame([](PointerInput& p) {
        p.Press(UiTestWorld::Screen({0, 0}));
        p.Release(UiTestWorld::Screen({0, 0}));
    });
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, AClickOnTheLabelReachesTheButtonBelowIt) {
    auto& canvas = t.MakeCanvas("Canvas");
    int clicks = 0;
    Button& b = MakeButton(canvas, "Play", {0, 0}, {200, 80}, &clicks);
    auto& label = t.MakeRect(b.gameObject(), "Label", {0, 0}, {150, 40});
    label.AddComponent<Text>().text = "PLAY";
    // The label is the topmost hit, not the button, so the click below can succeed only by passing
    // from the label up to its parent.
    EXPECT_EQ(t.ui.Raycast(UiTestWorld::Screen({0, 0})), &label);
    t.Click(UiTestWorld::Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, ThePressedButtonLooksDarkerUntilReleased) {
    auto& canvas = t.MakeCanvas("Canvas");
    int clicks = 0;
    Button& b = MakeButton(canvas, "Play", {0, 0}, {200, 80}, &clicks);
    auto* img = b.gameObject().GetComponent<Image>();
    t.Frame([](PointerInput& p) { p.Press(UiTestWorld::Screen({0, 0})); });
    EXPECT_TRUE(b.IsPressed());
    // The image was left at its default white, so a red channel below 1 can come only from the
    // pressed tint. After the release the colour must be exactly white again.
    EXPECT_LT(img->DrawColor(1).r, 1.0f);
    t.Frame([](PointerInput& p) { p.Release(UiTestWorld::Screen({0, 0})); });
    EXPECT_FALSE(b.IsPressed());
    EXPECT_EQ(img->DrawColor(1), Color::White());
}

// The two ways of switching a button off differ for the raycast. A non-interactable button still
// takes the hit and swallows the click, while an inactive object is not hit at all.
TEST_F(ButtonFixture, NonInteractableOrInactiveButtonsDoNothing) {
    auto& canvas = t.MakeCanvas("Canvas");
    int a = 0, b = 0;
    Button& off = MakeButton(canvas, "Off", {-200, 0}, {100, 100}, &a);
    off.SetInteractable(false);
    Button& hidden = MakeButton(canvas, "Hidden", {200, 0}, {100, 100}, &b);
    hidden.gameObject().SetActive(false);
    t.Click(UiTestWorld::Screen({-200, 0}));
    t.Click(UiTestWorld::Screen({200, 0}));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(off.IsPressed());
    EXPECT_EQ(t.ui.Raycast(UiTestWorld::Screen({200, 0})), nullptr);
    EXPECT_EQ(t.ui.Raycast(UiTestWorld::Screen({-200, 0})), &off.gameObject());  // still blocks
}

// One combination of CanvasGroup flags on the covering panel, with the clicks that each canvas's
// button should then receive.
struct LayerCase {
    std::string name;
    bool blocksRaycasts;
    bool interactable;
    int expectLow, expectHigh;  // clicks on the low canvas's button and the high canvas's button
};

TEST_F(ButtonFixture, CanvasesOfHigherOrderAndTheirGroupsDecideWhoGetsTheClick) {
    const std::vector<LayerCase> cases = {
        {"the covering panel takes it", true, true, 0, 1},
        {"blocksRaycasts off lets it through", false, true, 1, 0},
        {"interactable off disables but still blocks", true, false, 0, 0},
    };
    for (const auto& c : cases) {
        // A world per case keeps the canvases of earlier cases from taking part in the raycast;
        // the fixture's own world stays unused here.
        UiTestWorld w;
        // The high canvas is created first: the sorting order, not creation, decides.
        auto& high = w.MakeCanvas("High", 5);
        auto& low = w.MakeCanvas("Low", 0);
        int lowClicks = 0, highClicks = 0;
        Image& lowImg = w.MakeImage(low, "LowButton", {0, 0}, {300, 300});
        lowImg.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++lowClicks; });
        // The group sits on the panel, not on the button, so its flags have to reach HighButton
        // through the hierarchy.
        auto& panel = w.MakeRect(high, "Panel", {0, 0}, {400, 400});
        auto& group = panel.AddComponent<CanvasGroup>();
        group.blocksRaycasts = c.blocksRaycasts;
        group.interactable = c.interactable;
        Image& highImg = w.MakeImage(panel, "HighButton", {0, 0}, {200, 200});
        auto& highButton = highImg.gameObject().AddComponent<Button>();
        highButton.onClick.AddListener([&] { ++highClicks; });
        w.Click(UiTestWorld::Screen({0, 0}));
        EXPECT_EQ(lowClicks, c.expectLow) << c.name;
        EXPECT_EQ(highClicks, c.expectHigh) << c.name;
        // The button's own flag is never touched, so a false here comes from the group above it.
        // Turning blocksRaycasts off leaves the button interactable.
        EXPECT_EQ(highButton.IsInteractable(), c.interactable) << c.name;
    }
}

// The flag is refreshed by each frame's step. Moving from the panel to the decoration clears it,
// and so does hiding the panel, so the canvas by itself does not count as UI under the pointer.
TEST_F(ButtonFixture, PointerOverUiIsSetOnlyOverRaycastTargets) {
    auto& canvas = t.MakeCanvas("Canvas");
    Image& img = t.MakeImage(canvas, "Panel", {0, 0}, {100, 100});
    Image& deco = t.MakeImage(canvas, "Deco", {300, 0}, {100, 100});
    deco.raycastTarget = false;
    t.Frame([](PointerInput& p) { p.Move(UiTestWorld::Screen({0, 0})); });
    EXPECT_TRUE(t.pointer.overUi);
    EXPECT_TRUE(t.ui.IsPointerOverUI());
    t.Frame([](PointerInput& p) { p.Move(UiTestWorld::Screen({300, 0})); });
    EXPECT_FALSE(t.pointer.overUi);
    img.gameObject().SetActive(false);
    t.Frame([](PointerInput& p) { p.Move(UiTestWorld::Screen({0, 0})); });
    EXPECT_FALSE(t.ui.IsPointerOverUI());
}

TEST_F(ButtonFixture, HitTestingFollowsRotationAndScale) {
    auto& canvas = t.MakeCanvas("Canvas");
    Image& img = t.MakeImage(canvas, "Diamond", {0, 0}, {100, 100});
    // Turned by 45 degrees, the square reaches 70.7 along each axis. (65, 0) is therefore inside,
    // while (45, 45) is outside because 45 + 45 exceeds 70.7.
    img.transform().localRotationZ = 45;
    // The corner of the unrotated square is outside the diamond; a point on its axis is inside.
    EXPECT_EQ(t.ui.Raycast(UiTestWorld::Screen({45, 45})), nullptr);
    EXPECT_EQ(t.ui.Raycast(UiTestWorld::Screen({65, 0})), &img.gameObject());
    img.transform().localRotationZ = 0;
    // Tripling x makes the half width 150, so 140 hits; the half height stays 50, so 60 misses.
    img.transform().localScale = {3, 1, 1};
    EXPECT_EQ(t.ui.Raycast(UiTestWorld::Screen({140, 0})), &img.gameObject());
    EXPECT_EQ(t.ui.Raycast(UiTestWorld::Screen({0, 60})), nullptr);
}

TEST_F(ButtonFixture, CustomHandlersGetDownDragAndUpInOrder) {
    auto& canvas = t.MakeCanvas("Canvas");
    Image& pad = t.MakeImage(canvas, "Joystick", {-400, -200}, {200, 200});
    auto& rec = pad.gameObject().AddComponent<PadRecorder>();
    const Vec2 start = UiTestWorld::Screen({-400, -200});
    t.Frame([&](PointerInput& p) { p.Press(start); });
    t.Frame([&](PointerInput& p) { p.Move(start + Vec2{4, 0}); });  // below the drag threshold
    // The drag begins here and this frame's movement follows at once, so both "begin" and "drag"
    // are logged. The delta is 30 - 4 = 26, counted from the previous frame and not from the
    // press.
    t.Frame([&](PointerInput& p) { p.Move(start + Vec2{30, 0}); });
    t.Frame([&](PointerInput& p) { p.Move(start + Vec2{300, 0}); });  // off the pad: the drag goes on
    t.Frame([&](PointerInput& p) { p.Release(start + Vec2{300, 0}); });
    // The release reports "up" before "end", and the move of 4 leaves no entry. The deltas add up
    // to 26 + 270 = 296, so the 4 pixels spent below the threshold are not made up later.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
    EXPECT_EQ(rec.dragged, (Vec2{296, 0}));
}

// ClickPath returns true when the click was delivered. Each refusal returns false and logs its own
// reason: not interactable, covered by another object, no such active object, or nothing there
// that handles clicks.
TEST_F(ButtonFixture, ClickPathClicksThroughTheNormalRules) {
    auto& canvas = t.MakeCanvas("Canvas");
    auto& panel = t.MakeRect(canvas, "Panel", {0, 0}, {600, 400});
    int play = 0, shop = 0, quit = 0;
    MakeButton(panel, "BtnPlay", {-200, 0}, {100, 50}, &play);
    Button& shopButton = MakeButton(panel, "BtnShop", {0, 0}, {100, 50}, &shop);
    shopButton.SetInteractable(false);
    MakeButton(panel, "BtnQuit", {200, 0}, {100, 50}, &quit);
    t.MakeImage(panel, "Cover", {200, 0}, {150, 150});  // drawn over BtnQuit

    // The capture has to exist before the failing calls, since the assertions search what was
    // logged in the meantime.
    LogCapture log;
    EXPECT_TRUE(t.ui.ClickPath("Canvas/Panel/BtnPlay"));
    EXPECT_EQ(play, 1);
    EXPECT_FALSE(t.ui.ClickPath("Canvas/Panel/BtnShop"));
    EXPECT_TRUE(log.Contains("not interactable"));
    EXPECT_FALSE(t.ui.ClickPath("Canvas/Panel/BtnQuit"));
    EXPECT_TRUE(log.Contains("Canvas/Panel/Cover"));
    EXPECT_FALSE(t.ui.ClickPath("Canvas/Panel/BtnMissing"));
    EXPECT_TRUE(log.Contains("no active object at \"Canvas/Panel/BtnMissing\""));
    EXPECT_FALSE(t.ui.ClickPath("Canvas/Panel"));
    EXPECT_TRUE(log.Contains("nothing to click"));
    EXPECT_EQ(shop, 0);
    EXPECT_EQ(quit, 0);
}

TEST_F(ButtonFixture, AClickHandlerMayDestroyItsOwnButton) {
    auto& canvas = t.MakeCanvas("Canvas");
    int clicks = 0;
    Button& b = MakeButton(canvas, "Close", {0, 0}, {100, 100}, &clicks);
    GameObject* obj = &b.gameObject();
    // The object is destroyed while its own onClick is still being invoked, so the event code must
    // not touch the button afterwards. The counting listener was added first and has already run,
    // hence the single click. From here on b is a dangling reference.
    b.onClick.AddListener([&, obj] { t.world.DestroyImmediate(*obj); });
    EXPECT_TRUE(t.ui.ClickPath("Canvas/Close"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(t.world.Find("Canvas/Close"), nullptr);
    // One more step makes sure the UI system has kept no stale pointer to the destroyed button.
    t.Frame();
}

// The group switches the old toggle off when another goes on, and each toggle's check image is
// enabled or disabled along with its state.
TEST(Toggles, AClickFlipsAndAGroupKeepsOneOn) {
    UiTestWorld t;
    auto& canvas = t.MakeCanvas("Canvas");
    auto& groupObject = t.MakeRect(canvas, "Tabs", {0, 0}, {600, 100});
    auto& group = groupObject.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        Image& img = t.MakeImage(groupObject, "Tab" + std::to_string(i), {-200.0f + 200 * i, 0}, {100, 100});
        auto& tg = img.gameObject().AddComponent<Toggle>();
        Image& check = t.MakeImage(img.gameObject(), "Check", {0, 0}, {20, 20});
        tg.graphic = &check;
        tg.SetGroup(&group);
        tg.onValueChanged.AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&tg);
    }
    toggles[0]->SetIsOn(true);
    // Switching the first tab on is only setup; clearing the log leaves just the changes caused by
    // the click.
    changes.clear();
    EXPECT_TRUE(t.ui.ClickPath("Canvas/Tabs/Tab2"));
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[0]->graphic->enabled());
    EXPECT_TRUE(toggles[2]->graphic->enabled());
    // The order matters: the toggle losing its place reports before the new one does.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    // Clicking the one that is on leaves it on in a strict group.
    EXPECT_TRUE(t.ui.ClickPath("Canvas/Tabs/Tab2"));
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(group.ActiveToggle(), toggles[2]);
    // With this set, clicking the active toggle turns it off, so the group may end up with none
    // on.
    group.allowSwitchOff = true;
    EXPECT_TRUE(t.ui.ClickPath("Canvas/Tabs/Tab2"));
    EXPECT_FALSE(group.AnyTogglesOn());
}
