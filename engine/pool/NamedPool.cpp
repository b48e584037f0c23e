/*
 * Keeps instances of each template for reuse, with one slot per instance filed under the
 * template's path. A slot goes from Available to Spawned, to Returning, and back to Available;
 * both Spawn overloads end in SpawnFrom, and both Despawn overloads end in the same return steps.
 * Spawning and returning each raise the slot's generation, so handles and queued timed returns
 * from an earlier use no longer match. An object can be destroyed from outside while its slot
 * still exists, so the slot's Ref is checked before use and again after hooks have run.
 */
#include "engine/pool/NamedPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/pool/IPoolable.h"
#include "engine/resources/Resources.h"

namespace engine {

using detail::PoolSlot;
using detail::PoolSlotState;

NamedPool::NamedPool(World& world, std::string name) : world_(world), name_(std::move(name)) {}

NamedPool::~NamedPool() {
    // Normally the World has already destroyed every object; a pool replaced
    // while the World runs takes its waiting instances with it.
    if (GameObject* root = root_.get()) world_.Destroy(*root);
}

GameObject& NamedPool::Root() {
    // If the root was destroyed its Ref reads null, and the next call makes a new one.
    if (GameObject* root = root_.get()) return *root;
    GameObject& root = world_.CreateObject("Pool " + name_);
    world_.DontDestroyOnLoad(root);
    root_ = Ref<GameObject>(root);
    return root;
}

void NamedPool::LogCannotMakeOnce(const std::string& path, std::string_view why) {
    // The insert succeeds only the first time, so a spawn that fails every frame logs once. Both
    // reasons share the set, so each path gets one line per pool.
    if (reportedUnmakeable_.insert(path).second)
        LogError("[ObjectPool] " + name_ + ": cannot make \"" + path + "\": " + std::string(why));
}

NamedPool::Entry* NamedPool::Register(const Template& tmpl) {
    // The first template registered for a path wins; a different one passed later under the same
    // path is ignored.
    if (auto it = entries_.find(tmpl.path); it != entries_.end()) return &it->second;
    if (!tmpl.build) {
        LogCannotMakeOnce(tmpl.path, "it has no builder");
        return nullptr;
    }
    // The pointer stays good while other paths are added, because std::map does not move its nodes
    // and entries are never erased.
    return &entries_.emplace(tmpl.path, Entry{tmpl, {}}).first->second;
}

void NamedPool::RegisterTemplate(const Template& tmpl, int preload) {
    // Checked here because Register also returns an existing entry, which would then be preloaded
    // again.
    if (IsRegistered(tmpl.path)) return;
    Entry* entry = Register(tmpl);
    if (entry == nullptr) return;
    if (preload < 0) {
        LogWarning("[ObjectPool] " + name_ + ": preload " + std::to_string(preload) + " for \"" + tmpl.path +
                   "\" taken as 0");
        preload = 0;
    }
    for (int i = 0; i < preload; ++i) MakeInstance(*entry);
}

std::shared_ptr<PoolSlot> NamedPool::MakeInstance(Entry& entry) {
    GameObject& root = Root();
    auto slot = std::make_shared<PoolSlot>();
    slot->templatePath = entry.tmpl.path;
    {
        // Built and put away before anything on it wakes: it wakes at its first spawn.
        World::DeferLifecycle hold(world_);
        GameObject& object = world_.Instantiate(entry.tmpl);
        slot->templateScale = object.transform().localScale;
        object.SetActive(false);
        object.SetParent(&root, false);
        slot->object = Ref<GameObject>(object);
    }
    entry.slots.push_back(slot);
    // The new slot is Available at generation 0, so a preloaded one is found by the search in
    // SpawnFrom.
    return slot;
}

PooledHandle NamedPool::Spawn(std::string_view templatePath, Vec3 position, float rotationZ, GameObject* parent) {
    auto it = entries_.find(templatePath);
    if (it == entries_.end()) {
        auto tmpl = world_.Service<Resources>().Load<Template>(templatePath);
        if (!tmpl) {
            LogCannotMakeOnce(std::string(templatePath), "no template at that path");
            return {};
        }
        Template named = *tmpl;
        // Filed under the path that was asked for. If the template's own path differed, the next
        // spawn by this path would miss the entry and load again.
        named.path = std::string(templatePath);
        Entry* entry = Register(named);
        if (entry == nullptr) return {};
        return SpawnFrom(*entry, position, rotationZ, parent);
    }
    return SpawnFrom(it->second, position, rotationZ, parent);
}

PooledHandle NamedPool::Spawn(const Template& tmpl, Vec3 position, float rotationZ, GameObject* parent) {
    Entry* entry = Register(tmpl);
    if (entry == nullptr) return {};
    return SpawnFrom(*entry, position, rotationZ, parent);
}

PooledHandle NamedPool::SpawnFrom(Entry& entry, Vec3 position, float rotationZ, GameObject* parent) {
    // Instances destroyed by someone else (a scene change, a destroyed parent) are forgotten here.
    std::erase_if(entry.slots, [](const std::shared_ptr<PoolSlot>& s) { return !s->object; });
    // This shared copy keeps the slot alive while wake-up code and hooks run, since they may
    // change entry.slots.
    std::shared_ptr<PoolSlot> slot;
    // Creation order, so the oldest waiting instance is reused first; slots still Returning are
    // passed over.
    for (const auto& s : entry.slots) {
        if (s->state == PoolSlotState::Available) {
            slot = s;
            break;
        }
    }
    if (!slot) slot = MakeInstance(entry);
    GameObject* object = slot->object.get();
    if (object == nullptr) return {};  // the builder's object did not survive its own wake-up

    // Marked as spawned before activation, so wake-up code can already find its handle and send
    // the object back. A new slot goes to generation 1 here, 2 on its return and 3 on the next
    // spawn, so a handle holding 1 stays stale.
    slot->state = PoolSlotState::Spawned;
    const PooledHandle handle(slot, ++slot->generation);
    // Parent, scale and placement are set while the object is inactive, so its wake-up code sees
    // the final values.
    object->SetParent(parent, false);
    Transform& t = object->transform();
    t.localScale = slot->templateScale;
    t.SetPosition(position);
    t.SetRotationZ(rotationZ);
    object->SetActive(true);
    if (!handle.IsValid()) return handle;  // its wake-up already sent it back or destroyed it
    for (IPoolable* p : object->GetComponentsInChildren<IPoolable>()) p->OnSpawned();
    return handle;
}

void NamedPool::Despawn(const PooledHandle& handle) {
    auto slot = handle.LiveSlot();
    if (!slot) return;
    GameObject* object = slot->object.get();
    // The object was destroyed while out, so there is nothing to put back and the slot is dropped.
    if (object == nullptr) {
        Forget(*slot);
        return;
    }
    // Not available until it is back under the root, so a hook that spawns
    // the same template gets another instance; a second Despawn is stale.
    slot->state = PoolSlotState::Returning;
    ++slot->generation;
    for (IPoolable* p : object->GetComponentsInChildren<IPoolable>()) p->OnDespawned();
    // Read again because a hook may have destroyed the object.
    object = slot->object.get();
    if (object == nullptr) {
        Forget(*slot);
        return;
    }
    object->SetActive(false);
    object->SetParent(&Root(), false);
    slot->state = PoolSlotState::Available;
}

void NamedPool::Despawn(const PooledHandle& handle, float delaySeconds) {
    // Negated so that NaN also returns at once; queued, a NaN due time would never be reached.
    if (!(delaySeconds > 0)) {
        Despawn(handle);
        return;
    }
    if (!handle.IsValid()) return;
    // The due time is absolute: a delay of 0.5 asked for at 10.0 is due from 10.5. One use may
    // have several returns queued; the first to fire ends it and the rest find a stale generation.
    timed_.push_back({handle.slot_, handle.generation_, world_.clock().time + delaySeconds, nextTimedSeq_++});
}

void NamedPool::FireDueDespawns(double now) {
    if (timed_.empty()) return;
    // Due returns leave timed_ before any of them runs, because an OnDespawned hook may queue
    // another and so change the vector.
    std::vector<TimedReturn> due;
    for (std::size_t i = 0; i < timed_.size();) {
        // The slot itself is gone, so this return can do nothing and is dropped early.
        if (timed_[i].slot.expired()) {
            timed_.erase(timed_.begin() + static_cast<long>(i));
        } else if (now >= timed_[i].at) {
            due.push_back(timed_[i]);
            timed_.erase(timed_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Equal times keep the order they were asked in: 2.0 (seq 5), 1.5 (seq 7) and 2.0 (seq 3) run
    // as seq 7, 3, 5.
    std::sort(due.begin(), due.end(), [](const TimedReturn& a, const TimedReturn& b) {
        return a.at != b.at ? a.at < b.at : a.seq < b.seq;
    });
    for (const TimedReturn& t : due) Despawn(PooledHandle(t.slot, t.generation));
}

void NamedPool::DespawnAll() {
    // Collected first because hooks run by Despawn may add or drop slots during the loops.
    // Anything a hook spawns meanwhile stays out.
    std::vector<PooledHandle> out;
    for (auto& [path, entry] : entries_)
        for (const auto& s : entry.slots)
            if (s->state == PoolSlotState::Spawned && s->object) out.push_back(PooledHandle(s, s->generation));
    for (const PooledHandle& h : out) Despawn(h);
}

// Judged by the parent an instance has now, not the one it was spawned under.
void NamedPool::DespawnLooseInstances() {
    std::vector<PooledHandle> out;
    for (auto& [path, entry] : entries_)
        for (const auto& s : entry.slots)
            if (s->state == PoolSlotState::Spawned && s->object && s->object->parent() == nullptr)
                out.push_back(PooledHandle(s, s->generation));
    for (const PooledHandle& h : out) Despawn(h);
}

// Matches by address, as one path can have many slots. The caller must hold its own shared_ptr, or
// the erase could free the slot it passed in.
void NamedPool::Forget(const PoolSlot& slot) {
    auto it = entries_.find(slot.templatePath);
    if (it == entries_.end()) return;
    std::erase_if(it->second.slots, [&slot](const std::shared_ptr<PoolSlot>& s) { return s.get() == &slot; });
}

// Searches every slot of the pool. An object that is waiting or Returning gives an empty handle,
// so despawning it by reference from its own OnDespawned does nothing.
PooledHandle NamedPool::HandleOf(const GameObject& instance) const {
    for (const auto& [path, entry] : entries_)
        for (const auto& s : entry.slots)
            if (s->object.get() == &instance)
                return s->state == PoolSlotState::Spawned ? PooledHandle(s, s->generation) : PooledHandle{};
    return {};
}

// Unlike HandleOf, this is also true for instances that are waiting or Returning.
bool NamedPool::Owns(const GameObject& instance) const {
    for (const auto& [path, entry] : entries_)
        for (const auto& s : entry.slots)
            if (s->object.get() == &instance) return true;
    return false;
}

// Slots of destroyed objects can linger until the next spawn of that template, so the living ones
// are counted rather than taking the vector's size.
std::size_t NamedPool::InstanceCount(std::string_view path) const {
    auto it = entries_.find(path);
    if (it == entries_.end()) return 0;
    return static_cast<std::size_t>(std::count_if(it->second.slots.begin(), it->second.slots.end(),
                                                  [](const auto& s) { return static_cast<bool>(s->object); }));
}

// An instance in the middle of returning counts in InstanceCount, but neither here nor in
// SpawnedCount.
std::size_t NamedPool::AvailableCount(std::string_view path) const {
    auto it = entries_.find(path);
    if (it == entries_.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.slots.begin(), it->second.slots.end(), [](const auto& s) {
            return s->object && s->state == PoolSlotState::Available;
        }));
}

std::size_t NamedPool::SpawnedCount() const {
    std::size_t n = 0;
    for (const auto& [path, entry] : entries_)
        for (const auto& s : entry.slots)
            if (s->object && s->state == PoolSlotState::Spawned) ++n;
    return n;
}

}  // namespace engine
