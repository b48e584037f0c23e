// The guided overlays of the menu screens and the how-to-play pages: an
// overlay runs once per key, lifts one control per step above its dimming,
// waits its delay (0.1 s when the data gives none) and puts everything back
// where it stood; the screens that exist carry theirs under their own keys.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Layout.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/TutorialView.h"
#include "game/ui/TutorialView1.h"
#include "game/core/DataManager.h"
#include "game/modes/MenuView.h"

using namespace game;
using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;

namespace {

// A screen of four buttons in a row (laid out by a layout group) with an
// overlay whose first step waits half a second and whose others give no delay.
constexpr const char* kScreen = R"({
  "name": "Screen", "rect": {"stretch": true},
  "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Row", "rect": {"anchor": [0.5, 0.5], "size": [800, 100]},
     "components": [{"type": "HorizontalLayoutGroup", "spacing": 20, "childControlWidth": false, "childControlHeight": false}],
     "children": [
       {"name": "A", "rect": {"anchor": [0.5, 0.5], "size": [150, 80]}, "components": [{"type": "Image"}, {"type": "Button"}]},
       {"name": "B", "rect": {"anchor": [0.5, 0.5], "size": [150, 80]}, "components": [{"type": "Image"}, {"type": "Button"}]},
       {"name": "C", "rect": {"anchor": [0.5, 0.5], "size": [150, 80]}, "components": [{"type": "Image"}, {"type": "Button"}]},
       {"name": "D", "rect": {"stretch": true, "offsetMin": [600, 10], "offsetMax": [-50, -10]}, "components": [{"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Tutorial", "active": false, "rect": {"stretch": true},
     "components": [{"type": "Image", "look": "dim"},
                    {"type": "TutorialView1", "viewname": "TestScreen", "isHandChild": true, "tfParent": "Layer",
                     "tfShowTuts": ["../Row/A", "../Row/B", "../Row/C", "../Row/D"],
                     "objMessages": ["Messages/M1", "Messages/M2", "Messages/M3", "Messages/M4"],
                     "tfhands": ["Messages/M1/Hand", "Messages/M2/Hand", "Messages/M3/Hand", "Messages/M4/Hand"],
                     "timeDelay": [0.5], "layouts": ["../Row"]}],
     "children": [
       {"name": "Messages", "rect": {"stretch": true}, "children": [
         {"name": "M1", "active": false, "rect": {"anchor": [0.5, 1], "size": [300, 60]}, "children": [{"name": "Hand", "active": false, "rect": {"anchor": [0.5, 0.5], "position": [40, -50], "size": [60, 60]}}]},
         {"name": "M2", "active": false, "rect": {"anchor": [0.5, 1], "size": [300, 60]}, "children": [{"name": "Hand", "active": false, "rect": {"anchor": [0.5, 0.5], "position": [40, -50], "size": [60, 60]}}]},
         {"name": "M3", "active": false, "rect": {"anchor": [0.5, 1], "size": [300, 60]}, "children": [{"name": "Hand", "active": false, "rect": {"anchor": [0.5, 0.5], "position": [40, -50], "size": [60, 60]}}]},
         {"name": "M4", "active": false, "rect": {"anchor": [0.5, 1], "size": [300, 60]}, "children": [{"name": "Hand", "active": false, "rect": {"anchor": [0.5, 0.5], "position": [40, -50], "size": [60, 60]}}]}]},
       {"name": "Layer", "rect": {"stretch": true}}]}
  ]
})";

// Entry i is the control that step i lifts and the one at sibling index i in Row, so the tests use
// one number for the step, the control and its place.
constexpr const char* kControls[] = {"A", "B", "C", "D"};
constexpr int kFramesPerTenth = 6;  // 0.1 s at 60 steps a second

// Builds kScreen afresh for a test and tells where a control is. Lifting moves a control from Row
// to the overlay's Layer, so the fixture watches parents, sibling indices and world rectangles.
// Home() has to be read before OnShow() lifts something, and the key has to be 1 before OnShow()
// is called.
class Overlay : public screens_test::Screens {
protected:
    engine::GameObject* screen = nullptr;
    TutorialView1* overlay = nullptr;
    std::vector<engine::GameObject*> controls;  // taken before anything moves them

