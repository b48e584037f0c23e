/*
 * Runs a world of objects in fixed steps and takes each component through waking, enabling,
 * starting, updating, disabling and destruction. Callbacks may create or destroy objects while a
 * list is being walked, so queues pair a pointer with a life token, and dead entries in the update
 * lists are nulled first and squeezed out later. Attaching and activating lead to Wake and
 * DeliverEnable, which queue Start for RunFirstSteps. Destroy only queues, and RemoveDestroyed
 * frees at the end of the frame, while scene unloads and the destructor free at once.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The World that Current() returns on this thread. The constructor and Scope both save the former
// value so that it can be put back.
thread_local World* t_current = nullptr;

std::uint64_t NameSeed(std::string_view name) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a: stable across runs and machines
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

// Nulling instead of erasing keeps the indexes steady for an update loop that is under way;
// MergePendingUpdates removes the holes later.
template <class Vec, class T>
void NullOut(Vec& v, const T* p) {
    std::replace(v.begin(), v.end(), const_cast<T*>(p), static_cast<T*>(nullptr));
}

// Lists parents before their children. With `activeOnly` an inactive child ends its branch, but
// the starting object is taken even when inactive, because `out` is still empty at that point.
void CollectSubtree(GameObject& o, std::vector<GameObject*>& out, bool activeOnly) {
    if (activeOnly && !o.activeSelf() && !out.empty()) return;
    out.push_back(&o);
    for (GameObject* child : o.children()) CollectSubtree(*child, out, activeOnly);
}

}  // namespace

// ---------------------------------------------------------------- the frame

void World::Step() {
    Scope scope(*this);
    BeginFrame();                   // clocks advance by one fixed step
    RunHooks(FramePhase::Input);    // 1. platform events become the touch kit's state
    scenes_.AdvanceLoads();         //    background scene loads progress, or activate
    RunFirstSteps();                // 2. Start of components enabled since the last frame
    RunUpdates();                   // 3. Update, by order and then creation
    routines_.ResumeTimed();        // 4. routines waiting on a frame, seconds or a condition
    routines_.FireDelayedCalls();   //    delayed calls by name
    RunHooks(FramePhase::Animate);  // 5. tweens and animation tracks advance
    RunLateUpdates();               // 6. LateUpdate: cameras follow here
    RunHooks(FramePhase::Render);   // 7. render, when a renderer is attached
    routines_.ResumeEndOfFrame();   // 8. routines waiting on the end of the frame
    RemoveDestroyed();              // 9. destroyed objects are removed,
    RunHooks(FramePhase::Commit);   //    and dirty preferences committed
}

void World::BeginFrame() {
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = FrameClock::kFixedStep;
    // At a time scale of 0 this is 0, so `time` stands still while the unscaled clock and the
    // frame count go on.
    clock_.deltaTime = FrameClock::kFixedStep * clock_.timeScale;
    clock_.time += static_cast<double>(clock_.deltaTime);
    clock_.unscaledTime = static_cast<double>(clock_.frameCount) / 60.0;  // no drift over long runs
}

// The hooks of the phase as they were when it began: one added by a hook runs
// from the next frame, one removed by a hook still runs this time.
void World::RunHooks(FramePhase phase) {
    // Each call is held by shared pointer, so a hook that removes itself stays alive until it
    // returns.
    std::vector<HookCall> due;
    due.swap(dueHooks_);  // a hook that runs a phase itself gets a list of its own
    due.clear();
    for (const Hook& h : hooks_)
        if (h.phase == phase) due.push_back(h.run);
    for (const HookCall& run : due) (*run)();
    due.clear();
    // Hands the larger buffer back, so that later phases can fill it without allocating.
    if (due.capacity() > dueHooks_.capacity()) dueHooks_.swap(due);
}

void World::RunFirstSteps() {
    // A Start may create or enable further components. They land in the emptied queue, and the
    // loop starts them in this same frame.
    while (!startQueue_.empty()) {
        std::vector<ComponentRef> batch;
        batch.swap(startQueue_);
        for (const ComponentRef& ref : batch) {
            Component* c = ref.get();  // a Start may destroy another queued component
            if (c == nullptr) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;  // re-queued at its next enable
            // Set before the call, so that a component which disables and re-enables itself inside
            // Start is not queued for a second one.
            c->started_ = true;
            c->Start();
        }
    }
}

void World::RunUpdates() {
    // A component added during an Update is merged later and is held back by `started_` until its
    // Start has run, so its first Update comes in the next frame.
    MergePendingUpdates();
    const std::size_t n = updateList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c != nullptr && c->started_ && c->isActiveAndEnabled()) c->Update();
    }
}

void World::RunLateUpdates() {
    // Merged again to drop what died since the Updates and to take in newcomers; those not yet
    // started are skipped below.
    MergePendingUpdates();
    const std::size_t n = updateList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c != nullptr && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
}

void World::RemoveDestroyed() {
    // The index moves on only when an entry stays, because an erase shifts the next one into its
    // place. Entries whose object has already gone are simply dropped.
    for (std::size_t i = 0; i < timedDestroys_.size();) {
        if (timedDestroys_[i].life.expired()) {
            timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
        } else if (clock_.time >= timedDestroys_[i].at) {
            destroyQueue_.emplace_back(timedDestroys_[i].life, timedDestroys_[i].object);
            timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Both queues are moved out before they are walked, since OnDisable and OnDestroy can add
        // to them. The life check skips an entry that was queued twice or went with its object.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& [life, c] : components)
            if (!life.expired()) DestroyComponentNow(*c);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& [life, o] : objects)
            if (!life.expired()) DestroyNow(*o);
    }
}

std::int64_t World::DeviceNowTicks() const {
    // Counts 1e7 ticks to the second on the unscaled frame clock, so it advances with the frames
    // and not with real time: the first frame adds 166667.
    return config_.deviceClockStartTicks + std::llround(clock_.unscaledTime * 1e7);
}

SubscriptionToken World::AddFrameHook(FramePhase phase, std::function<void()> hook, int order) {
    const SubscriptionToken token = nextHookToken_++;
    hooks_.push_back({token, phase, order, std::make_shared<std::function<void()>>(std::move(hook))});
    // A stable sort keeps hooks of equal order in the order they were added. All phases share the
    // list, and RunHooks picks out its own.
    std::stable_sort(hooks_.begin(), hooks_.end(), [](const Hook& a, const Hook& b) {
        return a.order < b.order;
    });
    return token;
}

void World::RemoveFrameHook(SubscriptionToken token) {
    std::erase_if(hooks_, [token](const Hook& h) { return h.token == token; });
}

// ---------------------------------------------------------------- set-up

World::World(Config config) : config_(std::move(config)), random_(config_.seed) {
    // The new World is current straight away, without a Scope; the destructor restores the saved
    // one.
    previousCurrent_ = t_current;
    t_current = this;
}

World::~World() {
    {
        Scope scope(*this);
        // An OnDestroy may create new objects, so the roots are gathered again until none are
        // left. Routines, hooks and services go only afterwards, which leaves them usable in those
        // callbacks.
        for (;;) {
            auto roots = RootObjects();
            if (roots.empty()) break;
            for (GameObject* root : roots) DestroyNow(*root);
        }
        routines_.Clear();
        hooks_.clear();
        while (!services_.empty()) services_.pop_back();  // newest first: later ones may use earlier ones
        serviceIndex_.clear();
    }
    // Left alone when another World has become current in the meantime.
    if (t_current == this) t_current = previousCurrent_;
}

World& World::Current() {
    if (t_current == nullptr) throw std::logic_error("no World on this thread");
    return *t_current;
}

World* World::CurrentOrNull() { return t_current; }

World::Scope::Scope(World& w) : previous_(t_current) { t_current = &w; }
World::Scope::~Scope() { t_current = previous_; }

Random& World::RandomStream(std::string_view name) {
    auto it = streams_.find(std::string(name));
    if (it != streams_.end()) return *it->second;
    // The seed depends only on the World's seed and the name, so neither the order in which
    // streams are first requested nor draws from other streams change the sequence. The map owns
    // each stream through a pointer, so the returned reference survives later additions.
    auto stream = std::make_unique<Random>(config_.seed ^ (NameSeed(name) * 0x9E3779B97F4A7C15ull));
    Random& ref = *stream;
    streams_.emplace(std::string(name), std::move(stream));
    return ref;
}

// ---------------------------------------------------------------- objects

int World::CurrentSceneHandle() const { return scenes_.ActiveScene().handle; }

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    // Each object has its own allocation, so references to it stay valid when the vector grows.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextObjectId_++));
    GameObject& o = *objects_.back();
    byId_[o.id()] = &o;
    // UnloadScene compares this handle on root objects to decide what goes.
    o.scene_ = CurrentSceneHandle();
    if (parent != nullptr) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.RefreshActiveInHierarchy();
    }
    return o;
}

GameObject& World::Instantiate(const Template& tmpl, GameObject* parent) {
    if (!tmpl.build) {
        // The caller still gets a usable reference: an empty object named after the path.
        LogError("[Resources] cannot instantiate \"" + tmpl.path + "\": it has no builder");
        return CreateObject(tmpl.path, parent);
    }
    // The hold lasts until after SetParent, so components wake with their final parent in place,
    // and only if they are active there.
    DeferLifecycle hold(*this);
    GameObject& root = tmpl.build(*this);
    if (parent != nullptr) root.SetParent(parent, false);
    return root;
}

World::DeferLifecycle::DeferLifecycle(World& w) : world_(w) { ++world_.deferDepth_; }

World::DeferLifecycle::~DeferLifecycle() {
    // Holds nest, and only the outermost one delivers. An Instantiate inside a builder therefore
    // wakes nothing until the outer tree is complete.
    if (--world_.deferDepth_ > 0) return;
    while (!world_.deferred_.empty()) {
        std::vector<ComponentRef> batch;
        // Swapped out because an Awake that instantiates takes a hold of its own and drains
        // `deferred_` when it ends.
        batch.swap(world_.deferred_);
        for (const ComponentRef& ref : batch) {
            Component* c = ref.get();  // an Awake may destroy what comes after it
            // A component on an inactive object is dropped here; OnActivated wakes it later.
            if (c == nullptr || !c->owner_->activeInHierarchy()) continue;
            // The same component can be queued by both attachment and activation. The awoken and
            // enable flags turn the second delivery into a no-op.
            if (!c->awoken_) {
                world_.Wake(*c);
            } else if (c->enabled_) {
                world_.DeliverEnable(*c);
            }
        }
    }
}

void World::Destroy(GameObject& object, float delaySeconds) {
    // The delay runs on scaled time, so it stops at a time scale of 0. Zero or less means the next
    // RemoveDestroyed.
    if (delaySeconds > 0) {
        timedDestroys_.push_back({object.LifeToken(), &object, clock_.time + delaySeconds});
        return;
    }
    // The object is only marked here and keeps its memory, so code further up the stack can go on
    // using it until the queue is worked off.
    object.pendingDestroy_ = true;
    destroyQueue_.emplace_back(object.LifeToken(), &object);
}

void World::Destroy(Component& component) {
    component.pendingDestroy_ = true;
    componentDestroyQueue_.emplace_back(component.LifeToken(), &component);
}

// Frees before returning, so plain references to the object, its children or their components must
// not be used afterwards; a Ref reads null.
void World::DestroyImmediate(GameObject& object) { DestroyNow(object); }

// Marks the root, because UnloadScene looks at roots only; the whole tree the object belongs to is
// kept.
void World::DontDestroyOnLoad(GameObject& object) { object.root().scene_ = SceneManager::kKeptSceneHandle; }

// Works in passes over the subtree: mark, disable, OnDestroy, detach, then expire the tokens and
// free. This call frees nothing before its last pass, so the callbacks still find the rest of the
// tree in place.
void World::DestroyNow(GameObject& o) {
    if (o.LifeToken().expired()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(o, subtree, false);
    for (GameObject* obj : subtree) obj->pendingDestroy_ = true;
    // The whole tree is disabled before the first OnDestroy. The loops go by index because a
    // callback may add a component and move the vector's storage.
    for (GameObject* obj : subtree)
        for (std::size_t i = 0; i < obj->components_.size(); ++i) DeliverDisable(*obj->components_[i]);
    for (GameObject* obj : subtree) {
        for (std::size_t i = 0; i < obj->components_.size(); ++i) {
            Component& c = *obj->components_[i];
            if (c.IsDestroyed()) continue;
            routines_.StopAll(&c);
            routines_.CancelInvoke(&c);
            // A component that never woke gets no OnDestroy. The flag is cleared first, so a
            // nested destruction does not call it twice.
            if (c.awoken_) {
                c.awoken_ = false;
                c.OnDestroy();
            }
        }
    }
    // Only the top object has to leave a surviving parent; the rest of the subtree goes with it.
    if (o.parent_ != nullptr) {
        std::erase(o.parent_->children_, &o);
        o.parent_ = nullptr;
    }
    for (GameObject* obj : subtree) {
        for (auto& c : obj->components_) {
            routines_.StopAll(c.get());  // OnDestroy may have started more
            routines_.CancelInvoke(c.get());
            NullOut(updateList_, c.get());
            NullOut(pendingUpdates_, c.get());
            updateListHasHoles_ = true;
            // Dropping the token makes Refs and queued entries expire, so it has to happen before
            // the memory goes.
            c->life_.reset();
        }
        obj->life_.reset();
        byId_.erase(obj->id_);
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return p->life_ == nullptr; });
}

void World::DestroyComponentNow(Component& c) {
    if (c.IsDestroyed()) return;
    DeliverDisable(c);
    routines_.StopAll(&c);
    routines_.CancelInvoke(&c);
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
    routines_.StopAll(&c);
    NullOut(updateList_, &c);
    NullOut(pendingUpdates_, &c);
    updateListHasHoles_ = true;
    c.life_.reset();
    // Erasing the owner's pointer frees `c`, so this stays last; nothing may touch `c` after it.
    auto& list = c.owner_->components_;
    std::erase_if(list, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

// Searches in creation order, so the oldest active match wins.
GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->life_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->life_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// The part before the first slash names an active root, and the rest goes to that root's own Find:
// "A/B/C" asks each active root called A for "B/C". If the match is missing or inactive, the next
// root of that name is tried.
GameObject* World::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* root : RootObjects()) {
        if (root->name() != first || !root->activeSelf()) continue;
        if (slash == std::string_view::npos) return root;
        GameObject* found = root->Find(path.substr(slash + 1));
        if (found != nullptr && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

// Builds a new list in creation order, so objects created while a caller loops over it do not
// disturb the loop.
std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->parent_ == nullptr && o->life_) out.push_back(o.get());
    return out;
}

GameObject* World::ObjectById(std::uint64_t id) const {
    // DestroyNow removes the id, so the id of a destroyed object gives null.
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

void World::UnloadScene(int sceneHandle) {
    // Children go with their root, whatever handle they carry themselves.
    for (GameObject* root : RootObjects())
        if (root->scene_ == sceneHandle) DestroyNow(*root);
}

// ---------------------------------------------------------------- lifecycle

namespace {
// Lower order first, ties by creation. The sort and the merge must use this same rule, or the
// merged list would be out of order.
bool UpdateBefore(const Component* a, const Component* b) {
    if (a->UpdateOrderIndex() != b->UpdateOrderIndex()) return a->UpdateOrderIndex() < b->UpdateOrderIndex();
    return a->CreationIndex() < b->CreationIndex();
}
}  // namespace

void World::MergePendingUpdates() {
    if (updateListHasHoles_) {
        // The nulls must go before the merge, because UpdateBefore reads through both pointers.
        std::erase(updateList_, nullptr);
        updateListHasHoles_ = false;
    }
    if (pendingUpdates_.empty()) return;
    std::vector<Component*> pending;
    pending.swap(pendingUpdates_);
    std::erase(pending, nullptr);
    // Only the newcomers need sorting, as updateList_ is already in order: merging 3 into 0, 5
    // gives 0, 3, 5.
    std::stable_sort(pending.begin(), pending.end(), UpdateBefore);
    std::vector<Component*> merged;
    merged.reserve(updateList_.size() + pending.size());
    std::merge(updateList_.begin(), updateList_.end(), pending.begin(), pending.end(), std::back_inserter(merged),
               UpdateBefore);
    updateList_.swap(merged);
}

void World::OnComponentAttached(Component& c) {
    c.seq_ = nextComponentSeq_++;
    c.order_ = c.UpdateOrder();
    // Listed for updates even while inactive, since the update loops check the state each time.
    // Waking is separate: it is put off during a hold, and on an inactive object until
    // OnActivated.
    pendingUpdates_.push_back(&c);
    if (deferDepth_ > 0) {
        deferred_.push_back({&c, c.LifeToken()});
        return;
    }
    if (c.owner_->activeInHierarchy()) Wake(c);
}

// Awake and OnEnable may destroy their own object at once: nothing of `c` is
// touched after a hook without checking that it still lives.
void World::Wake(Component& c) {
    const auto life = c.LifeToken();
    if (!c.awoken_) {
        // Set before the hook, so that an activation triggered inside Awake does not wake the
        // component again.
        c.awoken_ = true;
        c.Awake();
        if (life.expired()) return;
    }
    // Checked only now, because Awake may have disabled the component or deactivated its object.
    if (c.enabled_ && c.owner_->activeInHierarchy()) DeliverEnable(c);
}

void World::DeliverEnable(Component& c) {
    if (c.enableDelivered_) return;
    const auto life = c.LifeToken();
    // Set before OnEnable, so a component that disables itself in there still gets the matching
    // OnDisable.
    c.enableDelivered_ = true;
    c.OnEnable();
    if (life.expired()) return;
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back({&c, life});
    }
}

void World::DeliverDisable(Component& c) {
    // OnDisable goes only to a component that has had its OnEnable, and once for each.
    if (!c.enableDelivered_) return;
    c.enableDelivered_ = false;
    c.OnDisable();
}

void World::OnActivated(GameObject& o) {
    std::vector<GameObject*> subtree;
    CollectSubtree(o, subtree, true);
    if (deferDepth_ > 0) {
        for (GameObject* obj : subtree)
            for (auto& c : obj->components_) deferred_.push_back({c.get(), c->LifeToken()});
        return;
    }
    // Tokens are taken before the first hook runs, because a hook may destroy objects further down
    // the list; `obj` may be read only after its token has been checked.
    std::vector<std::weak_ptr<const void>> lives;
    for (GameObject* obj : subtree) lives.push_back(obj->LifeToken());
    for (std::size_t k = 0; k < subtree.size(); ++k) {
        GameObject* obj = subtree[k];
        // An earlier hook may also have deactivated this object again.
        if (lives[k].expired() || !obj->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < obj->components_.size() && !lives[k].expired(); ++i) {
            Component& c = *obj->components_[i];
            if (c.IsDestroyed()) continue;
            if (!c.awoken_) {
                Wake(c);
            } else if (c.enabled_) {
                DeliverEnable(c);
            }
        }
    }
}

void World::OnDeactivated(GameObject& o) {
    std::vector<GameObject*> subtree;
    CollectSubtree(o, subtree, true);
    std::vector<std::weak_ptr<const void>> lives;
    for (GameObject* obj : subtree) lives.push_back(obj->LifeToken());
    for (std::size_t k = 0; k < subtree.size(); ++k) {
        GameObject* obj = subtree[k];
        for (std::size_t i = 0; i < obj->components_.size() && !lives[k].expired(); ++i) {
            Component& c = *obj->components_[i];
            // Routines stop even on a component that is itself disabled. Delayed calls by name are
            // not cancelled here, only on destruction.
            routines_.StopAll(&c);
            DeliverDisable(c);  // an OnDisable may destroy the object
        }
    }
}

// ---------------------------------------------------------------- application events

void World::SendApplicationFocus(bool hasFocus) {
    // These events are sent outside Step, so the handlers need this World made current for them.
    Scope scope(*this);
    for (GameObject* root : RootObjects())
        for (Component* c : root->GetComponentsInChildren<Component>())
            if (c->awoken_ && c->enabled_) c->OnApplicationFocus(hasFocus);
}

void World::SendApplicationPause(bool paused) {
    Scope scope(*this);
    for (GameObject* root : RootObjects())
        for (Component* c : root->GetComponentsInChildren<Component>())
            if (c->awoken_ && c->enabled_) c->OnApplicationPause(paused);
}

// Reaches disabled components as well, as long as they have woken. The Commit hooks run after the
// handlers, so preferences changed while quitting are still committed.
void World::SendApplicationQuit() {
    Scope scope(*this);
    for (GameObject* root : RootObjects())
        for (Component* c : root->GetComponentsInChildren<Component>(true))
            if (c->awoken_) c->OnApplicationQuit();
    RunHooks(FramePhase::Commit);
}

}  // namespace engine
