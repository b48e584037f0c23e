// The fighter's effect spawner over the shared pool, the pooled effects'
// timed return, the after-image switch and the effect templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/pool/NamedPool.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/battle/EffectTemplates.h"
#include "game/core/AudioHandle.h"
#include "game/core/DataManager.h"
#include "game/fighters/FighterEffectSpam.h"
#include "game/fighters/GhostEffect.h"
#include "game/fighters/PooledEffect.h"

using namespace game;

namespace {

constexpr engine::Color kGreen{0.2f, 1.0f, 0.3f, 1.0f};

// Compares each component with a tolerance of 1e-4, because positions that pass through the
// rotated and mirrored BODY pick up rounding errors.
void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A fighter facing left at x = 100: root (sound player, spawner) > BODY > SPRITE.
class EffectSpamTest : public ::testing::Test {
protected:
    engine::World world;
    // Declared after world so that it is built after it and destroyed before it; the scope refers
    // to the world and must not outlive it.
    engine::World::Scope scope{world};
    engine::GameObject* root = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* sprite = nullptr;
    AudioHandle* audio = nullptr;
    FighterEffectSpam* spam = nullptr;

    // Templates are registered before the spawner's Init, which puts several of them into the
    // pool. The mirrored scale, the 10 degree turn and the sprite's offset of -24 make sure that a
    // spawn which ignores part of the hierarchy ends up visibly wrong.
    void SetUp() override {
        DataManager::I().Init(nullptr);
        DataManager::I().SetSoundOn(true);
        RegisterFighterEffectTemplates(world);
        root = &world.CreateObject("Player_Test");
        root->transform().localPosition = {100, 0, 0};
        body = &world.CreateObject("BODY", root);
        body->transform().localScale = {-1, 1, 1};
        body->transform().localRotationZ = 10;
        sprite = &world.CreateObject("SPRITE", body);
        sprite->transform().localPosition = {0, -24, 0};
        audio = &root->AddComponent<AudioHandle>();
        audio->InitAudio({{SoundIndex::KI_CHARGE_START, "KI_CHARGE_START"},
                          {SoundIndex::KI_CHARGE_LOOP, "KI_CHARGE_LOOP", 0.7f, 1.0f, true},
                          {SoundIndex::JUMP, "JUMP"}});
        spam = &root->AddComponent<FighterEffectSpam>();
        spam->Init();
    }