    void SetUp() override {
        Screens::SetUp();
        auto layout = engine::Layout::Parse("ui/Test/Screen", kScreen);
        ASSERT_TRUE(layout);
        screen = &world.Instantiate(*engine::Layout::AsTemplate(layout));
        overlay = screen->Find("Tutorial")->GetComponent<TutorialView1>();
        ASSERT_NE(overlay, nullptr);
        // Looked up while the controls are still under Row: the path Row/A finds nothing once A is
        // in Layer, but the pointer goes on naming the same object.
        for (const char* name : kControls) controls.push_back(screen->Find(std::string("Row/") + name));
        // One frame lets the layout group place the buttons, so that Home() reads the finished
        // row.
        world.Step();
    }
    engine::GameObject& Control(int i) { return *controls[static_cast<std::size_t>(i)]; }
    engine::Rect RectOf(int i) { return Control(i).GetComponent<engine::RectTransform>()->WorldRect(); }
    bool Lifted(int i) { return Control(i).parent() == screen->Find("Tutorial/Layer"); }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step();
    }
    // Every control where the screen put it, in its order.
    void ExpectAllHome(const std::vector<engine::Rect>& home) {
        // The sibling index counts as much as the rectangle, since the layout group places its
        // children by their order: a control put back at the wrong index would move at the next
        // layout. The 0.01 allows for float rounding on the way between the parents.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Control(i).parent(), screen->Find("Row")) << kControls[i];
            EXPECT_EQ(Control(i).GetSiblingIndex(), i) << kControls[i];
            const engine::Rect now = RectOf(i);
            EXPECT_NEAR(now.x, home[i].x, 0.01f) << kControls[i];
            EXPECT_NEAR(now.y, home[i].y, 0.01f) << kControls[i];
            EXPECT_NEAR(now.width, home[i].width, 0.01f) << kControls[i];
            EXPECT_NEAR(now.height, home[i].height, 0.01f) << kControls[i];
        }
    }
    std::vector<engine::Rect> Home() {
        std::vector<engine::Rect> rects;
        for (int i = 0; i < 4; ++i) rects.push_back(RectOf(i));
        return rects;
    }
};

// Goes through the whole overlay. OnShow starts step 0, three raises of OnNextTutorial bring up B,
// C and D, and one more finds no control left and ends the overlay.
TEST_F(Overlay, FourControlsShowStepsZeroToThreeAndEndOnTheFifthCall) {
    const std::vector<engine::Rect> home = Home();
    SetInt("TestScreen", 1);
    overlay->OnShow();
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    EXPECT_TRUE(overlay->isTutorialRunning);
    for (int step = 0; step < 4; ++step) {
        if (step > 0) overlay->OnNextTutorial.Raise();
        // Step 0 has a delay of 0.5 s, which is 30 frames, and gets 31. The later steps have no
        // entry in timeDelay, fall back to 0.1 s and get 6 + 1 = 7. The extra frame leaves room
        // for the step to come up once its wait has run out.
        Steps(step == 0 ? 31 : kFramesPerTenth + 1);
        // The row's layout holds still while a control is out of it.
        EXPECT_FALSE(screen->Find("Row")->GetComponent<engine::LayoutGroup>()->enabled());
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Lifted(i), i == step) << "step " << step << ", control " << kControls[i];
            EXPECT_EQ(screen->Find(std::string("Tutorial/Messages/M") + std::to_string(i + 1))->activeSelf(), i == step);
        }
        // The lifted control stands where it stood, at its size, with its hand on it.
        const engine::Rect now = RectOf(step);
        // D is the telling case. It is stretched, and its offsets give it 800 - 600 - 50 = 150 by
        // 100 - 10 - 10 = 80 inside Row. Moved to Layer with the same offsets it would take
        // another size wherever Layer is not as large as Row.
        EXPECT_NEAR(now.x, home[static_cast<std::size_t>(step)].x, 0.01f);
        EXPECT_NEAR(now.y, home[static_cast<std::size_t>(step)].y, 0.01f);
        EXPECT_NEAR(now.width, home[static_cast<std::size_t>(step)].width, 0.01f);
        engine::GameObject* hand = overlay->tfhands[static_cast<std::size_t>(step)] != nullptr
                                       ? &overlay->tfhands[static_cast<std::size_t>(step)]->gameObject()
                                       : nullptr;
        ASSERT_NE(hand, nullptr);
        // With isHandChild set, the hand hangs on the lifted control and not on its message.
        EXPECT_EQ(hand->parent(), &Control(step));
        EXPECT_TRUE(hand->activeSelf());
        // The layout puts the hand at (40, -50). Its x is reset to 0, which centres it across the
        // control, and its y is kept.
        EXPECT_EQ(hand->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0.0f);
        EXPECT_EQ(hand->GetComponent<engine::RectTransform>()->anchoredPosition().y, -50.0f);
        // idTutorial already names the next step while the current one is on show: it reads 1
        // while A is lifted and 4 while D is.
        EXPECT_EQ(overlay->idTutorial, step + 1);
        EXPECT_TRUE(overlay->gameObject().activeSelf());
    }
    overlay->OnNextTutorial.Raise();  // the fifth call
    Steps(kFramesPerTenth + 1);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    EXPECT_FALSE(overlay->isTutorialRunning);
    EXPECT_TRUE(screen->Find("Row")->GetComponent<engine::LayoutGroup>()->enabled());
    EXPECT_EQ(GetInt("TestScreen", 0), 2);
    ExpectAllHome(home);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(screen->Find("Tutorial/Messages/M" + std::to_string(i) + "/Hand")->parent(),
                  screen->Find("Tutorial/Messages/M" + std::to_string(i)));
}

