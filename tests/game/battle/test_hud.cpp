#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/OnScreenButton.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/fighters/Hub.h"
#include "tests/game/battle/BattleFixture.h"

using namespace game;
using namespace battle_test;

namespace {

struct HubFrames : ::testing::Test {
    engine::World world;
    engine::World::Scope scope{world};
    Hub& hub = world.CreateObject("Hub").AddComponent<Hub>();

    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) world.Step();
    }
};

}  // namespace

TEST_F(HubFrames, TheDelayedBarWaitsThenDrainsToTheBar) {
    world.Step();
    hub.SetHp(0.6f);
    EXPECT_FLOAT_EQ(hub.hpFill, 0.6f);
    EXPECT_FLOAT_EQ(hub.delayFill, 1.0f);
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(hub.delayFill, 1.0f) << "still waiting";
    // A new hit within the delay restarts the wait without moving the delayed bar.
    hub.SetHp(0.5f);
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(hub.delayFill, 1.0f);
    Seconds(0.2f + 1.0f);
    EXPECT_NEAR(hub.delayFill, 1.0f - 0.3f * 1.1f, 0.03f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(hub.delayFill, 0.5f) << "never below the bar";
}

TEST_F(HubFrames, AfterHealingTheDelayedBarIsRaisedToTheBar) {
    world.Step();
    hub.SetHp(0.2f);
    Seconds(4);
    ASSERT_FLOAT_EQ(hub.delayFill, 0.2f);
    hub.SetHp(0.5f);  // revive
    world.Step();
    hub.SetHp(0.5f);
    EXPECT_GE(hub.delayFill, 0.5f);
    Seconds(2);
    EXPECT_FLOAT_EQ(hub.delayFill, 0.5f);
}

TEST_F(HubFrames, HitsWithinTheWindowCountOnAndALateOneStartsAgain) {
    world.Step();
    hub.ShowHit();
    EXPECT_EQ(hub.hitCount, 1);
    Seconds(0.4f);
    hub.ShowHit();
    EXPECT_EQ(hub.hitCount, 2);
    Seconds(0.6f);
    hub.ShowHit();
    EXPECT_EQ(hub.hitCount, 1);
    EXPECT_EQ(hub.unitsDigit, 1);
    EXPECT_EQ(hub.tensDigit, 0);
}

TEST_F(HubFrames, TheDigitsShowTheComboAndStopAtNinetyNine) {
    world.Step();
    struct Case {
        int hits, units, tens;
    };
    for (const Case c : {Case{12, 2, 1}, Case{99, 9, 9}, Case{100, 9, 9}, Case{140, 9, 9}}) {
        for (int i = 0; i < c.hits; ++i) hub.ShowHit();
        EXPECT_EQ(hub.hitCount, c.hits);
        EXPECT_EQ(hub.unitsDigit, c.units) << c.hits;
        EXPECT_EQ(hub.tensDigit, c.tens) << c.hits;
        Seconds(1);
    }
}

TEST_F(HubFrames, KiIsShownAsAWholeNumberWithItsBar) {
    hub.SetKi(37.9f, 100);
    EXPECT_EQ(hub.kiText, "37");
    EXPECT_FLOAT_EQ(hub.kiFill, 0.379f);
}

TEST_F(Battle, TheHudLayoutBindsThePanelsAndControls) {
    InGameManager& battle = StartBattle();
    InGameGUI& hud = InGameGUI::I();
    ASSERT_TRUE(hud.p1Hub && hud.p2Hub);
    EXPECT_NE(hud.p1Hub->IMG_HP, nullptr);
    EXPECT_NE(hud.p2Hub->IMG_DELAYHP, nullptr);
    EXPECT_NE(hud.p1Hub->TXT_KI, nullptr);
    EXPECT_NE(hud.menuBtn, nullptr);
    EXPECT_TRUE(hud.fxSkill);
    EXPECT_TRUE(battle.fxSkill) << "the manager reaches the highlight banner";
    EXPECT_FALSE(battle.isHightLightSkill());
    battle.OnHightLightSkill(false, true);
    EXPECT_TRUE(battle.isHightLightSkill());
    battle.OnHightLightSkill(true, false);
    EXPECT_FALSE(battle.isHightLightSkill());
    InputNote& note = InputNote::I();
    ASSERT_NE(note.lockKi.touchButtonSprite, nullptr);
    EXPECT_NE(note.coolDownWavo.objCoolDown, nullptr);
    EXPECT_NE(note.coolDownUltra.txtCoolDown, nullptr);
    EXPECT_NE(note.txtNoti, nullptr);
    EXPECT_EQ(battle.Player->hub.get(), hud.p1Hub.get()) << "the fighters push into the layout's panels";
    StepUntil([&] { return battle.isFighting; });
    EXPECT_TRUE(hud.menuBtn->activeSelf());
    const float kiFill = hud.p1Hub->IMG_KI->fillAmount;
    EXPECT_NEAR(kiFill, battle.Player->KI() / battle.Player->maxKI, 1e-4f);
}

TEST_F(Battle, TheOnScreenButtonsAndJoystickFeedTheKit) {
    StartBattle();
    InputNote& note = InputNote::I();
    engine::OnScreenButton* ki = note.lockKi.touchButtonSprite;
    ASSERT_NE(ki, nullptr);
    ki->OnPointerDown({});
    EXPECT_TRUE(controls->IsHeldBy("KI", engine::InputSource::OnScreen));
    ki->OnPointerUp({});
    EXPECT_FALSE(controls->IsHeldBy("KI", engine::InputSource::OnScreen));
    note.lockKi.SetEnable(true);
    EXPECT_TRUE(ki->image->grey);
    EXPECT_FALSE(ki->pressedEnabled);
    note.lockKi.SetEnable(false);
    EXPECT_FALSE(ki->image->grey);
    auto* stick = world.FindObjectOfType<engine::OnScreenJoystick>();
    ASSERT_NE(stick, nullptr);
    auto* base = stick->GetComponent<engine::RectTransform>();
    const engine::Rect r = base->rect();
    engine::PointerEventData press;
    press.position = base->LocalToScreen(r.center() + engine::Vec2{r.width, 0});
    stick->OnPointerDown(press);
    EXPECT_NEAR(controls->RawAxis("Horizontal"), 1.0f, 1e-3f) << "clamped to the base's radius";
    stick->OnPointerUp({});
    EXPECT_EQ(controls->RawAxis("Horizontal"), 0);
}

TEST_F(Battle, TheBackKeyPausesARunningFightOnlyOnce) {
    InGameManager& battle = StartBattle();
    InGameGUI& hud = InGameGUI::I();
    controls->PressButton(engine::TouchControls::kBackButton);
    world.Step();
    controls->ReleaseButton(engine::TouchControls::kBackButton);
    EXPECT_EQ(hud.pauseCalls, 0) << "nothing before the fight";
    StepUntil([&] { return battle.isFighting; });
    controls->PressButton(engine::TouchControls::kBackButton);
    world.Step();
    controls->ReleaseButton(engine::TouchControls::kBackButton);
    EXPECT_EQ(hud.pauseCalls, 1);
    battle.OnPause();
    controls->PressButton(engine::TouchControls::kBackButton);
    world.Step();
    controls->ReleaseButton(engine::TouchControls::kBackButton);
    EXPECT_EQ(hud.pauseCalls, 1) << "ignored while paused";
}
