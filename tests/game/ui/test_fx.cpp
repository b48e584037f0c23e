/*
 * Tests three visual effects: the rank aura on a fighter, the star reward chest that runs an
 * action when its opening ends, and the shine that sweeps across a button. Most tests build a
 * small world by hand, with skeletons made from inline JSON, and step it by frames to check
 * timing. The last one loads the real screen layouts through the fixture and checks that chosen
 * buttons carry a working, clipped shine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/ui/FxClaimStarReward.h"
#include "game/ui/FxHero.h"
#include "game/ui/UIFlashFX.h"
#include "tests/game/ui/ScreensFixture.h"

using namespace game;

namespace {

// Wraps the given text as the value of "animations", so the argument must itself be a JSON object.
// Malformed text makes the parse throw, which fails the test.
std::shared_ptr<engine::SkeletonData> Skeleton(const char* animations) {
    return engine::SkeletonData::FromJson(nlohmann::ordered_json::parse(std::string(R"({"animations":)") + animations + "}"),
                                          "test");
}

}  // namespace

TEST(FxHeroAura, PlaysTheRanksLoopAndTintsTheRingInTheRanksColour) {
    engine::World world;
    auto& fighter = world.CreateObject("PLAYER");
    FxHero& fx = FxHero::ShowOn(fighter, ERank::B);
    // An assertion and not an expectation, because the ring is dereferenced below.
    ASSERT_NE(fx.ring, nullptr);
    EXPECT_EQ(fx.gameObject().parent(), &fighter);
    EXPECT_EQ(fx.shownRank(), ERank::B);
    const engine::Color b = GameManager::RankColor(ERank::B);
    EXPECT_FLOAT_EQ(fx.ring->color.r, b.r);
    EXPECT_FLOAT_EQ(fx.ring->color.g, b.g);
    // A second showing reuses the aura.
    EXPECT_EQ(&FxHero::ShowOn(fighter, ERank::S), &fx);
    EXPECT_FLOAT_EQ(fx.ring->color.r, GameManager::RankColor(ERank::S).r);

    // With a skeleton, the rank's aura loops on track 0.
    auto& skeleton = world.CreateObject("Aura", &fighter).AddComponent<engine::SkeletonAnimation>();
    // The names are case sensitive: "aura_d" and "aura_C" exist in this data, while the "aura_D"
    // listed for the aura below does not.
    skeleton.SetSkeletonData(Skeleton(R"({"aura_d":{"duration":1,"loop":true},"aura_C":{"duration":1,"loop":true}})"));
    fx.skeleton = &skeleton;
    fx.anim_rank = {"aura_d", "aura_D", "aura_C"};
    fx.OnShow(ERank::C);
    ASSERT_NE(skeleton.state().GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton.state().GetCurrent(0)->animationName(), "aura_C");
    fx.OnShow(ERank::O);  // no animation for this rank: the last one stays, nothing breaks
    EXPECT_EQ(skeleton.state().GetCurrent(0)->animationName(), "aura_C");
}

// The component is added directly here, so neither skeleton nor ring is set. Showing a rank must
// cope with both being null and still record the rank.
TEST(FxHeroAura, WithoutASkeletonOrRingNothingHappens) {
    engine::World world;
    auto& fx = world.CreateObject("Portrait").AddComponent<FxHero>();
    fx.OnShow(ERank::A);
    EXPECT_EQ(fx.shownRank(), ERank::A);
}

TEST(StarRewardChest, RunsTheActionWhenTheOpeningCompletesAndOnlyThen) {
    engine::World world;
    auto& object = world.CreateObject("Chest");
    auto& graphic = object.AddComponent<engine::SkeletonGraphic>();
    // At 60 frames a second "open" takes 30 frames and "idle" 12. That is why the action has not
    // run after 20 frames, has run after 40, and an idle always ends within a 20 frame wait.
    graphic.SetSkeletonData(Skeleton(R"({"open":{"duration":0.5},"idle":{"duration":0.2}})"));
    auto& chest = object.AddComponent<FxClaimStarReward>();
    chest.skeletonGraphic = &graphic;
    world.Step();  // starts listening
    int done = 0;
    // An animation that ends before any action has been handed over must pass without effect.
    graphic.state().SetAnimation(0, "idle", false);
    world.StepFrames(20);
    chest.OnShowAnim([&done] { ++done; });
    world.StepFrames(20);
    EXPECT_EQ(done, 0);
    world.StepFrames(20);
    EXPECT_EQ(done, 1);
    graphic.state().SetAnimation(0, "idle", false);
    world.StepFrames(20);
    EXPECT_EQ(done, 1);  // another animation's end runs nothing
    // Disabled, it no longer listens.
    chest.OnShowAnim([&done] { ++done; });
    chest.SetEnabled(false);
    // Forty frames would be enough for the 30 frame opening to finish, so an unchanged count means
    // that the end was not acted on.
    world.StepFrames(40);
    EXPECT_EQ(done, 1);
}

TEST(ButtonShine, SweepsFromItsPlaceToItsMirrorAndFades) {
    engine::World world;
    auto& button = world.CreateObject("Button");
    button.AddComponent<engine::RectTransform>();
    auto& shine = world.CreateObject(UIFlashFX::kChildName, &button);
    auto& rect = shine.AddComponent<engine::RectTransform>();
    // Set before the effect starts, because the effect takes this as its starting place and sweeps
    // to the mirrored x, from -120 to 120.
    rect.SetAnchoredPosition({-120, 0});
    auto& image = shine.AddComponent<engine::Image>();
    // The button stays off while the effect is added, so its duration and interval are in place
    // before activation starts it.
    button.SetActive(false);
    auto& fx = button.AddComponent<UIFlashFX>();
    fx.Duration = 0.6f;
    fx.Interval = 2.0f;
    button.SetActive(true);
    ASSERT_EQ(fx.flash(), &image);
    EXPECT_FLOAT_EQ(fx.initialPosition().x, -120);
    float highest = 0;
    // Starts far left of the sweep so that the first real position replaces it.
    float rightmost = -1000;
    for (int i = 0; i < 150; ++i) {  // 2.5 s: the random start wait is at most 1 s
        world.Step();
        highest = std::max(highest, image.color.a);
        rightmost = std::max(rightmost, rect.anchoredPosition().x);
    }
    EXPECT_GT(highest, 0.5f);
    // The small margin allows for float rounding at the peak.
    EXPECT_LE(highest, UIFlashFX::kPeakAlpha + 0.001f);
    // The position is sampled once a frame, so the furthest sample may fall slightly short of the
    // exact mirror point.
    EXPECT_NEAR(rightmost, 120, 1.0f);
}

namespace {

// Adds nothing to the screens fixture; it only gives these tests a suite name of their own.
class ShinedButtons : public screens_test::Screens {};

}  // namespace

// The buttons a player is meant to press next shine: each carries the shine,
// clipped to itself, and the shine really sweeps across once it shows.
TEST_F(ShinedButtons, TheMainButtonsOfTheirScreensSweepTheirShineAcrossThemselves) {
    struct Case {
        const char* layout;
        const char* button;  // below the layout's root
    };
    const Case cases[] = {
        {"ui/View/MenuView", "Center/BtnPlay"},
        {"ui/Popup/PopupWin", "Buttons/Choice/BtnX2"},
        {"ui/Popup/PopupWin", "Buttons/End/BtnNext"},
        {"ui/Popup/BoosterDialog", "Content/BtnPlay"},
        {"ui/Popup/BuyMarevDialog", "Content/BtnVideo"},
    };
    // A failed assertion leaves the whole test, so the layouts after it are not tried; a failed
    // expectation lets the loop go on.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.button);
        auto tmpl = world.Service<engine::Resources>().Load<engine::Template>(c.layout);
        ASSERT_TRUE(tmpl);
        engine::GameObject& made = world.Instantiate(*tmpl);
        engine::GameObject* button = made.Find(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->GetComponent<engine::Button>(), nullptr);
        EXPECT_NE(button->GetComponent<engine::RectMask2D>(), nullptr) << "the shine would show past the button";
        auto* fx = button->GetComponent<UIFlashFX>();
        ASSERT_NE(fx, nullptr);
        // Shown as the player sees it: every parent on.
        screens_test::ActivateAll(made);
        // Switching the effect off and on makes it start again now that every parent is active,
        // whatever it did while the layout was being instantiated.
        fx->SetEnabled(false);
        fx->SetEnabled(true);
        ASSERT_NE(fx->flash(), nullptr) << "no child \"UIFlashFX\" image";
        const auto* rect = fx->flash()->gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const float width = button->GetComponent<engine::RectTransform>()->rect().width;
        // Together with the check after the sweep this spans the button: at a width of 200 the
        // shine must start at -100 or further left and reach 100 or further right.
        EXPECT_LE(fx->initialPosition().x, -width / 2) << "the shine starts off the button";
        float highest = 0, rightmost = -1e6f;
        // The 150 frames cover the random wait of up to 1 s and leave 1.5 s for the sweep, whose
        // duration comes from the layout here.
        for (int i = 0; i < 150; ++i) {
            world.Step();
            highest = std::max(highest, fx->flash()->color.a);
            rightmost = std::max(rightmost, rect->anchoredPosition().x);
        }
        EXPECT_GT(highest, 0.5f);
        EXPECT_GE(rightmost, width / 2) << "the shine crosses the whole button";
        // Removed, with a frame stepped, before the next layout is built, so the cases do not pile
        // up in the shared world.
        world.Destroy(made);
        world.Step();
    }
}