// A waiting overlay is active but shows nothing: the control is still in its row and the dimming
// is disabled. The key stays 1 through the wait and is 2 once the first step is up, so leaving
// during the wait does not use the overlay up.
TEST_F(Overlay, EachStepWaitsItsDelayWithTheDimmingOffAndAMissingDelayIsATenth) {
    SetInt("TestScreen", 1);
    overlay->OnShow();
    auto* dim = overlay->gameObject().GetComponent<engine::Image>();
    Steps(28);  // 0.47 s of the first step's 0.5 s
    EXPECT_FALSE(Lifted(0));
    EXPECT_FALSE(dim->enabled());  // touches pass through while it waits
    EXPECT_EQ(GetInt("TestScreen", 0), 1);
    Steps(3);
    EXPECT_TRUE(Lifted(0));
    EXPECT_TRUE(dim->enabled());
    EXPECT_EQ(GetInt("TestScreen", 0), 2);  // done from its first step on
    overlay->OnNextTutorial.Raise();
    // 4 frames are fewer than the 6 of a tenth and 4 + 3 = 7 are more, so the two checks close in
    // on the default delay from both sides.
    Steps(kFramesPerTenth - 2);
    EXPECT_FALSE(Lifted(1));
    Steps(3);
    EXPECT_TRUE(Lifted(1));
}

// GetTimeDelay takes the entry of timeDelay at idTutorial and raises it to 0.1 if it is smaller.
// With {0.3, 0.0, 1.5} and step 2 the answer is 1.5; with {0.05} and step 0 the entry exists but
// becomes 0.1; with {0.3} and step 7 the index is past the end and the answer is 0.1.
TEST(OverlayDelay, IsTheStepsEntryAndNeverLessThanATenth) {
    struct Case {
        std::vector<float> delays;
        int step;
        float seconds;
    };
    const Case cases[] = {
        {{}, 0, 0.1f}, {{0.05f}, 0, 0.1f}, {{2.0f}, 0, 2.0f}, {{2.0f}, 1, 0.1f}, {{0.3f, 0.0f, 1.5f}, 2, 1.5f}, {{0.3f}, 7, 0.1f},
    };
    for (const Case& c : cases) {
        TutorialView1 overlay;
        overlay.timeDelay = c.delays;
        overlay.idTutorial = c.step;
        EXPECT_FLOAT_EQ(overlay.GetTimeDelay(), c.seconds) << "step " << c.step;
    }
}

// Tries values on both sides of 1 and then a missing key. OnShow also has to leave the key as it
// found it, or an overlay that is not armed yet (0) would lose its later turn. The 40 frames
// outlast the first step's 30, so an overlay that was merely waiting would be up by then.
TEST_F(Overlay, ShowsOnlyWhileItsKeyIsOne) {
    for (int key : {0, 2, 3}) {
        SetInt("TestScreen", key);
        overlay->OnShow();
        Steps(40);
        EXPECT_FALSE(overlay->gameObject().activeSelf()) << key;
        EXPECT_FALSE(overlay->isTutorialRunning) << key;
        EXPECT_FALSE(Lifted(0)) << key;
        EXPECT_EQ(GetInt("TestScreen", 0), key);
    }
    engine::PlayerPrefs::DeleteKey("TestScreen");
    overlay->OnShow();
    EXPECT_FALSE(overlay->gameObject().activeSelf());
}