    [[nodiscard]] engine::NamedPool& Pool() { return world.Service<engine::ObjectPool>().Pool("InGameEffect"); }
    // Returns false for a sound that is not in the list as well as for a silent one, so a negative
    // check means something only for the three sounds set up above.
    [[nodiscard]] bool Playing(SoundIndex id) const {
        for (const Sound& s : audio->sounds)
            if (s.soundData.soundIndex == id) return s.source->isPlaying();
        return false;
    }
};

// Init finds BODY and SPRITE, adds its own anchor under BODY and registers nine templates with no
// instances made in advance.
TEST_F(EffectSpamTest, InitMakesTheAnchorAndRegistersItsTemplatesWithoutInstances) {
    EXPECT_EQ(spam->_trans, &body->transform());
    EXPECT_EQ(spam->_spriteTrans, &sprite->transform());
    ASSERT_NE(spam->_tmpTrans, nullptr);
    EXPECT_EQ(spam->_tmpTrans->gameObject().name(), "SpamEffPoint");
    EXPECT_EQ(spam->_tmpTrans->gameObject().parent(), body);
    EXPECT_EQ(spam->effectPool, &Pool());
    EXPECT_EQ(spam->audioHandle, audio);
    for (const char* path : {"Effects/Aura", "Effects/TransformAura", "Effects/KiGround1", "Effects/KiGround2",
                             "Effects/JumpDust", "Effects/Smoke", "Effects/MoveDust", "Effects/GroundSmash",
                             "Effects/BlockSpark"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(Pool().IsRegistered(path));
        EXPECT_EQ(Pool().InstanceCount(path), 0u);
    }
    EXPECT_FALSE(Pool().IsRegistered("Effects/SuperAura"));  // only ever a fresh copy

    // A second Init must reuse the anchor. Another child under BODY would show up as a higher
    // count.
    const std::size_t children = body->childCount();
    spam->Init();
    EXPECT_EQ(body->childCount(), children);
}

// The first registration decides how many instances are made, whichever of the two methods comes
// second. HitBurst asks for 1 and then 5 and stays at 1; KiBlast asks for 0 and then 2 and stays
// at 0.
TEST_F(EffectSpamTest, RegisteringATemplateTwicePreCreatesOnlyOnce) {
    struct Case {
        const char* path;
        int firstPreload;
        int secondPreload;
        std::size_t instances;
    };
    const std::vector<Case> cases = {
        {"Effects/HitSpark", 3, 3, 3},
        {"Effects/HitBurst", 1, 5, 1},
        {"Effects/KiBlast", 0, 2, 0},
        {"Effects/Aura", 3, 3, 0},  // registered by Init already, with none in advance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        spam->AddNewPrefab(c.path, c.firstPreload, 10);
        spam->AddPoolPrefab(c.path, c.secondPreload, 10);
        EXPECT_TRUE(Pool().IsRegistered(c.path));
        EXPECT_EQ(Pool().InstanceCount(c.path), c.instances);
        // Instances made in advance wait in the pool, so the available count equals the total
        // until something is spawned.
        EXPECT_EQ(Pool().AvailableCount(c.path), c.instances);
    }
}

TEST_F(EffectSpamTest, EmptyPathsAreSilentAndUnknownOnesAreReportedOnce) {
    engine::LogCapture log;
    EXPECT_FALSE(spam->SpawnPrefab(""));
    EXPECT_FALSE(spam->SpawnPrefab("", {1, 2, 0}, 0));
    spam->AddNewPrefab("", 3, 10);
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_FALSE(spam->SpawnPrefab("Effects/NoSuchThing"));
    // The count after the first failure is the baseline, as one failure may write more than one
    // line. The two later tries, one through each method, must leave it unchanged.
    const int reported = log.Count("Effects/NoSuchThing");
    EXPECT_GE(reported, 1);
    EXPECT_FALSE(spam->SpawnPrefab("Effects/NoSuchThing", {1, 2, 0}, 0));
    spam->AddNewPrefab("Effects/NoSuchThing", 3, 10);
    EXPECT_EQ(log.Count("Effects/NoSuchThing"), reported);  // no flood on later tries
    EXPECT_EQ(Pool().SpawnedCount(), 0u);
}

// Three auras go out in the order Aura, TransformAura, Aura, and each one adds a handle to
// objectSpawn. Switching off has to return both kinds and empty the list, whichever of the two
// methods is used to do it.
TEST_F(EffectSpamTest, AuraOnThenOffReturnsEveryAuraAndClearsTheList) {
    spam->effectScaleSize = {2, 3, 1};
    spam->ShowAura(true, true, kGreen);
    EXPECT_TRUE(Playing(SoundIndex::KI_CHARGE_START));
    EXPECT_TRUE(Playing(SoundIndex::KI_CHARGE_LOOP));
    spam->ShowAuraTranform(true, kGreen);
    spam->ShowAura(true, false, kGreen);
    ASSERT_EQ(spam->objectSpawn.size(), 3u);
    EXPECT_EQ(Pool().SpawnedCount(), 3u);

    engine::GameObject* aura = spam->objectSpawn[0].object();
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->name(), "Aura");
    ExpectNear(aura->transform().position(), sprite->transform().position());
    // The 10 degrees come from BODY; the aura takes over the sprite's place and turn at the moment
    // it is spawned.
    EXPECT_FLOAT_EQ(aura->transform().rotationZ(), 10.0f);
    ExpectNear(aura->transform().localScale, {2, 3, 1});
    // The sprite may sit on a child of the aura while the emitter is on its root, so the two
    // lookups differ.
    const auto* glow = aura->GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->color, kGreen);
    EXPECT_EQ(aura->GetComponent<engine::ParticleEmitter>()->startColor, kGreen);

    spam->ShowAura(false, true, kGreen);
    EXPECT_TRUE(spam->objectSpawn.empty());
    EXPECT_EQ(Pool().SpawnedCount(), 0u);
    // Two Aura instances and one TransformAura are back, which shows that they were returned for
    // reuse and not destroyed.
    EXPECT_EQ(Pool().AvailableCount("Effects/Aura"), 2u);
    EXPECT_EQ(Pool().AvailableCount("Effects/TransformAura"), 1u);
    world.StepFrames(30);  // the loop fades out
    EXPECT_FALSE(Playing(SoundIndex::KI_CHARGE_LOOP));

