/*
 * Holds a World's pools by name and drives them from two callbacks: a frame hook that fires due
 * timed returns, and a scene-loaded subscription that takes back parentless instances. Pools are
 * made on first request and kept until this service is destroyed, so references to them stay good
 * that long.
 */
#include "engine/pool/ObjectPool.h"

#include <climits>

#include "engine/core/World.h"

namespace engine {

ObjectPool::ObjectPool(World& world) : world_(world) {
    // Timed returns fire with the frame's other timed calls, just after them
    // and before animations advance.
    frameHook_ = world_.AddFrameHook(
        FramePhase::Animate,
        [this] {
            // The same clock NamedPool stamps due times with. A hook may create a pool during the
            // loop, as inserting into a std::map leaves its iterators valid.
            const double now = world_.clock().time;
            for (auto& [name, pool] : pools_) pool->FireDueDespawns(now);
        },
        INT_MIN);
    sceneLoaded_ = world_.scenes().sceneLoaded.Subscribe([this](const SceneInfo&, LoadSceneMode) {
        for (auto& [name, pool] : pools_) pool->DespawnLooseInstances();
    });
}

ObjectPool::~ObjectPool() {
    // Both callbacks capture this, so they must be gone before the pools are.
    world_.RemoveFrameHook(frameHook_);
    world_.scenes().sceneLoaded.Unsubscribe(sceneLoaded_);
}

NamedPool& ObjectPool::Pool(std::string_view name) {
    if (auto it = pools_.find(name); it != pools_.end()) return *it->second;
    auto pool = std::make_unique<NamedPool>(world_, std::string(name));
    NamedPool& ref = *pool;
    pools_.emplace(std::string(name), std::move(pool));
    return ref;
}

NamedPool* ObjectPool::FindPool(std::string_view name) const {
    auto it = pools_.find(name);
    return it == pools_.end() ? nullptr : it->second.get();
}

NamedPool* ObjectPool::PoolOf(const GameObject& instance) const {
    for (const auto& [name, pool] : pools_)
        if (pool->Owns(instance)) return pool.get();
    return nullptr;
}

void ObjectPool::Despawn(const GameObject& instance, float delaySeconds) {
    if (NamedPool* pool = PoolOf(instance)) pool->Despawn(pool->HandleOf(instance), delaySeconds);
}

}  // namespace engine