// Switching the screen off while B is lifted has to undo the lift without the remaining steps
// being finished. The key turned to 2 when the first step came up, so C and D are not made up for
// on a later visit.
TEST_F(Overlay, AScreenLeftHalfWayGetsItsControlsBackAndNeverShowsItAgain) {
    const std::vector<engine::Rect> home = Home();
    SetInt("TestScreen", 1);
    overlay->OnShow();
    Steps(31);
    overlay->OnNextTutorial.Raise();
    Steps(kFramesPerTenth + 1);
    ASSERT_TRUE(Lifted(1));
    screen->SetActive(false);  // the screen walks out
    screen->SetActive(true);
    world.Step();
    EXPECT_FALSE(overlay->isTutorialRunning);
    ExpectAllHome(home);
    overlay->OnShow();  // shown again: its key is 2
    Steps(40);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    ExpectAllHome(home);
}

// Advance stands for the player's action. It returns true while the overlay runs, whether or not
// the awaited step is up. Called during a wait, it counts the waiting step as done and goes on to
// the one after it.
TEST_F(Overlay, AnActionDoneBeforeItsStepCameUpCountsAndTheOverlayStillHearsItsScreenWhenShownAgain) {
    SetInt("TestScreen", 1);
    overlay->OnShow();
    Steps(10);
    // Left and shown again before the first step came: the key is still 1.
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_EQ(GetInt("TestScreen", 0), 1);
    overlay->OnShow();
    Steps(31);
    ASSERT_TRUE(Lifted(0));
    EXPECT_TRUE(overlay->Advance());
    // These are 2 of the 6 frames B waits, so B is due but not lifted when the next Advance comes.
    Steps(2);
    EXPECT_TRUE(overlay->Advance());  // B's step had not come up yet: it counts as done
    Steps(kFramesPerTenth + 1);
    // B is skipped and not shown late. C comes up after its own tenth, and idTutorial is then 3,
    // the step after C.
    EXPECT_FALSE(Lifted(1));
    EXPECT_TRUE(Lifted(2));
    EXPECT_EQ(overlay->idTutorial, 3);
}

// Here no step has come up, so the key is still 1 when Advance is called. Advance has to set it to
// 2 itself, or the overlay would start over on the next visit and ask for something already done.
TEST_F(Overlay, AnActionDoneBeforeTheFirstStepCameUpMarksTheOverlayDone) {
    SetInt("TestScreen", 1);
    overlay->OnShow();
    Steps(10);  // the first step's half second is not over
    EXPECT_TRUE(overlay->Advance());
    EXPECT_EQ(GetInt("TestScreen", 0), 2);
    screen->SetActive(false);  // the action left the screen
    screen->SetActive(true);
    overlay->OnShow();
    Steps(40);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
}

// OnShowTutIndex0 is given C, and what step 0 lifts is the object made inside C: neither C itself
// nor A from the layout's list. The call comes before OnShow, which starts that step. Afterwards
// the object returns to C, its own parent.
TEST_F(Overlay, TheFirstControlCanBeOneBuiltAtRunTime) {
    engine::GameObject& made = world.CreateObject("Made");
    made.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {100, 40});
    made.SetParent(screen->Find("Row/C"), false);
    overlay->OnShowTutIndex0(*screen->Find("Row/C")->GetComponent<engine::RectTransform>());
    SetInt("TestScreen", 1);
    overlay->OnShow();
    Steps(31);
    EXPECT_EQ(made.parent(), screen->Find("Tutorial/Layer"));
    EXPECT_FALSE(Lifted(0));
    overlay->OnNextTutorial.Raise();
    Steps(kFramesPerTenth + 1);
    EXPECT_EQ(made.parent(), screen->Find("Row/C"));
}

// ---------------------------------------------------------------- the screens' own overlays

struct ScreenOverlay {
    const char* templatePath;
    const char* overlay;  // its object in the screen
    const char* key;      // its preference key
    std::vector<const char*> controls;
};

