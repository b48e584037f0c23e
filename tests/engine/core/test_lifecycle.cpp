/*
 * Checks when a World calls component hooks, and how objects are activated, moved, found and
 * destroyed. Many tests attach a component that writes its hook calls to a log owned by the test,
 * drive the world with Step and compare the whole log, so an extra or missing call fails just like
 * a wrong order. Where only steady frames matter, a first Step gets Awake and Start out of the way
 * and the log is cleared.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Records every lifecycle call as "name:Hook".
struct Recorder : Component {
    // Borrowed from the test; the hooks write through it even while the World is being destroyed.
    std::vector<std::string>* log;
    std::string label;
    // Returned by UpdateOrder: lower values update earlier, and negative ones come before the
    // default 0.
    int order;
    Recorder(std::vector<std::string>* l, std::string n, int o = 0) : log(l), label(std::move(n)), order(o) {}
    int UpdateOrder() const override { return order; }
    void Awake() override { log->push_back(label + ":Awake"); }
    void OnEnable() override { log->push_back(label + ":OnEnable"); }
    void Start() override { log->push_back(label + ":Start"); }
    void Update() override { log->push_back(label + ":Update"); }
    void LateUpdate() override { log->push_back(label + ":LateUpdate"); }
    void OnDisable() override { log->push_back(label + ":OnDisable"); }
    void OnDestroy() override { log->push_back(label + ":OnDestroy"); }
};

using Log = std::vector<std::string>;

}  // namespace

// Awake and OnEnable run inside AddComponent, before it returns; Start waits for the next frame
// and comes right before that frame's Update.
TEST(Lifecycle, ActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Log log;  // outlives the World, whose end still calls the hooks
    World world;
    auto& o = world.CreateObject("a");
    o.AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
    world.Step();
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    Log log;  // outlives the World, whose end still calls the hooks
    World world;
    auto& parent = world.CreateObject("p");
    // Only the parent is switched off. The child's own flag stays on, yet an inactive ancestor is
    // enough to hold back its Awake.
    parent.SetActive(false);
    auto& child = world.CreateObject("c", &parent);
    child.AddComponent<Recorder>(&log, "c");
    world.Step();
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"c:Awake", "c:OnEnable"}));
    // No frame has run since activation, so the component is disabled with its Start still owed.
    parent.SetActive(false);
    EXPECT_EQ(log.back(), "c:OnDisable");
    parent.SetActive(true);
    world.Step();
    // Awake runs once; Start runs once, after the object is active again.
    EXPECT_EQ(log, (Log{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"}));
}

TEST(Lifecycle, DisabledComponentGetsNoUpdatesAndRestartsNothing) {
    Log log;  // outlives the World, whose end still calls the hooks
    World world;
    auto& c = world.CreateObject("a").AddComponent<Recorder>(&log, "a");
    world.Step();
    log.clear();
    c.SetEnabled(false);
    world.Step();
    EXPECT_EQ(log, (Log{"a:OnDisable"}));
    // Enabling again calls OnEnable only; Awake and Start belong to the component's first
    // activation and are not repeated.
    c.SetEnabled(true);
    world.Step();
    EXPECT_EQ(log, (Log{"a:OnDisable", "a:OnEnable", "a:Update", "a:LateUpdate"}));
}

// Whether a component is active follows every change above it: the frame
// reads a kept flag, not a walk up the parents.
TEST(Lifecycle, ActivityFollowsParentsActivationAndReparenting) {
    Log log;
    World world;
    GameObject& grand = world.CreateObject("grand");
    GameObject& parent = world.CreateObject("parent", &grand);
    GameObject& other = world.CreateObject("other");
    auto& c = world.CreateObject("child", &parent).AddComponent<Recorder>(&log, "c");
    world.Step();
    // Runs one frame and counts the updates of "c" alone, so the components added later do not
    // disturb the result.
    auto updates = [&] {
        log.clear();
        world.Step();
        return std::count(log.begin(), log.end(), "c:Update");
    };
    grand.SetActive(false);
    EXPECT_FALSE(c.isActiveAndEnabled());
    EXPECT_EQ(updates(), 0);
    // Moving the parent must refresh the flags of everything below it: the component sits on the
    // child, not on the object that moves.
    parent.SetParent(&other);  // out from under the inactive grandparent
    EXPECT_TRUE(c.isActiveAndEnabled());
    EXPECT_EQ(updates(), 1);
    // The parent is switched off first and then put under the inactive grandparent, so two things
    // hold the child back. Activating the grandparent lifts only one of them.
    parent.SetActive(false);
    parent.SetParent(&grand);
    grand.SetActive(true);  // the parent itself is still off
    EXPECT_FALSE(c.isActiveAndEnabled());
    EXPECT_EQ(updates(), 0);
    parent.SetActive(true);
    // The component's own switch counts as well: it is active only if it is enabled and every
    // object from its own up to the root is active.
    c.SetEnabled(false);
    EXPECT_FALSE(c.isActiveAndEnabled());
    c.SetEnabled(true);
    EXPECT_TRUE(c.isActiveAndEnabled());
    EXPECT_EQ(updates(), 1);
    auto& late = world.CreateObject("late", &parent).AddComponent<Recorder>(&log, "late");
    EXPECT_TRUE(late.isActiveAndEnabled());
    grand.SetActive(false);
    // A component added under an inactive ancestor starts out inactive, while "late", already in
    // place, is switched off by the same change.
    auto& hidden = world.CreateObject("hidden", &parent).AddComponent<Recorder>(&log, "hidden");
    EXPECT_FALSE(hidden.isActiveAndEnabled());
    EXPECT_FALSE(late.isActiveAndEnabled());
}

// Creation order differs from update order on purpose: "late" is made first but runs last with 10,
// and the two at -5 run in the order they were created.
TEST(Lifecycle, UpdatesRunByOrderThenCreation) {
    Log log;  // outlives the World, whose end still calls the hooks
    World world;
    world.CreateObject("x").AddComponent<Recorder>(&log, "late", 10);
    world.CreateObject("y").AddComponent<Recorder>(&log, "first", -5);
    world.CreateObject("z").AddComponent<Recorder>(&log, "second", -5);
    world.CreateObject("w").AddComponent<Recorder>(&log, "mid", 0);
    world.Step();
    log.clear();
    world.Step();
    // Keeps the Update entries only. The colon in the suffix matters, since "x:LateUpdate" also
    // ends with "Update".
    Log updates;
    for (auto& l : log)
        if (l.ends_with(":Update")) updates.push_back(l);
    EXPECT_EQ(updates, (Log{"first:Update", "second:Update", "mid:Update", "late:Update"}));
}

// Destroying a parent takes its children along, but only when the frame ends, so the child still
// gets a full Update and LateUpdate first. References to the object and to its component both turn
// false then.
TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    Log log;  // outlives the World, whose end still calls the hooks
    World world;
    auto& o = world.CreateObject("a");
    auto& child = world.CreateObject("child", &o);
    auto& rc = child.AddComponent<Recorder>(&log, "child");
    Ref<GameObject> ref(o);
    Ref<Recorder> compRef(rc);
    world.Step();
    log.clear();

    world.Destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(log, (Log{"child:Update", "child:LateUpdate", "child:OnDisable", "child:OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

// OnDestroy is paired with Awake: a component whose object was never active gets neither, and no
// OnDisable either.
TEST(Lifecycle, NeverAwokenComponentGetsNoOnDestroy) {
    Log log;  // outlives the World, whose end still calls the hooks
    World world;
    auto& o = world.CreateObject("a");
    o.SetActive(false);
    o.AddComponent<Recorder>(&log, "a");
    world.DestroyImmediate(o);
    EXPECT_TRUE(log.empty());
}

TEST(Lifecycle, DelayedDestroyWaitsScaledSeconds) {
    World world;
    auto& o = world.CreateObject("a");
    Ref<GameObject> ref(o);
    world.Destroy(o, 0.5f);
    // At 1/60 second a frame, 0.5 seconds are 30 frames. 29 frames fall just short, and 31 are
    // past the limit whichever way the sum rounds.
    world.StepFrames(29);
    EXPECT_TRUE(ref);
    world.StepFrames(2);
    EXPECT_FALSE(ref);
}

namespace {
// Notes at Awake whether its peer pointer was already set, which tells a wake during building from
// one after it.
struct Builder : Component {
    Component* wiredPeer = nullptr;
    bool peerWasWiredAtAwake = false;
    void Awake() override { peerWasWiredAtAwake = wiredPeer != nullptr; }
};
}  // namespace

TEST(Lifecycle, InstantiateWakesComponentsOnlyAfterTheWholeTreeIsWired) {
    World world;
    Template tmpl{"ui/Thing", [](World& w) -> GameObject& {
                      auto& root = w.CreateObject("Thing");
                      auto& b = root.AddComponent<Builder>();
                      auto& child = w.CreateObject("Child", &root);
                      // Set only after AddComponent has returned for the root. In plain creation
                      // Awake would already have run inside that call and seen null; Instantiate
                      // holds it back until the build function returns.
                      b.wiredPeer = &child.AddComponent<Builder>();
                      return root;
                  }};
    auto& parent = world.CreateObject("Canvas");
    auto& made = world.Instantiate(tmpl, &parent);
    EXPECT_EQ(made.parent(), &parent);
    // Only the root's component is checked, as the child's peer is never set.
    EXPECT_TRUE(made.GetComponent<Builder>()->peerWasWiredAtAwake);
}

TEST(Lifecycle, ComponentLookupOnSelfChildrenAndParents) {
    Log log;  // outlives the World, whose end still calls the hooks
    World world;
    auto& root = world.CreateObject("root");
    auto& mid = world.CreateObject("mid", &root);
    auto& leaf = world.CreateObject("leaf", &mid);
    auto& r = leaf.AddComponent<Recorder>(&log, "leaf");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &r);
    // The search upward starts at the object itself, not at its parent.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &r);
    EXPECT_EQ(mid.GetComponent<Recorder>(), nullptr);
    mid.SetActive(false);
    // The leaf's own flag is still on; its inactive parent is what hides it. Passing true includes
    // inactive objects.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &r);
    // Find follows a path from the direct children, so a bare "leaf" finds nothing from the root,
    // while FindInDepth searches all levels.
    EXPECT_EQ(root.Find("mid/leaf"), &leaf);
    EXPECT_EQ(root.FindInDepth("leaf"), &leaf);
    EXPECT_EQ(root.Find("leaf"), nullptr);
    EXPECT_EQ(leaf.Path(), "root/mid/leaf");
}

TEST(Lifecycle, FindByTagSkipsInactiveObjects) {
    World world;
    auto& a = world.CreateObject("a");
    a.SetTag("MAP");
    auto& b = world.CreateObject("b");
    b.SetTag("MAP");
    // Object a was tagged first, so a search that ignored activity would count two matches.
    a.SetActive(false);
    EXPECT_EQ(world.FindWithTag("MAP"), &b);
    EXPECT_EQ(world.FindGameObjectsWithTag("MAP").size(), 1u);
}

TEST(Lifecycle, SiblingOrderCanBeChanged) {
    World world;
    auto& p = world.CreateObject("p");
    auto& a = world.CreateObject("a", &p);
    auto& b = world.CreateObject("b", &p);
    auto& c = world.CreateObject("c", &p);
    a.SetAsLastSibling();
    EXPECT_EQ(p.children(), (std::vector<GameObject*>{&b, &c, &a}));
    // From b, c, a, moving c to index 0 shifts b up to index 1 and leaves a last.
    c.SetSiblingIndex(0);
    EXPECT_EQ(p.children(), (std::vector<GameObject*>{&c, &b, &a}));
    EXPECT_EQ(b.GetSiblingIndex(), 1);
}

TEST(Lifecycle, ServicesAreMadeOnceAndCanBeReplaced) {
    struct Counter {
        int value = 0;
    };
    World world;
    world.Service<Counter>().value = 3;
    EXPECT_EQ(world.Service<Counter>().value, 3);
    // The world takes ownership of the new service, and later lookups get this one with its 7.
    world.SetService(std::make_unique<Counter>(Counter{7}));
    EXPECT_EQ(world.FindService<Counter>()->value, 7);
}

// A new World becomes the current one, and destroying it hands the role back. A Scope overrides
// this for its lifetime and then restores what was current before it, here b rather than the world
// it named.
TEST(Lifecycle, WorldsAreIndependentAndCurrentFollowsTheNewest) {
    World a;
    EXPECT_EQ(&World::Current(), &a);
    {
        World b;
        EXPECT_EQ(&World::Current(), &b);
        {
            World::Scope scope(a);
            EXPECT_EQ(&World::Current(), &a);
        }
        EXPECT_EQ(&World::Current(), &b);
    }
    EXPECT_EQ(&World::Current(), &a);
}

namespace {
// Destroys its own object from a hook, as a keep-alive registry does with a duplicate.
struct SelfDestroyer : Component {
    // Picks the hook that destroys the object: Awake if true, OnEnable if false.
    bool inAwake;
    explicit SelfDestroyer(bool awake) : inAwake(awake) {}
    void Awake() override {
        // Runs inside a member function of the component being destroyed, so no member may be
        // touched after this call.
        if (inAwake) world().DestroyImmediate(gameObject());
    }
    void OnEnable() override {
        if (!inAwake) world().DestroyImmediate(gameObject());
    }
};
struct Counter : Component {
    // Points to the test's own tally, so the count can be read without reaching for the component.
    int* starts;
    explicit Counter(int* s) : starts(s) {}
    void Start() override { ++*starts; }
};
}  // namespace

TEST(Lifecycle, AHookMayDestroyItsOwnObjectAtOnce) {
    for (bool inAwake : {true, false}) {
        World world;
        auto& o = world.CreateObject("dup");
        // The object is gone when this returns, so neither the returned reference nor o may be
        // used from here on.
        o.AddComponent<SelfDestroyer>(inAwake);
        EXPECT_EQ(world.ObjectCount(), 0u);
        world.Step();
        // And inside a template: what was built after it still wakes safely.
        int starts = 0;
        Template tmpl{"t", [&](World& w) -> GameObject& {
                          auto& root = w.CreateObject("root");
                          w.CreateObject("a", &root).AddComponent<SelfDestroyer>(inAwake);
                          // Waking is put off until the build function returns, so this component
                          // is waiting in line when "a" destroys itself.
                          w.CreateObject("b").AddComponent<Counter>(&starts);
                          return root;
                      }};
        world.Instantiate(tmpl);
        world.Step();
        // The removal during waking must neither skip the component behind it nor start it twice.
        EXPECT_EQ(starts, 1);
    }
}
