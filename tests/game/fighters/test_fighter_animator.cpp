// The fighter's animation driver: playing rules on track 0, and the skeleton's
// notifications turned into hit records and attack-box switches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/fighters/AnimationIndex.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/CheckAtkCollider.h"
#include "game/fighters/FighterAnimator.h"
#include "game/fighters/FighterLayers.h"

using namespace game;

namespace {

// Both names are keys under which SetUp registers skeletons built in memory. The two hold the same
// animations, so after a swap only the path tells them apart.
constexpr const char* kSkeletonPath = "skeletons/animator_test";
constexpr const char* kOtherSkeletonPath = "skeletons/animator_test_other";

// Every attack holds one "Hit" at 0.1 s and ends at 0.5 s; the super move
// and the unlisted move strike twice.
std::shared_ptr<const engine::SkeletonData> MakeSkeleton(const std::string& name) {
    nlohmann::ordered_json animations = nlohmann::ordered_json::object();
    // Adds one animation with a "Step" event at 0.05 s, followed by the given hits. Times must be
    // in ascending order and below the duration, as the tests step past them one by one.
    auto add = [&](const std::string& anim, std::vector<float> hits, float duration = 0.5f) {
        nlohmann::ordered_json events = nlohmann::ordered_json::array();
        events.push_back({{"name", "Step"}, {"time", 0.05f}});  // not a blow
        for (float t : hits) events.push_back({{"name", "Hit"}, {"time", t}});
        animations[anim] = {{"duration", duration}, {"events", events}};
    };
    for (const char* anim : {"Atk_Combo_0", "Atk_Combo_7", "Atk_Combo_2", "Atk_Combo_3", "Atk_Combo_3-Ombrel",
                             "Atk_Combo_1", "Atk_Combo_4", "Atk_Combo_5", "Atk_Strong_Dash", "Counter_prepare",
                             "Skill_Ultimate_Pelthor", "Skill_Wavo_Pelthor", "Skill_Ultimate_Ombrel",
                             "2Skill_Wavo_Dravik4567", "Normal_Skill_Ulvaro2", "Normal_Skill_Ulvaro"}) {
        add(anim, {0.1f});
    }
    add("Atk_Strong_1", {0.1f, 0.3f});
    // The driver has no hit record for this name. It stands for an animation that was added to a
    // skeleton without an entry in the driver's table.
    add("Mystery_Kick", {0.1f, 0.3f});
    add("idle_3_1", {}, 1.0f);
    add("run", {}, 0.6f);
    add("Block", {}, 0.4f);
    add("Move_Forward", {}, 0.4f);
    add("Hit_die", {}, 0.8f);
    nlohmann::ordered_json json = {{"animations", animations}, {"skins", {{"blue", "#2040FF"}, {"red", "#FF2020"}}}};
    return engine::SkeletonData::FromJson(json, name);
}

// The least a concrete fighter needs. The overrides do nothing except hitOpponent, which stores
// the point of each blow so that the tests can count blows without involving health or damage.
class AnimatorFighter final : public BaseCharacter {
public:
    std::vector<engine::Vec3> blows;
    void OnGetDame(const HitData&, bool) override {}
    void PowerUpLevel() override {}
    void hitOpponent(engine::Vec3 point) override { blows.push_back(point); }

protected:
    // The co_return makes this a coroutine that finishes without doing anything.
    engine::Routine DeathSequence() override { co_return; }
};

// A fighter laid out as the battle's: root (driver, fighter) > BODY > SPRITE
// (skeleton) and ATK_COLLIDER (attack box, off), plus an opponent body in
// reach of the box.
class FighterAnimatorTest : public ::testing::Test {
protected:
    engine::World world;
    engine::World::Scope scope{world};
    engine::GameObject* box = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
    FighterAnimator* animator = nullptr;
    AnimatorFighter* fighter = nullptr;