// Compares the screens' layout files with this table. A control renamed in a file shows up here as
// a null or wrong entry, without a walk through the menus to the overlay that needs it.
TEST_F(Overlay, EveryScreenThatExistsCarriesItsOverlayUnderItsKey) {
    const ScreenOverlay screens[] = {
        {"ui/View/MenuView", "TutorialShop", "MenuView", {"BtnShop"}},
        {"ui/View/MenuView", "TutorialKey", "epic_key_tutorial", {"BtnChest"}},
        {"ui/View/SelectMapView", "Tutorial", "SelectMapView", {"Card0"}},
        {"ui/Popup/BoosterDialog", "Tutorial", "BoosterDialog", {"BtnPlay"}},
    };
    auto& resources = world.Service<engine::Resources>();
    for (const ScreenOverlay& s : screens) {
        // From the file itself (the fixture stands a recording view in for some screens).
        const auto file = resources.LayoutFile(s.templatePath);
        ASSERT_TRUE(file) << s.templatePath;
        std::ifstream in(*file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto layout = engine::Layout::Parse(s.templatePath, text);
        ASSERT_TRUE(layout) << s.templatePath;
        engine::GameObject& made = world.Instantiate(*engine::Layout::AsTemplate(layout));
        TutorialView1* o = TutorialView1::Find(made, s.overlay);
        ASSERT_NE(o, nullptr) << s.templatePath << ": " << s.overlay;
        EXPECT_EQ(o->viewname, s.key);
        ASSERT_EQ(o->tfShowTuts.size(), s.controls.size()) << s.templatePath;
        for (std::size_t i = 0; i < s.controls.size(); ++i) {
            ASSERT_NE(o->tfShowTuts[i], nullptr);
            EXPECT_EQ(o->tfShowTuts[i]->gameObject().name(), s.controls[i]);
        }
        // The lists run in parallel: one index picks the control, its message and its hand, so
        // their lengths have to agree.
        EXPECT_EQ(o->objMessages.size(), s.controls.size());
        EXPECT_EQ(o->tfhands.size(), s.controls.size());
        ASSERT_NE(o->tfParent, nullptr);
        // Drawn last, so what it lifts is above everything else of the screen.
        EXPECT_EQ(made.children().back()->name().rfind("Tutorial", 0), 0u) << s.templatePath;
        world.DestroyImmediate(made);
    }
}

// ---------------------------------------------------------------- the main menu's overlays

class MenuOverlays : public screens_test::Screens {
protected:
    // MenuView keeps static state that outlives a fixture, so it is reset before and after a test.
    // With the gift marked as collected and the offer as presented, no other popup covers the
    // menu, and the overlay is the first to meet the back key.
    void SetUp() override {
        Screens::SetUp();
        MenuView::ResetRun();
        for (const char* d : {"PopupRemoveAds", "PopupPackMoney", "PackCombo"}) RegisterDialog(d, d, false);
        world.Service<engine::Resources>().RegisterTemplate(ViewManager::kPopupDailyGiftPath,
                                                            [](engine::World& w) -> engine::GameObject& {
                                                                return FullScreen(w, "PopupDailyGift");
                                                            });
        DataManager::I().SetCollectDailyGift(true);
        MenuView::offerPresented = true;  // no sale offer over the overlays
    }
    void TearDown() override { MenuView::ResetRun(); }
    MenuView* OpenMenu() {
        views().SwitchView(ViewIndex::MenuView);
        Settle();
        for (int i = 0; i < 12; ++i) world.Step();  // the first step's delay
        return dynamic_cast<MenuView*>(views().currentView());
    }
};

// Arms the key, opens the menu and ends the overlay with the back key. The overlay takes the first
// press as its next step, and having a single control it is then over. The second press reaches
// the menu, which opens a dialog.
TEST_F(MenuOverlays, TheChestKeyOverlayLiftsTheChestButtonOnceAndTheBackKeyEndsIt) {
    SetInt(MenuView::kKeyTutorialKey, 1);
    MenuView* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->tutorialKey, nullptr);
    EXPECT_TRUE(menu->tutorialKey->isTutorialRunning);
    EXPECT_TRUE(menu->tutorialKey->IsLifted(0));
    EXPECT_EQ(GetInt(MenuView::kKeyTutorialKey, 0), 2);
    // Lifted where its column laid it out, at the size of its neighbours.
    const engine::Rect chest = menu->tutorialKey->tfShowTuts[0]->WorldRect();
    // Talent is still under Left, so it shows the width, height and x that the column hands out. A
    // chest button lifted before the column was laid out could differ from it.
    const engine::Rect talent = menu->gameObject().Find("Left/BtnTalent")->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_NEAR(chest.width, talent.width, 0.5f);
    EXPECT_NEAR(chest.height, talent.height, 0.5f);
    EXPECT_NEAR(chest.x, talent.x, 0.5f);
    EXPECT_LT(chest.y, talent.y);  // below it in the column
    EXPECT_FALSE(menu->tutorialView->isTutorialRunning);  // the shop's key is not armed
    PressBack();  // advances the overlay: no quit question
    for (int i = 0; i < 12; ++i) world.Step();
    EXPECT_FALSE(menu->tutorialKey->isTutorialRunning);
    EXPECT_EQ(menu->gameObject().Find("Left/BtnChest")->parent(), menu->gameObject().Find("Left"));
    EXPECT_TRUE(StackIds().empty());
    PressBack();  // now the menu's own back
    EXPECT_FALSE(StackIds().empty());
}

