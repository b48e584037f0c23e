#pragma once
// The World's named object pools (a service). The battle's effects come from
// the pool named "InGameEffect":
//   auto& pool = world.Service<ObjectPool>().Pool("InGameEffect");
//   pool.RegisterTemplate(*tmpl, 3);
//   PooledHandle fx = pool.Spawn("Effects/HitSpark", point, 0);
//   pool.Despawn(fx, 0.5f);
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/pool/NamedPool.h"

namespace engine {

class GameObject;
class World;

class ObjectPool {
public:
    explicit ObjectPool(World& world);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The pool of that name, made on first use.
    [[nodiscard]] NamedPool& Pool(std::string_view name);
    [[nodiscard]] NamedPool* FindPool(std::string_view name) const;
    // The pool an instance belongs to, if any.
    [[nodiscard]] NamedPool* PoolOf(const GameObject& instance) const;
    // For a pooled object that sends itself back: finds its pool and current use.
    // An object that is not out of any pool is left alone.
    void Despawn(const GameObject& instance, float delaySeconds = 0);

private:
    World& world_;
    std::map<std::string, std::unique_ptr<NamedPool>, std::less<>> pools_;
    SubscriptionToken frameHook_ = 0;
    SubscriptionToken sceneLoaded_ = 0;
};

}  // namespace engine