    // Handed out again, an aura takes the template's scale afresh, not the last one times the factor.
    spam->ShowAuraTranform(true, kGreen);
    spam->ShowAura(true, true, kGreen);
    // Index 1 is the Aura, because the TransformAura was spawned first this time. If the factor
    // were applied to the scale left from the last use, this would read {4, 9, 1} instead of {2,
    // 3, 1}.
    ExpectNear(spam->objectSpawn[1].object()->transform().localScale, {2, 3, 1});
    spam->ShowAuraTranform(false, kGreen);  // both kinds
    EXPECT_TRUE(spam->objectSpawn.empty());
    EXPECT_EQ(Pool().SpawnedCount(), 0u);
}

TEST_F(EffectSpamTest, AurasStayUntilReturned) {
    spam->ShowAura(true, true, kGreen);
    // 300 steps are 5 seconds, far beyond the timed effects' lifetimes. An aura has a lifetime of
    // 0, which means no timed return, so only the spawner takes it back.
    world.StepFrames(300);
    ASSERT_EQ(spam->objectSpawn.size(), 1u);
    EXPECT_TRUE(spam->objectSpawn[0]);
}

// A handle stands for one use of an object, not for the object itself. After a return and a new
// spawn both handles concern the same object, yet the old one must no longer be able to return it.
TEST_F(EffectSpamTest, AStaleHandleDoesNotTakeBackALaterUse) {
    engine::PooledHandle first = spam->SpawnPrefab("Effects/Aura");
    engine::GameObject* object = first.object();
    spam->DespawnPrefab(first);
    engine::PooledHandle second = spam->SpawnPrefab("Effects/Aura");
    ASSERT_EQ(second.object(), object);  // the same object, a new use

    // The same dead handle appears twice, so a repeated return within one list is covered too.
    std::vector<engine::PooledHandle> stale{first, first};
    spam->DespawnPrefabs(stale);
    spam->DespawnPrefab(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(Pool().SpawnedCount(), 1u);
    EXPECT_EQ(stale.size(), 2u);  // the caller clears the list
}

// The first spark's timer would run out at step 24 and the second's, spawned at step 12, at step
// 36. The checks fall at step 30, between the two, and at step 39, after both. A timer that
// returned the object without telling the uses apart would end the second spark early.
TEST_F(EffectSpamTest, ALateLifetimeTimerDoesNotTakeBackALaterUse) {
    engine::PooledHandle first = spam->SpawnPrefab("Effects/BlockSpark", {0, 0, 0}, 0);  // back after 0.4 s
    engine::GameObject* object = first.object();
    world.StepFrames(12);  // 0.2 s
    spam->DespawnPrefab(first);
    engine::PooledHandle second = spam->SpawnPrefab("Effects/BlockSpark", {0, 0, 0}, 0);
    ASSERT_EQ(second.object(), object);
    world.StepFrames(18);  // 0.5 s: the first use's timer is due, the second's is not
    EXPECT_TRUE(second);
    world.StepFrames(9);  // 0.65 s: the second's own 0.4 s are up
    EXPECT_FALSE(second);
}

TEST_F(EffectSpamTest, PooledEffectsReturnAfterTheirLifetime) {
    struct Case {
        const char* path;
        int framesStillOut;
        int framesBack;
    };
    // The step counts lie two on either side of the lifetime at 60 steps a second: 0.4 s is step
    // 24, checked at 22 and 26. The margin allows for a step of difference in when the timer
    // starts or fires.
    const std::vector<Case> cases = {
        {"Effects/HitSpark", 22, 26},   // 0.4 s
        {"Effects/JumpDust", 28, 32},   // 0.5 s
        {"Effects/UltraBurst", 58, 62}, // 1.0 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::PooledHandle fx = spam->SpawnPrefab(c.path, {5, 5, 0}, 0);
        ASSERT_TRUE(fx);
        EXPECT_TRUE(fx.object()->GetComponent<engine::ParticleEmitter>()->IsEmitting());
        world.StepFrames(c.framesStillOut);
        EXPECT_TRUE(fx);
        world.StepFrames(c.framesBack - c.framesStillOut);
        EXPECT_FALSE(fx);
        // The single instance made for this spawn is waiting in the pool again, so the effect was
        // returned and not destroyed.
        EXPECT_EQ(Pool().AvailableCount(c.path), 1u);
    }
}

TEST_F(EffectSpamTest, SpawnPositionFollowsTheBodyFrame) {
    // Body at x 100 turned round (x scale -1) and rotated 10 degrees.
    const engine::Vec3 offset{10, 0, 0};
    // With the mirrored scale the offset of 10 points to the left, and the 10 degree turn shortens
    // it along x: 100 - 10 * cos(10°) is about 90.15.
    const engine::Vec3 at = spam->CalculatorSpawnPosition(offset);
    ExpectNear(at, body->transform().TransformPoint(offset));
    EXPECT_LT(at.x, 100.0f);  // in front of a fighter facing left
    // The anchor is left at the requested offset, so its local position changes with the request
    // and should not be relied on to stay put.
    ExpectNear(spam->_tmpTrans->localPosition, offset);
}

TEST_F(EffectSpamTest, LandingSmokeAndBlockEffectsComeFromThePool) {
    spam->SpawnJumpFX();
    EXPECT_TRUE(Playing(SoundIndex::JUMP));
    spam->SpawnSmokeFX();
    // The block effect takes a world position as given, while the jump and smoke effects take
    // theirs from offsets in BODY's frame.
    spam->SpawnBlockFX({7, 8, 0});
    EXPECT_EQ(Pool().SpawnedCount(), 3u);
    ASSERT_EQ(Pool().InstanceCount("Effects/JumpDust"), 1u);
    const engine::Vec3 feet = body->transform().TransformPoint(spam->jumpFXPrefab.offset);
    const engine::Vec3 puff = body->transform().TransformPoint(spam->smokeFXPrefab.offset);
    bool sawDust = false, sawSmoke = false, sawSpark = false;
    // Spawned effects are found among the world's root objects, not under the fighter. The flags
    // are needed because the position checks run only for names that are met; without them a
    // missing effect would pass unnoticed.
    for (engine::GameObject* o : world.RootObjects()) {
        if (!o->activeSelf()) continue;
        if (o->name() == "JumpDust") { sawDust = true; ExpectNear(o->transform().position(), feet); }
        if (o->name() == "Smoke") { sawSmoke = true; ExpectNear(o->transform().position(), puff); }
        if (o->name() == "BlockSpark") { sawSpark = true; ExpectNear(o->transform().position(), {7, 8, 0}); }
    }
    EXPECT_TRUE(sawDust);
    EXPECT_TRUE(sawSmoke);
    EXPECT_TRUE(sawSpark);
}

TEST_F(EffectSpamTest, TheTransformBurstIsAFreshCopyGoneAfterAFewTenths) {
    spam->effectScaleSize = {2, 2, 1};
    spam->ActiveTransformAuraFx();
    engine::GameObject* burst = nullptr;
    for (engine::GameObject* child : body->children())
        if (child->name() == "TransformAura") burst = child;
    ASSERT_NE(burst, nullptr);
    // The copy hangs under BODY and does not belong to the pool, even though its template is also
    // registered there. The instance count of 0 confirms that the pool was not asked for one.
    EXPECT_FALSE(Pool().Owns(*burst));
    EXPECT_EQ(Pool().InstanceCount("Effects/TransformAura"), 0u);
    ExpectNear(burst->transform().position(), body->transform().TransformPoint(spam->tranformAuraPrefab.offset));
    // BODY has an x scale of -1, yet the burst's world scale is expected to be positive, so the
    // mirroring must not carry over to it.
    ExpectNear(burst->transform().lossyScale(), {2, 2, 1});
    // A weak reference is used because the burst is destroyed during the steps below, which would
    // leave the raw pointer dangling. The template's own lifetime is 0, so this end comes from the
    // spawner.
    engine::Ref<engine::GameObject> alive(burst);
    world.StepFrames(15);  // 0.25 s
    EXPECT_TRUE(alive);
    world.StepFrames(5);  // 0.33 s
    EXPECT_FALSE(alive);
}

TEST_F(EffectSpamTest, TheSuperAuraStaysOnTheBody) {
    spam->effectScaleSize = {1.5f, 1.5f, 1};
    spam->ActiveSuperAuraFX();
    engine::GameObject* aura = nullptr;
    for (engine::GameObject* child : body->children())
        if (child->name() == "SuperAura") aura = child;
    ASSERT_NE(aura, nullptr);
    EXPECT_FALSE(Pool().Owns(*aura));
    ExpectNear(aura->transform().position(), body->transform().TransformPoint(spam->superAuraFx.offset));
    ExpectNear(aura->transform().lossyScale(), {1.5f, 1.5f, 1});
    engine::Ref<engine::GameObject> alive(aura);
    // 600 steps are 10 seconds, to tell this aura from the short-lived transform burst, which is
    // also a copy under BODY.
    world.StepFrames(600);
    EXPECT_TRUE(alive);
    root->transform().localPosition = {40, 0, 0};  // it moves with the fighter
    // The expected point is worked out again after the move, so this holds only if the aura
    // follows its parent.
    ExpectNear(aura->transform().position(), body->transform().TransformPoint(spam->superAuraFx.offset));
}

TEST(EffectTint, TintsTheSpriteOrTheParticles) {
    engine::World world;
    engine::World::Scope scope(world);
    auto& spriteOnly = world.CreateObject("a");
    auto& glow = spriteOnly.AddComponent<engine::SpriteRenderer>("ring");
    auto& particlesOnly = world.CreateObject("b");
    auto& emitter = particlesOnly.AddComponent<engine::ParticleEmitter>();
    FighterEffectSpam::Tint(spriteOnly, kGreen);
    FighterEffectSpam::Tint(particlesOnly, kGreen);
    EXPECT_EQ(glow.color, kGreen);
    EXPECT_EQ(emitter.startColor, kGreen);
    // The end colour keeps the tint but has an alpha of 0, so tinted particles still fade out
    // instead of vanishing at full strength.
    EXPECT_EQ(emitter.endColor, kGreen.WithAlpha(0));
}

// Each template is instantiated directly, without spawner or pool. A lifetime of 0 marks an effect
// without a timed return, so changing one to a positive value here would make a lasting effect
// such as an aura disappear by itself.
TEST(EffectTemplates, EveryEffectIsAPoolableVisualWithItsLifetime) {
    engine::World world;
    engine::World::Scope scope(world);
    RegisterFighterEffectTemplates(world);
    struct Case {
        const char* path;
        float lifetime;
    };
    const std::vector<Case> cases = {
        {"Effects/HitSpark", 0.4f},     {"Effects/HitBurst", 0.5f},     {"Effects/BlockSpark", 0.4f},
        {"Effects/JumpDust", 0.5f},     {"Effects/MoveDust", 0.5f},     {"Effects/Smoke", 0.8f},
        {"Effects/GroundSmash", 0.6f},  {"Effects/Aura", 0},            {"Effects/TransformAura", 0},
        {"Effects/SuperAura", 0},       {"Effects/KiGround1", 0.5f},    {"Effects/KiGround2", 0.5f},
        {"Effects/KiBlast", 0},         {"Effects/KiMuzzle", 0.3f},     {"Effects/UltimateBeam", 0},
        {"Effects/UltraBurst", 1.0f},   {"Effects/ChargeAura", 0},
    };
    auto& resources = world.Service<engine::Resources>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto tmpl = resources.Load<engine::Template>(c.path);
        ASSERT_TRUE(tmpl);
        engine::GameObject& fx = world.Instantiate(*tmpl);
        const auto* pooled = fx.GetComponent<PooledEffect>();
        ASSERT_NE(pooled, nullptr);
        EXPECT_FLOAT_EQ(pooled->lifetime, c.lifetime);
        // Either kind of visual will do, and it may sit on a child, as with the auras' glow.
        EXPECT_TRUE(fx.GetComponentInChildren<engine::ParticleEmitter>() != nullptr ||
                    fx.GetComponentInChildren<engine::SpriteRenderer>() != nullptr);
    }
}

// One switch is given its skeleton and the other has to find it. Both drive the same skeleton, so
// the after-image is stopped between the two runs; otherwise the second check would pass on what
// the first had left on.
TEST(GhostEffectSwitch, RunsAndStopsTheSkeletonsAfterImage) {
    engine::World world;
    engine::World::Scope scope(world);
    auto& body = world.CreateObject("BODY");
    auto& skeleton = world.CreateObject("SPRITE", &body).AddComponent<engine::SkeletonAnimation>();
    auto& wired = world.CreateObject("GHOST", &body).AddComponent<GhostEffect>();
    wired.skeletonGhost = &skeleton;
    auto& found = world.CreateObject("GHOST2", &body).AddComponent<GhostEffect>();  // finds it beside itself

    wired.RunGhostFx(kGreen);
    EXPECT_TRUE(skeleton.afterImage());
    wired.StopGhostFx();
    EXPECT_FALSE(skeleton.afterImage());
    found.RunGhostFx(kGreen);
    EXPECT_EQ(found.skeletonGhost, &skeleton);
    EXPECT_TRUE(skeleton.afterImage());
    found.StopGhostFx();
    EXPECT_FALSE(skeleton.afterImage());
}

}  // namespace