// An armed key is not enough for the shop overlay: a hero must also be able to grow. While none
// can, the overlay must not start, and its key has to keep the 1 that lets it start later.
TEST_F(MenuOverlays, TheShopOverlayWaitsForAHeroThatCanGrow) {
    // No hero records here, so no hero can grow: the key stays armed for a later visit.
    ASSERT_FALSE(MenuView::CanUpgradeOrUnlockHero());
    SetInt(MenuView::kShopTutorialKey, 1);
    MenuView* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->tutorialView, nullptr);
    EXPECT_FALSE(menu->tutorialView->isTutorialRunning);
    EXPECT_FALSE(menu->tutorialView->IsLifted(0));
    EXPECT_EQ(GetInt(MenuView::kShopTutorialKey, 0), 1);
}

// ---------------------------------------------------------------- the how-to-play pages

TEST_F(Overlay, HowToPlayPagesWrapBothWaysAndBackOpensTheMenuWithAFreshHistory) {
    // The shop is visited first so that the history holds a view which OnBack has to drop.
    views().SwitchView(ViewIndex::ShopView);
    Settle();
    views().SwitchView(ViewIndex::TutorialView);
    Settle();
    auto* view = dynamic_cast<TutorialView*>(views().currentView());
    ASSERT_NE(view, nullptr);
    const int pages = static_cast<int>(view->tutorialStep.size());
    ASSERT_GE(pages, 2);
    // Gives the index of the active page, or -1 when there is none. The check inside fails on a
    // second active page, so a call also proves that the page before was hidden.
    auto shownPage = [&] {
        int shown = -1;
        for (int i = 0; i < pages; ++i) {
            if (!view->tutorialStep[static_cast<std::size_t>(i)]->activeSelf()) continue;
            EXPECT_EQ(shown, -1) << "two pages shown";
            shown = i;
        }
        return shown;
    };
    EXPECT_EQ(shownPage(), 0);
    view->OnPre();
    EXPECT_EQ(shownPage(), pages - 1);  // back from the first: the last
    view->OnNext();
    EXPECT_EQ(shownPage(), 0);  // on from the last: the first
    for (int i = 1; i < pages; ++i) view->OnNext();
    EXPECT_EQ(shownPage(), pages - 1);
    ASSERT_NE(view->txtPage, nullptr);
    EXPECT_EQ(view->txtPage->text, std::to_string(pages) + "/" + std::to_string(pages));
    EXPECT_TRUE(Click("ViewManager/TutorialView/Bottom/BtnNext"));
    EXPECT_EQ(shownPage(), 0);
    view->OnBack();
    // Waits for at most 60 frames, so a menu that does not open ends in a failed check below and
    // not in an endless loop.
    for (int i = 0; i < 60 && views().currentViewIndex != ViewIndex::MenuView; ++i) world.Step();
    Settle();
    EXPECT_EQ(views().currentViewIndex, ViewIndex::MenuView);
    // A fresh history: the views before the pages are gone, only the pages lie below the menu.
    EXPECT_EQ(views().stackView(), std::vector<ViewIndex>{ViewIndex::TutorialView});
}

}  // namespace