    // Skeletons are registered before the component that asks for one by path. The inner block
    // keeps lifecycle calls back until the whole tree exists: the driver is added before the
    // fighter and must still find it.
    void SetUp() override {
        auto& library = world.Service<engine::SkeletonLibrary>();
        library.Register(kSkeletonPath, MakeSkeleton(kSkeletonPath));
        library.Register(kOtherSkeletonPath, MakeSkeleton(kOtherSkeletonPath));

        engine::GameObject& root = world.CreateObject("Player_Test");
        {
            engine::World::DeferLifecycle defer(world);
            engine::GameObject& body = world.CreateObject("BODY", &root);
            body.SetLayer(FighterLayers::kPlayerBody);
            body.AddComponent<engine::BoxCollider2D>(engine::Vec2{24, 48});
            engine::GameObject& sprite = world.CreateObject("SPRITE", &body);
            skeleton = &sprite.AddComponent<engine::SkeletonAnimation>(kSkeletonPath);
            box = &world.CreateObject("ATK_COLLIDER", &body);
            box->SetLayer(FighterLayers::kPlayerAttack);
            // Places the box within reach of the target. With sizes taken as full widths, the box
            // covers x from 7 to 37 and the target at 30 covers 18 to 42, so they overlap from 18
            // to 37 as soon as the box is switched on.
            box->transform().localPosition = {22, 4, 0};
            box->AddComponent<engine::BoxCollider2D>(engine::Vec2{30, 30});
            // The mask names only the opponent's body layer, so the fighter's own body, which the
            // box also overlaps, does not count as a hit.
            box->AddComponent<CheckAtkCollider>().opMask = FighterLayers::NpcBodyMask();
            box->SetActive(false);
            animator = &root.AddComponent<FighterAnimator>();
            fighter = &root.AddComponent<AnimatorFighter>();
        }
        engine::GameObject& target = world.CreateObject("NPC_Target");
        target.transform().localPosition = {30, 0, 0};
        target.SetLayer(FighterLayers::kNpcBody);
        target.AddComponent<engine::BoxCollider2D>(engine::Vec2{24, 48});
        world.Step();
    }

