/*
 * Exercises named pools and the service that owns them, through a world the tests step by hand.
 * The fixture builds templates whose objects carry a component that writes its lifecycle and pool
 * calls into one shared journal, so order can be checked as well as counts. Tests spawn by path or
 * by template, then end the use by handle, by object, after a delay, in bulk, from a hook or
 * through a scene change. A handle stands for one use of an object, not for the object itself:
 * once that use ends, the handle stays invalid even when the same object goes out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/ObjectPool.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// Records its lifecycle and pool calls, in order, into a shared journal.
struct Spark : Component, IPoolable {
    // Not owned. The builder sets it after AddComponent has returned, so Note has to accept null.
    std::vector<std::string>* journal = nullptr;
    int awakes = 0, spawns = 0, despawns = 0;
    float selfReturnAfter = 0;  // > 0: asks the pool to take it back, as short-lived effects do
    void Note(const std::string& what) {
        if (journal != nullptr) journal->push_back(gameObject().name() + ":" + what);
    }
    void Awake() override {
        ++awakes;
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnSpawned() override {
        ++spawns;
        Note("OnSpawned");
        // Runs while Spawn is still at work, so the pool must already count the object as out, or
        // this request would be ignored.
        if (selfReturnAfter > 0) world().Service<ObjectPool>().Despawn(gameObject(), selfReturnAfter);
    }
    void OnDespawned() override {
        ++despawns;
        Note("OnDespawned");
    }
};

struct PoolFixture : ::testing::Test {
    // Before the World: its teardown still disables the sparks, which write here.
    std::vector<std::string> journal;
    int builds = 0;
    // Copied into each Spark when it is built, so a test must set it before the first registration
    // or spawn.
    float selfReturnAfter = 0;
    World world;
    // Needs world to be constructed first, which the declaration order gives.
    NamedPool& pool = world.Service<ObjectPool>().Pool("InGameEffect");

    Template SparkTemplate(std::string path = "Effects/Spark") {
        // The builder captures the fixture, so a template must not outlive it. The path is
        // captured by value because the argument is gone by the time the pool builds. Counting
        // each run in builds is how tests tell a reused instance from a new one.
        return Template{path, [this, path](World& w) -> GameObject& {
                            ++builds;
                            GameObject& o = w.CreateObject(path);
                            // Not the default scale, so a test can tell the template's scale being
                            // restored from a plain reset to one.
                            o.transform().localScale = {2, 2, 1};
                            Spark& s = o.AddComponent<Spark>();
                            s.journal = &journal;
                            s.selfReturnAfter = selfReturnAfter;
                            // Makes each instance a small tree. The pool root still counts 3
                            // children for 3 instances, as just the top objects hang directly
                            // under it.
                            w.CreateObject("Glow", &o);
                            return o;
                        }};
    }
    // The handle must be valid: an ended or empty one gives a null object, which is dereferenced
    // here.
    static Spark& SparkOf(const PooledHandle& h) { return *h.object()->GetComponent<Spark>(); }
};

}  // namespace

TEST_F(PoolFixture, PreloadMakesInactiveUnwokenInstancesUnderAKeptRoot) {
    pool.RegisterTemplate(SparkTemplate(), 3);
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(pool.InstanceCount("Effects/Spark"), 3u);
    EXPECT_EQ(pool.AvailableCount("Effects/Spark"), 3u);
    GameObject& root = pool.Root();
    // The kept scene is not unloaded by a scene change, so idle instances survive one.
    EXPECT_EQ(root.sceneHandle(), SceneManager::kKeptSceneHandle);
    ASSERT_EQ(root.childCount(), 3u);
    for (GameObject* child : root.children()) {
        EXPECT_FALSE(child->activeSelf());
        // The instances have not been active yet, so Awake is put off until the first spawn.
        EXPECT_EQ(child->GetComponent<Spark>()->awakes, 0);
    }
    EXPECT_TRUE(journal.empty());

    // Registering again, by the same path, makes nothing more.
    pool.RegisterTemplate(SparkTemplate(), 5);
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(pool.InstanceCount("Effects/Spark"), 3u);
}

TEST_F(PoolFixture, SpawnPlacesActivatesAndTheSameObjectComesBack) {
    pool.RegisterTemplate(SparkTemplate(), 1);
    GameObject& parent = world.CreateObject("Fighter");
    parent.transform().localPosition = {100, 0, 0};

    PooledHandle a = pool.Spawn("Effects/Spark", {110, 5, 0}, 30, &parent);
    ASSERT_TRUE(a.IsValid());
    GameObject* first = a.object();
    EXPECT_EQ(builds, 1) << "the preloaded instance is reused";
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->parent(), &parent);
    // The parent sits at x = 100 and the spawn asked for 110, so the local x must have become 10:
    // the position passed to Spawn is a world position, not an offset from the parent.
    EXPECT_EQ(first->transform().position(), (Vec3{110, 5, 0}));
    EXPECT_FLOAT_EQ(first->transform().rotationZ(), 30);
    // The hook comes last, so OnSpawned finds an object that is already awake and enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"Effects/Spark:Awake", "Effects/Spark:OnEnable",
                                                 "Effects/Spark:OnSpawned"}));

    first->transform().localScale = {9, 9, 1};  // a user scales it while out
    journal.clear();
    pool.Despawn(a);
    // On the way back the hook comes first, while the object is still active, and the object is
    // switched off after it.
    EXPECT_EQ(journal, (std::vector<std::string>{"Effects/Spark:OnDespawned", "Effects/Spark:OnDisable"}));
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(a.object(), nullptr);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->parent(), &pool.Root());

    PooledHandle b = pool.Spawn("Effects/Spark", {0, 0, 0}, 0);
    EXPECT_EQ(b.object(), first);
    EXPECT_FALSE(a == b);
    // The object is the same but the generation has moved on, which is how the old handle is kept
    // from naming the new use.
    EXPECT_NE(a.generation(), b.generation());
    EXPECT_EQ(first->parent(), nullptr) << "no parent: a root object";
    EXPECT_EQ(first->transform().localScale, (Vec3{2, 2, 1})) << "the template's scale is given back";
    // Awake ran once in the object's life and OnSpawned once for each use, so setup that must be
    // repeated belongs in OnSpawned.
    EXPECT_EQ(SparkOf(b).awakes, 1);
    EXPECT_EQ(SparkOf(b).spawns, 2);
    EXPECT_EQ(builds, 1);
}

// The preload count is a starting size, not a limit. The first spawn takes the idle instance, the
// second finds none and builds one, giving 2 instances, 2 out and 0 idle. After DespawnAll the
// pool keeps its larger size.
TEST_F(PoolFixture, SpawningWhileAllAreOutMakesMore) {
    pool.RegisterTemplate(SparkTemplate(), 1);
    PooledHandle a = pool.Spawn("Effects/Spark");
    PooledHandle b = pool.Spawn("Effects/Spark");
    EXPECT_NE(a.object(), b.object());
    EXPECT_EQ(pool.InstanceCount("Effects/Spark"), 2u);
    EXPECT_EQ(pool.SpawnedCount(), 2u);
    EXPECT_EQ(pool.AvailableCount("Effects/Spark"), 0u);
    pool.DespawnAll();
    EXPECT_EQ(pool.AvailableCount("Effects/Spark"), 2u);
}

TEST_F(PoolFixture, StaleAndDoubleDespawnsDoNothing) {
    PooledHandle first = pool.Spawn(SparkTemplate());  // never registered: registered now
    EXPECT_TRUE(pool.IsRegistered("Effects/Spark"));
    GameObject* object = first.object();
    pool.Despawn(first);
    pool.Despawn(first);  // double
    EXPECT_EQ(object->GetComponent<Spark>()->despawns, 1);

    PooledHandle second = pool.Spawn("Effects/Spark");
    // The stale case below needs the same object to be out again; with another object it would
    // prove nothing.
    ASSERT_EQ(second.object(), object);
    pool.Despawn(first);  // stale: the object is out again under a newer use
    EXPECT_TRUE(second.IsValid());
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(object->GetComponent<Spark>()->despawns, 1);
    pool.Despawn(PooledHandle{});  // empty

    pool.Despawn(*object);  // by the object: ends the current use
    EXPECT_FALSE(second.IsValid());
    pool.Despawn(*object);  // no longer out: nothing
    EXPECT_EQ(object->GetComponent<Spark>()->despawns, 2);
    GameObject& stranger = world.CreateObject("Stranger");
    // An object that came from no pool is left as it is.
    pool.Despawn(stranger);
    EXPECT_TRUE(stranger.activeSelf());
}

TEST_F(PoolFixture, DelayedDespawnUsesScaledTimeAndIgnoresLaterUses) {
    pool.RegisterTemplate(SparkTemplate(), 1);
    PooledHandle a = pool.Spawn("Effects/Spark");
    pool.Despawn(a, 0.5f);
    PooledHandle other = pool.Spawn("Effects/Spark");  // the first is still out: a new one
    ASSERT_NE(other.object(), a.object());

    world.SetTimeScale(0.5f);  // 0.5 s of game time takes 60 frames now
    // A step is 1/60 s, which at half speed adds 1/120 s of game time. So 59 steps give about
    // 0.492 s, just short of the 0.5 s delay, and the next one reaches it.
    world.StepFrames(59);
    EXPECT_TRUE(a.IsValid());
    world.Step();
    EXPECT_FALSE(a.IsValid());
    EXPECT_TRUE(other.IsValid());

    // A timed return of a use that ended early does not end the next use.
    world.SetTimeScale(1);
    GameObject* object = other.object();
    // The timed return is booked first and then overtaken by the immediate one. It stays tied to
    // the use that has ended, so it must find nothing to do when it comes due.
    pool.Despawn(other, 0.25f);
    pool.Despawn(other);
    PooledHandle again = pool.Spawn("Effects/Spark");
    // Both instances are idle by now, and the test does not rely on which one the pool hands out
    // first. Taking both makes sure the object with the booked return is among them.
    PooledHandle again2 = pool.Spawn("Effects/Spark");
    ASSERT_TRUE(again.object() == object || again2.object() == object);
    // 30 steps are 0.5 s, twice the booked delay, so the old return is well past due.
    world.StepFrames(30);
    EXPECT_TRUE(again.IsValid());
    EXPECT_TRUE(again2.IsValid());
}

TEST_F(PoolFixture, AComponentCanAskForItsOwnTimedReturn) {
    selfReturnAfter = 0.1f;
    PooledHandle h = pool.Spawn(SparkTemplate(), {1, 2, 0}, 0);
    ASSERT_TRUE(h.IsValid());
    EXPECT_EQ(world.Service<ObjectPool>().PoolOf(*h.object()), &pool);
    // The delay of 0.1 s is 6 steps. Looking after 5 and after 7 keeps the test clear of the
    // sixth, where rounding could tip it either way.
    world.StepFrames(5);
    EXPECT_TRUE(h.IsValid());
    world.StepFrames(2);
    EXPECT_FALSE(h.IsValid());
    EXPECT_EQ(pool.AvailableCount("Effects/Spark"), 1u);
}

// The returning object must not count as idle while its own hook runs, or the spawn inside the
// hook could hand out the object that is on its way in. With 2 preloaded, the other one is given.
TEST_F(PoolFixture, AReturnHookThatSpawnsTheSameTemplateGetsAnotherInstance) {
    pool.RegisterTemplate(SparkTemplate(), 2);
    PooledHandle a = pool.Spawn("Effects/Spark");
    PooledHandle fromHook;
    struct Impact : Component, IPoolable {
        NamedPool* pool = nullptr;
        PooledHandle* out = nullptr;
        void OnDespawned() override { *out = pool->Spawn("Effects/Spark", transform().position(), 0); }
    };
    // Added after the spawn, yet its hook must run on the return, so the pool has to notice
    // components that were not there when the object was built.
    Impact& impact = a.object()->AddComponent<Impact>();
    impact.pool = &pool;
    impact.out = &fromHook;
    GameObject* returning = a.object();
    pool.Despawn(a);
    ASSERT_TRUE(fromHook.IsValid());
    EXPECT_NE(fromHook.object(), returning);
    EXPECT_FALSE(returning->activeSelf());
}

TEST_F(PoolFixture, InstancesDestroyedBySomeoneElseAreForgotten) {
    pool.RegisterTemplate(SparkTemplate(), 1);
    GameObject& fighter = world.CreateObject("Fighter");
    PooledHandle onFighter = pool.Spawn("Effects/Spark", {}, 0, &fighter);
    world.Destroy(fighter);
    world.Step();
    EXPECT_FALSE(onFighter.IsValid());
    pool.Despawn(onFighter);     // harmless
    pool.Despawn(onFighter, 1);  // harmless
    // The lost instance leaves the count altogether instead of turning idle, so the next spawn has
    // to build and builds goes from 1 to 2.
    EXPECT_EQ(pool.InstanceCount("Effects/Spark"), 0u);
    PooledHandle fresh = pool.Spawn("Effects/Spark");
    EXPECT_TRUE(fresh.IsValid());
    EXPECT_EQ(builds, 2);
}

// Two instances are out when the scene changes. The one under an object of the old scene dies with
// it, and the one without a parent goes back to the pool, so 1 of 2 remains.
TEST_F(PoolFixture, ASceneChangeDestroysWhatItHeldAndReturnsLooseInstances) {
    world.scenes().Register(1, "Battle", [](World& w) { w.CreateObject("Arena"); });
    world.scenes().Register(2, "Menu", [](World& w) { w.CreateObject("Menu"); });
    world.scenes().LoadScene(1);
    pool.RegisterTemplate(SparkTemplate(), 2);
    GameObject* arena = world.Find("Arena");
    ASSERT_NE(arena, nullptr);
    PooledHandle inArena = pool.Spawn("Effects/Spark", {}, 0, arena);
    PooledHandle loose = pool.Spawn("Effects/Spark");
    // Taken before the change, because the handle gives null once its use has ended.
    GameObject* looseObject = loose.object();

    world.scenes().LoadScene(2);
    EXPECT_FALSE(inArena.IsValid());
    EXPECT_FALSE(loose.IsValid());
    EXPECT_EQ(looseObject->parent(), &pool.Root()) << "back in the pool, not destroyed";
    EXPECT_EQ(pool.InstanceCount("Effects/Spark"), 1u);
    EXPECT_EQ(pool.AvailableCount("Effects/Spark"), 1u);
    EXPECT_EQ(pool.Spawn("Effects/Spark").object(), looseObject);
}

TEST_F(PoolFixture, TemplatesAreFoundByPathAndUnmakeableOnesLogOnce) {
    // Just the builder goes to Resources. The pool has not seen this path, so the spawn must look
    // it up there and register it on the way.
    world.Service<Resources>().RegisterTemplate("Effects/Smoke", SparkTemplate("Effects/Smoke").build);
    PooledHandle smoke = pool.Spawn("Effects/Smoke", {3, 0, 0}, 0);
    ASSERT_TRUE(smoke.IsValid());
    EXPECT_TRUE(pool.IsRegistered("Effects/Smoke"));

    LogCapture log;
    EXPECT_FALSE(pool.Spawn("Effects/Nope").IsValid());
    EXPECT_FALSE(pool.Spawn("Effects/Nope").IsValid());
    // Two failed spawns share one line, so an effect asked for again and again does not fill the
    // log.
    EXPECT_EQ(log.Count("[ObjectPool] InGameEffect: cannot make \"Effects/Nope\""), 1);
    EXPECT_FALSE(pool.IsRegistered("Effects/Nope"));

    // A template with a path but no builder. A spawn and a preload of 2 both refuse it, again with
    // one line between them.
    const Template hollow{"Effects/Hollow", nullptr};
    EXPECT_FALSE(pool.Spawn(hollow).IsValid());
    pool.RegisterTemplate(hollow, 2);
    EXPECT_EQ(log.Count("\"Effects/Hollow\": it has no builder"), 1);
    EXPECT_EQ(pool.InstanceCount("Effects/Hollow"), 0u);
}

TEST(ObjectPoolService, PoolsAreSeparateByName) {
    World world;
    ObjectPool& pools = world.Service<ObjectPool>();
    NamedPool& effects = pools.Pool("InGameEffect");
    NamedPool& views = pools.Pool("Views");
    EXPECT_EQ(&pools.Pool("InGameEffect"), &effects);
    EXPECT_EQ(pools.FindPool("Views"), &views);
    EXPECT_EQ(pools.FindPool("Nothing"), nullptr);
    // Spawning by template registers it with that one pool, so the other does not know the path
    // although both belong to the same service.
    const Template t{"T", [](World& w) -> GameObject& { return w.CreateObject("T"); }};
    PooledHandle h = effects.Spawn(t);
    EXPECT_FALSE(views.IsRegistered("T"));
    EXPECT_EQ(pools.PoolOf(*h.object()), &effects);
    views.Despawn(h);  // not its pool's handle... but handles know their slot
    EXPECT_FALSE(h.IsValid()) << "a handle returns its object to the pool it came from";
    EXPECT_EQ(effects.AvailableCount("T"), 1u);
}
