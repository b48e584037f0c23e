#pragma once
// One named pool of reusable objects, keyed by template path. Instances wait
// inactive under the pool's root object (kept across scene loads) and are
// handed out by Spawn and taken back by Despawn instead of being made and
// destroyed. Reached through the World's ObjectPool service.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/pool/PooledHandle.h"

namespace engine {

class GameObject;
class World;

class NamedPool {
public:
    NamedPool(World& world, std::string name);
    ~NamedPool();
    NamedPool(const NamedPool&) = delete;
    NamedPool& operator=(const NamedPool&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }

    // Makes `preload` inactive instances at once. A path already registered
    // does nothing (not even more preloading); a template without a builder is
    // logged once and not registered.
    void RegisterTemplate(const Template& tmpl, int preload = 0);
    [[nodiscard]] bool IsRegistered(std::string_view path) const { return entries_.count(path) != 0; }

    // Hands out an available instance of the template (or makes one), placed at
    // `position` turned `rotationZ` degrees under `parent` (none: a root
    // object), with the template's own scale, activated, then IPoolable::OnSpawned.
    // An unregistered template is registered first (found by path through
    // Resources); one that cannot be made is logged once and gives an empty handle.
    PooledHandle Spawn(std::string_view templatePath, Vec3 position = {}, float rotationZ = 0,
                       GameObject* parent = nullptr);
    PooledHandle Spawn(const Template& tmpl, Vec3 position = {}, float rotationZ = 0, GameObject* parent = nullptr);

    // IPoolable::OnDespawned, then deactivated and put back under the pool
    // root. A stale or empty handle does nothing.
    void Despawn(const PooledHandle& handle);
    // The same after `delaySeconds` of scaled time (at once for 0 or less).
    // Nothing happens then if that use has already ended.
    void Despawn(const PooledHandle& handle, float delaySeconds);
    // By the object itself, for code that keeps instances rather than handles.
    // An object that is not out of this pool is left alone.
    void Despawn(const GameObject& instance, float delaySeconds = 0) {
        Despawn(HandleOf(instance), delaySeconds);
    }
    // Every instance currently out, in the order they were made.
    void DespawnAll();
    // Instances spawned as root objects go back when a scene is loaded, as a
    // scene's own objects would have gone.
    void DespawnLooseInstances();

    // The handle of the current use of an instance that is out (empty otherwise).
    [[nodiscard]] PooledHandle HandleOf(const GameObject& instance) const;
    [[nodiscard]] bool Owns(const GameObject& instance) const;

    // Living instances of a template: all of them, and those waiting in the pool.
    [[nodiscard]] std::size_t InstanceCount(std::string_view path) const;
    [[nodiscard]] std::size_t AvailableCount(std::string_view path) const;
    [[nodiscard]] std::size_t SpawnedCount() const;

    // The pool's root object, made (and kept across scene loads) on first need.
    [[nodiscard]] GameObject& Root();

    // Runs the timed returns that are due; called once a frame by ObjectPool.
    void FireDueDespawns(double now);

private:
    struct Entry {
        Template tmpl;
        std::vector<std::shared_ptr<detail::PoolSlot>> slots;  // creation order
    };
    struct TimedReturn {
        std::weak_ptr<detail::PoolSlot> slot;
        std::uint32_t generation;
        double at;
        std::uint64_t seq;
    };
    Entry* Register(const Template& tmpl);
    std::shared_ptr<detail::PoolSlot> MakeInstance(Entry& entry);
    PooledHandle SpawnFrom(Entry& entry, Vec3 position, float rotationZ, GameObject* parent);
    void Forget(const detail::PoolSlot& slot);
    void LogCannotMakeOnce(const std::string& path, std::string_view why);

    World& world_;
    std::string name_;
    Ref<GameObject> root_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<TimedReturn> timed_;
    std::uint64_t nextTimedSeq_ = 0;
    std::set<std::string, std::less<>> reportedUnmakeable_;
};

}  // namespace engine