    // Null when the track is empty, so tests that have cleared it or swapped the skeleton must
    // check before using the result.
    [[nodiscard]] engine::TrackEntry* Current() const { return skeleton->state().GetCurrent(0); }
    // Plays the animation from its start and runs it through `seconds` without the world.
    void Run(const std::string& anim, float seconds) {
        animator->PlayAny(anim);
        skeleton->state().Update(seconds);
    }
};

TEST_F(FighterAnimatorTest, FindsItsCompanionsAtAnyDepth) {
    EXPECT_EQ(animator->mSkeletonAnimation, skeleton);
    EXPECT_EQ(animator->mAttackCollider, box);
    EXPECT_EQ(animator->mCharacter, fighter);
}

// Play leaves a looping animation alone if it is already current, so it can be called again each
// frame without freezing the loop at its start. PlayAny makes a new track entry at time 0 even for
// the same animation.
TEST_F(FighterAnimatorTest, PlayingTheCurrentLoopDoesNotRestartItButPlayAnyDoes) {
    animator->Play(AnimationIndex::IDLE);
    engine::TrackEntry* first = Current();
    ASSERT_NE(first, nullptr);
    skeleton->state().Update(0.3f);
    animator->Play(AnimationIndex::IDLE);
    EXPECT_EQ(Current(), first);
    EXPECT_NEAR(Current()->trackTime(), 0.3f, 1e-5f);

    animator->PlayAny(AnimationIndex::IDLE);
    EXPECT_NE(Current(), first);
    EXPECT_EQ(Current()->animationName(), "idle_3_1");
    EXPECT_FLOAT_EQ(Current()->trackTime(), 0.0f);
}

// Play and Add loop both idle and run, while PlayAny loops only idle among these cases. A run
// started through PlayAny therefore plays once and ends.
TEST_F(FighterAnimatorTest, LoopingRules) {
    struct Case {
        const char* anim;
        bool playLoops;
        bool playAnyLoops;
    };
    const std::vector<Case> cases = {
        {"idle_3_1", true, true},
        {"run", true, false},
        {"Block", false, false},
        {"Atk_Combo_0", false, false},
        {"Hit_die", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anim);
        // The previous case leaves its animation on the track, so each case starts from an empty
        // one, and Play is not affected by what was current.
        animator->Clear();
        animator->Play(c.anim);
        ASSERT_NE(Current(), nullptr);
        EXPECT_EQ(Current()->loop, c.playLoops);
        animator->PlayAny(c.anim);
        EXPECT_EQ(Current()->loop, c.playAnyLoops);
        animator->Clear();
        animator->Add(c.anim);  // on an empty track it starts at once
        ASSERT_NE(Current(), nullptr);
        EXPECT_EQ(Current()->loop, c.playLoops);
    }
}

TEST_F(FighterAnimatorTest, AddQueuesAfterTheCurrentOneUnlessItIsCurrent) {
    animator->Play("Atk_Combo_0");
    animator->Add(AnimationIndex::IDLE);
    ASSERT_NE(Current()->next(), nullptr);
    EXPECT_EQ(Current()->next()->animationName(), "idle_3_1");
    EXPECT_TRUE(Current()->next()->loop);
    EXPECT_EQ(animator->CurrentAnimation(), "Atk_Combo_0");
    // The queued idle starts exactly when the attack ends: 0.6 s of update minus the attack's 0.5
    // s leaves 0.1 s on the idle's own clock.
    skeleton->state().Update(0.6f);  // past the attack's 0.5 s, no delay
    EXPECT_EQ(animator->CurrentAnimation(), "idle_3_1");
    EXPECT_NEAR(Current()->trackTime(), 0.1f, 1e-4f);

    // Idle is now current, so adding it again must queue nothing; otherwise repeated calls would
    // pile up copies behind the loop.
    animator->Add(AnimationIndex::IDLE);
    EXPECT_EQ(Current()->next(), nullptr);
}

TEST_F(FighterAnimatorTest, ClearEmptiesTheTrackAndSkinsChange) {
    animator->Play(AnimationIndex::BLOCK);
    animator->Clear();
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(animator->CurrentAnimation(), "");

    // Going to red and then to blue means that at least one call has to change the skin, whichever
    // was on at first.
    animator->ChangeSkin("red");
    EXPECT_EQ(skeleton->skeleton().skinName(), "red");
    animator->ChangeSkin("blue");
    EXPECT_EQ(skeleton->skeleton().skinName(), "blue");
}

// The numbers in the names do not match those of the records: Atk_Combo_7 selects ATK_COMBO_2 and
// Atk_Combo_1 selects DASH_ATK. The mapping is a table to be kept by hand, not something to derive
// from the name.
TEST_F(FighterAnimatorTest, EachMeleeAnimationSelectsItsHitRecord) {
    struct Case {
        const char* anim;
        HitDataIndexName record;
    };
    const std::vector<Case> cases = {
        {"Atk_Combo_0", HitDataIndexName::ATK_COMBO_1},     {"Atk_Combo_7", HitDataIndexName::ATK_COMBO_2},
        {"Atk_Combo_2", HitDataIndexName::ATK_COMBO_3},     {"Atk_Combo_3", HitDataIndexName::ATK_COMBO_4},
        {"Atk_Combo_3-Ombrel", HitDataIndexName::ATK_COMBO_4}, {"Atk_Combo_1", HitDataIndexName::DASH_ATK},
        {"Atk_Combo_4", HitDataIndexName::DASH_ATK},        {"Atk_Combo_5", HitDataIndexName::DASH_ATK},
        {"Atk_Strong_1", HitDataIndexName::SUPER_ATK_1},    {"Atk_Strong_Dash", HitDataIndexName::SUPER_ATK_PUSH},
        {"Counter_prepare", HitDataIndexName::COUNTER_ATK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anim);
        fighter->SetHitDataIndex(HitDataIndexName::NONE);
        box->SetActive(false);
        // 0.07 s lies after the step at 0.05 and before the hit at 0.1; the further 0.05 s brings
        // the time to 0.12, just past the hit. The record is chosen by the hit and not when the
        // animation starts.
        Run(c.anim, 0.07f);  // the "Step" event only
        EXPECT_EQ(fighter->currentHitDataIndex, HitDataIndexName::NONE);
        skeleton->state().Update(0.05f);  // the "Hit"
        EXPECT_EQ(fighter->currentHitDataIndex, c.record);
        // For Atk_Combo_1, 4 and 5 the box is already on from the start of the animation; for the
        // others it is the hit that switches it on.
        EXPECT_TRUE(box->activeSelf());
    }
}

TEST_F(FighterAnimatorTest, AHitOutsideTheTableLogsAndLandsWithThePreviousRecord) {
    fighter->SetHitDataIndex(HitDataIndexName::SUPER_ATK_PUSH);
    engine::LogCapture log;
    // 0.15 s covers the first hit at 0.1 but not the second at 0.3, and the animation has not
    // ended, so the box is still on when checked.
    Run("Mystery_Kick", 0.15f);
    EXPECT_EQ(fighter->currentHitDataIndex, HitDataIndexName::SUPER_ATK_PUSH);
    EXPECT_TRUE(box->activeSelf());
    // The message is matched word for word, so rewording the driver's log means changing this test
    // and the skill test below.
    EXPECT_TRUE(log.Contains("khong co su kien ----------->>Mystery_Kick"));
}

// These animations contain a "Hit" like the melee ones, but the driver must ignore it: the record
// stays as set, the box stays off and nothing is logged. The missing log line separates them from
// an unlisted animation, which also keeps its record but does strike.
TEST_F(FighterAnimatorTest, SkillAnimationsLeaveTheHitToTheSkill) {
    for (const char* anim : {"Skill_Ultimate_Pelthor", "Skill_Wavo_Pelthor", "Skill_Ultimate_Ombrel",
                             "2Skill_Wavo_Dravik4567", "Normal_Skill_Ulvaro2", "Normal_Skill_Ulvaro"}) {
        SCOPED_TRACE(anim);
        fighter->SetHitDataIndex(HitDataIndexName::ULTRA_MOVE);
        engine::LogCapture log;
        Run(anim, 0.15f);
        EXPECT_EQ(fighter->currentHitDataIndex, HitDataIndexName::ULTRA_MOVE);
        EXPECT_FALSE(box->activeSelf());
        EXPECT_FALSE(log.Contains("khong co su kien"));
    }
}

TEST_F(FighterAnimatorTest, TeleportAttacksSwitchTheBoxOnAtTheirStartOthersOff) {
    struct Case {
        const char* anim;
        bool on;
    };
    const std::vector<Case> cases = {
        {"Atk_Combo_1", true}, {"Atk_Combo_4", true}, {"Atk_Combo_5", true}, {"Atk_Combo_0", false},
        {"Atk_Strong_1", false}, {"idle_3_1", false}, {"Block", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anim);
        // The box is first put in the opposite state, so each case needs a real switch to pass. No
        // time is run after PlayAny, so the switch has to happen at the start of the animation and
        // not at its hit.
        box->SetActive(!c.on);
        animator->PlayAny(c.anim);
        EXPECT_EQ(box->activeSelf(), c.on);
    }
}

TEST_F(FighterAnimatorTest, CompletionSwitchesTheBoxOff) {
    Run("Atk_Combo_1", 0.2f);
    ASSERT_TRUE(box->activeSelf());
    // 0.2 and 0.4 make 0.6 s, past the end at 0.5. Without this switch the box would stay on into
    // whatever plays next.
    skeleton->state().Update(0.4f);
    EXPECT_FALSE(box->activeSelf());
}

// The opponent stays inside the box from the first hit to the second, so the second one has to
// count as a new blow although the overlap never ended. This runs through the world, because blows
// come from the physics step and not from the animation alone.
TEST_F(FighterAnimatorTest, AnAnimationWithTwoHitsLandsTwoBlows) {
    struct Case {
        const char* anim;
        HitDataIndexName record;  // NONE: the previous one stays
    };
    for (const Case& c : {Case{"Atk_Strong_1", HitDataIndexName::SUPER_ATK_1}, Case{"Mystery_Kick", HitDataIndexName::NONE}}) {
        SCOPED_TRACE(c.anim);
        fighter->blows.clear();
        // Reset for each case so that the record of the strong attack cannot carry over into
        // Mystery_Kick, which selects none of its own.
        fighter->SetHitDataIndex(HitDataIndexName::NONE);
        animator->PlayAny(c.anim);
        world.StepFrames(60);  // one second: both hits, then the end
        EXPECT_EQ(fighter->blows.size(), 2u);
        EXPECT_EQ(fighter->currentHitDataIndex, c.record);
        EXPECT_FALSE(box->activeSelf());
    }
}

// The counterpart of the two-hit test: the box stays on from the hit at 0.1 s to the end at 0.5 s,
// some 24 steps of overlap, and only one blow may come of it.
TEST_F(FighterAnimatorTest, OneHitLandsOneBlowWhileTheBoxOverlapsForManyFrames) {
    animator->PlayAny("Atk_Combo_0");
    world.StepFrames(60);
    EXPECT_EQ(fighter->blows.size(), 1u);
}

// After the swap the driver must still receive hits from the new skeleton. If its handlers stayed
// behind with the old one, animations would play but no record would be selected and the box would
// stay off.
TEST_F(FighterAnimatorTest, AReloadedSkeletonKeepsTheNotifications) {
    animator->SetSkeleton(kOtherSkeletonPath);
    EXPECT_EQ(skeleton->skeletonPath(), kOtherSkeletonPath);
    EXPECT_EQ(Current(), nullptr);  // the tracks empty
    Run("Atk_Strong_Dash", 0.15f);
    EXPECT_EQ(fighter->currentHitDataIndex, HitDataIndexName::SUPER_ATK_PUSH);
    EXPECT_TRUE(box->activeSelf());
}

// The driver stands on an object with no children, so there is nothing for it to find. Each
// operation has to return without touching a skeleton, and the lack of one must be reported in the
// log.
TEST(FighterAnimatorAlone, WithoutASkeletonEveryOperationIsHarmless) {
    engine::World world;
    engine::World::Scope scope(world);
    auto& animator = world.CreateObject("Lonely").AddComponent<FighterAnimator>();
    engine::LogCapture log;
    animator.Play("idle_3_1");
    animator.Add("run");
    animator.PlayAny("Block");
    animator.ChangeSkin("red");
    animator.Clear();
    animator.SetSkeleton("skeletons/none");
    EXPECT_EQ(animator.CurrentAnimation(), "");
    EXPECT_TRUE(log.Contains("no skeleton"));
}

}  // namespace
