/*
 * Steps the battle HUD through frames and checks what it shows and which input it passes on. The
 * first tests put a lone Hub in a small world and read its fills, digits and text after a counted
 * number of steps. The others start a whole battle, wait for isFighting where a running fight is
 * needed, and then drive the manager, the fighters' states or the on-screen controls and look at
 * the HUD's objects. The last two suites run once per screen shape and set the screen size before
 * the battle starts.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/OnScreenButton.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/input/TouchControls.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/CameraFxHandle.h"
#include "game/battle/FxSkill.h"
#include "game/fighters/Hub.h"
#include "game/fighters/MapInfo.h"
#include "game/fighters/PlayerControl.h"
#include "game/fighters/ReloadStateParam.h"
#include "tests/game/battle/BattleFixture.h"

using namespace game;
using namespace battle_test;

namespace {

// The order of the members matters: the world comes first, then the scope over it, then the hub
// created inside. They are torn down in reverse, and the hub itself belongs to the world, so it is
// held by reference.
struct HubFrames : ::testing::Test {
    engine::World world;
    engine::World::Scope scope{world};
    Hub& hub = world.CreateObject("Hub").AddComponent<Hub>();

    // Runs 60 steps for each second. The added half rounds to the nearest step, so 0.7 s gives 42
    // steps even if the float product falls just short of 42.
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
    // By now 1.4 s have passed since the first hit but only 0.7 s since the second, so a full
    // delayed bar proves that the wait was restarted.
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(hub.delayFill, 1.0f);
    // This makes 1.9 s since the second hit. The expected 0.67 fits a wait of about 0.8 s followed
    // by 1.1 s of draining at 0.3 a second.
    Seconds(0.2f + 1.0f);
    EXPECT_NEAR(hub.delayFill, 1.0f - 0.3f * 1.1f, 0.03f);
    // Another second at that rate would reach 0.37, so stopping at 0.5 shows that the bar itself
    // is the floor.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(hub.delayFill, 0.5f) << "never below the bar";
}

TEST_F(HubFrames, AfterHealingTheDelayedBarIsRaisedToTheBar) {
    world.Step();
    hub.SetHp(0.2f);
    // Draining from 1.0 to 0.2 at 0.3 a second takes about 2.7 s on top of the wait, so four
    // seconds are enough.
    Seconds(4);
    ASSERT_FLOAT_EQ(hub.delayFill, 0.2f);
    hub.SetHp(0.5f);  // revive
    world.Step();
    // The same value is sent again after a step; neither call may leave the delayed bar under the
    // raised one.
    hub.SetHp(0.5f);
    EXPECT_GE(hub.delayFill, 0.5f);
    Seconds(2);
    EXPECT_FLOAT_EQ(hub.delayFill, 0.5f);
}

TEST_F(HubFrames, HitsWithinTheWindowCountOnAndALateOneStartsAgain) {
    world.Step();
    hub.ShowHit();
    EXPECT_EQ(hub.hitCount, 1);
    // A gap of 0.4 s keeps the combo going and the 0.6 s gap further down ends it, so the window
    // closes somewhere between the two.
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
    // 12 hits show as tens 1 and units 2. At 100 and 140 the digits stay at 9 and 9 while hitCount
    // goes on counting.
    for (const Case c : {Case{12, 2, 1}, Case{99, 9, 9}, Case{100, 9, 9}, Case{140, 9, 9}}) {
        for (int i = 0; i < c.hits; ++i) hub.ShowHit();
        EXPECT_EQ(hub.hitCount, c.hits);
        EXPECT_EQ(hub.unitsDigit, c.units) << c.hits;
        EXPECT_EQ(hub.tensDigit, c.tens) << c.hits;
        // A second without hits lets the combo lapse, so the next case counts from one again.
        Seconds(1);
    }
}

TEST_F(HubFrames, KiIsShownAsAWholeNumberWithItsBar) {
    hub.SetKi(37.9f, 100);
    // The text drops the fraction, 37 and not 38, while the bar keeps it.
    EXPECT_EQ(hub.kiText, "37");
    EXPECT_FLOAT_EQ(hub.kiFill, 0.379f);
    // Figures beyond an int (a damaged fighting-stats record) show at the limit, never wrapped.
    hub.SetKi(1e30f, 100);
    EXPECT_EQ(hub.kiText, "2147483647");
    hub.SetKi(-1e30f, 100);
    EXPECT_EQ(hub.kiText, "-2147483648");
    // 1e30 / 1e-30 is too large for a float and becomes infinite; the bar must then be empty, not
    // full.
    hub.SetKi(1e30f, 1e-30f);
    EXPECT_FLOAT_EQ(hub.kiFill, 0.0f);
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
    // The second argument switches the highlight on or off. The first differs between the two
    // calls, so the flag must clear whichever side the closing call names.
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
    // The panel's image has to agree with the fighter's own figures, which shows that KI travels
    // from the fighter through its hub to the screen.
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
    // SetEnable(true) on this lock shuts the button: it turns grey and no longer takes presses.
    // Passing false gives it its colour back.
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
    // The press lands a whole width right of the centre, twice the half-width and well outside the
    // base, so an axis of 1 can only come from clamping.
    press.position = base->LocalToScreen(r.center() + engine::Vec2{r.width, 0});
    stick->OnPointerDown(press);
    EXPECT_NEAR(controls->RawAxis("Horizontal"), 1.0f, 1e-3f) << "clamped to the base's radius";
    stick->OnPointerUp({});
    EXPECT_EQ(controls->RawAxis("Horizontal"), 0);
}

TEST_F(Battle, TheBackKeyPausesARunningFightOnlyOnce) {
    InGameManager& battle = StartBattle();
    InGameGUI& hud = InGameGUI::I();
    // The button stays down for one step, so that the frame's update sees it, and is released
    // before the next check.
    controls->PressButton(engine::TouchControls::kBackButton);
    world.Step();
    controls->ReleaseButton(engine::TouchControls::kBackButton);
    EXPECT_EQ(hud.pauseCalls, 0) << "nothing before the fight";
    StepUntil([&] { return battle.isFighting; });
    controls->PressButton(engine::TouchControls::kBackButton);
    world.Step();
    controls->ReleaseButton(engine::TouchControls::kBackButton);
    EXPECT_EQ(hud.pauseCalls, 1);
    // The pause is entered through the manager directly. The count must stay at 1 through this
    // call and the press after it.
    battle.OnPause();
    controls->PressButton(engine::TouchControls::kBackButton);
    world.Step();
    controls->ReleaseButton(engine::TouchControls::kBackButton);
    EXPECT_EQ(hud.pauseCalls, 1) << "ignored while paused";
}

// The player falls during its own ultimate with no revive left: the move's
// end brings the panels back but never the controls over "YOU LOSE".
TEST_F(Battle, TheControlsStayAwayOnceTheMatchIsDecided) {
    InGameManager& battle = StartBattle();
    InGameGUI& hud = InGameGUI::I();
    ASSERT_NE(hud.tfControl, nullptr);
    ASSERT_GE(StepUntil([&] { return battle.isFighting; }), 0);
    // With the revives used up, zero health decides the match instead of leading to another
    // revive.
    battle.RebornCounter = InGameManager::sMaxReborn;
    battle.Player->SetKI(battle.Player->maxKI);
    battle.Player->ChangeState(battle.Player->ultimateMoveState.get());
    Steps(3);
    // The controls are hidden by a scale of 0 rather than by being switched off, which is why the
    // scale is what gets compared here and below.
    ASSERT_EQ(hud.tfControl->transform().localScale.x, 0) << "the move hid the controls";
    battle.Player->SetHP(0);
    Steps(60);
    // The result has to be there first, otherwise hidden controls would say nothing about a
    // decided match.
    ASSERT_TRUE(battle.result().has_value());
    EXPECT_EQ(hud.tfControl->transform().localScale.x, 0);
    ASSERT_TRUE(hud.p1Hub);
    EXPECT_EQ(hud.p1Hub->gameObject().transform().localScale.x, 1) << "the panels come back";
}

// A clash brings up the push prompt; a click on it is a push (the screen-tap
// input the move reads), and the prompt goes with the move.
TEST_F(Battle, AClashShowsThePushButtonAndAClickOnItPushes) {
    InGameManager& battle = StartBattle();
    InGameGUI& hud = InGameGUI::I();
    ASSERT_NE(hud.pushBtn, nullptr) << "the HUD layout has the push button";
    EXPECT_FALSE(hud.pushBtn->activeSelf());
    ASSERT_GE(StepUntil([&] { return battle.isFighting; }), 0);
    battle.Player->SetKI(battle.Player->maxKI);
    battle.Player->ChangeState(battle.Player->ultimateMoveState.get());
    game::SuperSkillReloadParam clash;
    clash.isHitSuperSkill = true;
    // The clash is reported straight to the current state, which must be the ultimate entered
    // above, without a second fighter having to launch one.
    battle.Player->currentState()->ReloadState(&clash);
    // activeInHierarchy also needs the parents to be active, so the prompt has to be really on
    // view.
    ASSERT_TRUE(hud.pushBtn->activeInHierarchy());
    auto* button = hud.pushBtn->GetComponent<engine::OnScreenButton>();
    ASSERT_NE(button, nullptr);
    // The push input is a member of PlayerControl, so the cast relies on the battle's player being
    // one.
    auto& player = static_cast<game::PlayerControl&>(*battle.Player);
    button->OnPointerDown({});
    world.Step();
    EXPECT_TRUE(player.inputCtr.screenTab) << "the click reached the push input";
    // The pointer is still down in this second step; the input has to drop by itself, not because
    // of a release.
    world.Step();
    EXPECT_FALSE(player.inputCtr.screenTab) << "held, it pushes once";
    button->OnPointerUp({});
    game::SuperSkillReloadParam end;
    end.isEndSkill = true;
    battle.Player->currentState()->ReloadState(&end);
    EXPECT_FALSE(hud.pushBtn->activeSelf());
}

// The highlight banner tells whose move it is and which: the caster's colour,
// the move's name, the sweep from the caster's side.
TEST_F(Battle, TheSkillBannerShowsTheCastersSideAndMove) {
    InGameManager& battle = StartBattle();
    ASSERT_GE(StepUntil([&] { return battle.isFighting; }), 0);
    ASSERT_TRUE(battle.fxSkill);
    FxSkill& banner = *battle.fxSkill;
    auto* title = engine::FindRelative(banner.gameObject(), "Title")->GetComponent<engine::Text>();
    auto* band = banner.gameObject().GetComponent<engine::Image>();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(band, nullptr);
    struct Row {
        bool player;
        bool ultra;
        const char* text;
    };
    // Each row differs from the one before in either the side or the move, never both, so a banner
    // that kept its previous side or title would be caught.
    for (const Row& row : {Row{true, false, "ULTIMATE"}, Row{true, true, "ULTRA"}, Row{false, true, "ULTRA"},
                           Row{false, false, "ULTIMATE"}}) {
        SCOPED_TRACE(row.text);
        game::BaseCharacter& caster = row.player ? *battle.Player : *battle.Npc;
        // The state is changed before the highlight call because that call only names the side;
        // which move it is has to come from the caster's current state.
        caster.ChangeState(row.ultra ? caster.ultraMoveState.get() : caster.ultimateMoveState.get());
        battle.OnHightLightSkill(row.player, true);
        EXPECT_TRUE(banner.gameObject().activeSelf());
        EXPECT_EQ(banner.showsPlayer(), row.player);
        EXPECT_EQ(banner.showsUltra(), row.ultra);
        EXPECT_EQ(title->text, row.text);
        // Entry 0 of sprites_bg is the player's colour and entry 1 the opponent's.
        EXPECT_EQ(band->color, banner.sprites_bg[row.player ? 0 : 1]);
        EXPECT_EQ(banner.playing(), row.player ? banner.anim : banner.anim_boss);
        auto* rect = title->gameObject().GetComponent<engine::RectTransform>();
        EXPECT_EQ(rect->anchoredPosition().x < 0, row.player) << "it sweeps in from the caster's side";
        // After 30 steps the title must have come to rest within one unit of its centre.
        Steps(30);
        EXPECT_NEAR(rect->anchoredPosition().x, 0, 1.0f);
        // Back to idle and highlight off, so that the next row starts afresh.
        caster.ChangeState(caster.idleState.get());
        battle.OnHightLightSkill(row.player, false);
    }
}

// On a tall screen the panel is inset and each group takes its own shift
// inward on top of it; a 16:9 screen keeps the layout as it is.
class ControlGroups : public Battle, public ::testing::WithParamInterface<engine::Vec2> {};

TEST_P(ControlGroups, OnATallScreenEachGroupTakesItsOwnShift) {
    const engine::Vec2 screen = GetParam();
    world.Service<engine::UiSystem>().SetScreenSize(screen);
    StartBattle();
    InGameGUI& hud = InGameGUI::I();
    ASSERT_NE(hud.tfControlLeft, nullptr);
    ASSERT_NE(hud.tfControlRight, nullptr);
    const float left = hud.tfControlLeft->GetComponent<engine::RectTransform>()->anchoredPosition().x;
    const float right = hud.tfControlRight->GetComponent<engine::RectTransform>()->anchoredPosition().x;
    const float inset = hud.tfControl->GetComponent<engine::RectTransform>()->offsetMin().x;
    // 1280x720 has a ratio of about 1.78 and stays below the limit; 2400x1080 has about 2.22 and
    // counts as tall.
    const bool tall = screen.x / screen.y >= 2.1f;
    EXPECT_EQ(left, tall ? InGameGUI::kTallScreenInset : 0);
    // The right group moves inward towards the left, hence the minus sign.
    EXPECT_EQ(right, tall ? -InGameGUI::kTallScreenInset : 0);
    EXPECT_EQ(inset, tall ? InGameGUI::kTallScreenInset : 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ControlGroups,
                         ::testing::Values(engine::Vec2{1280, 720}, engine::Vec2{2400, 1080}));

// The fighters never stand where the on-screen controls are: the camera keeps
// a band of view under the ground, and the controls (the clash's push button
// too) lie inside it. Checked
// with the fighters where the fight starts, against either wall, and far
// apart (the widest framing), at 4:3, 16:9 and 21:9.
class ControlsClearOfTheFighters : public Battle, public ::testing::WithParamInterface<engine::Vec2> {};

TEST_P(ControlsClearOfTheFighters, NoControlCoversAFighterAtAnyFraming) {
    const engine::Vec2 screen = GetParam();
    world.Service<engine::UiSystem>().SetScreenSize(screen);
    // Both systems need the same size: the controls' rectangles come from the UI and the fighters'
    // boxes from the camera, and they can only be compared in the same pixels.
    world.Service<engine::RenderSystem>().SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    InGameManager& battle = StartBattle();
    ASSERT_GE(StepUntil([&] { return battle.isFighting; }), 0);
    game::BaseCharacter& hero = *battle.Player;
    game::BaseCharacter& rival = *battle.Npc;
    const game::MapInfo& map = *world.FindObjectOfType<game::MapInfo>();
    engine::Camera* camera = game::CameraFxHandle::I().mainCamera.get();
    ASSERT_NE(camera, nullptr);
    // The push button is in the list although no clash is on, since only its rectangle is used.
    std::vector<const engine::RectTransform*> controls;
    for (const char* path : {"Controls/Left/Joystick", "Controls/Right/BtnAtk", "Controls/Right/BtnKi",
                             "Controls/Right/BtnTeleport", "Controls/Right/BtnBlock", "Controls/Right/BtnCharge",
                             "Controls/Right/BtnWavo", "Controls/Right/BtnUltra", "PushBtn"}) {
        engine::GameObject* control = InGameGUI::I().gameObject().Find(path);
        ASSERT_NE(control, nullptr) << path;
        controls.push_back(control->GetComponent<engine::RectTransform>());
    }
    // A fighter's body box on the screen (pixels, y down).
    const auto onScreen = [&](const game::BaseCharacter& f) {
        const engine::Vec3 at = f.transform().position();
        const engine::Vec3 a = camera->WorldToScreenPoint(at + engine::Vec3{-12, -24, 0});
        const engine::Vec3 b = camera->WorldToScreenPoint(at + engine::Vec3{12, 24, 0});
        // World y points up and screen y down, so the upper corner `b` has the smaller y. Taking
        // the minimum and the absolute difference gives a proper rectangle whichever corner comes
        // first.
        return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    };
    struct Framing {
        const char* name;
        float heroX, rivalX;
    };
    const float start = hero.transform().position().x;
    // The list is built before the first pass, so "start" holds the positions from before anything
    // is moved. Against a wall the nearer fighter stands 12 units in, half the width of its body
    // box, and the other 28 further on. The widest framing sets them 248 apart.
    for (const Framing& f : {Framing{"start", start, rival.transform().position().x},
                             Framing{"left wall", map.left + 12, map.left + 40},
                             Framing{"right wall", map.right - 40, map.right - 12},
                             Framing{"far apart", map.left + 12, map.left + 260}}) {
        // The fighters are put back in place before each of the 90 steps, so they cannot drift
        // away while the camera moves to the framing. Only x is set; height and depth stay their
        // own.
        for (int i = 0; i < 90; ++i) {
            for (auto [fighter, x] : {std::pair{&hero, f.heroX}, std::pair{&rival, f.rivalX}}) {
                const engine::Vec3 p = fighter->transform().position();
                fighter->transform().SetPosition({x, p.y, p.z});
            }
            world.Step();
        }
        for (const game::BaseCharacter* fighter : {&hero, &rival}) {
            const engine::Rect body = onScreen(*fighter);
            for (const engine::RectTransform* control : controls) {
                const engine::Rect button = control->ScreenRect();
                // Two boxes overlap only if they do so on both axes. The comparisons are strict,
                // so a button ending at x = 200 and a body starting at 200 merely touch and pass.
                const bool overlap = button.x < body.x + body.width && body.x < button.x + button.width &&
                                     button.y < body.y + body.height && body.y < button.y + button.height;
                EXPECT_FALSE(overlap) << f.name << ": " << control->gameObject().name() << " covers "
                                      << fighter->gameObject().name() << " at " << screen.x << "x" << screen.y;
            }
        }
    }
}

// The widest shape, 2520x1080, has a ratio of about 2.33, so the controls are also checked with
// the tall-screen inset applied.
INSTANTIATE_TEST_SUITE_P(Shapes, ControlsClearOfTheFighters,
                         ::testing::Values(engine::Vec2{960, 720}, engine::Vec2{1280, 720}, engine::Vec2{2520, 1080}));
