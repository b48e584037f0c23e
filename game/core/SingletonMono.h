#pragma once
// Base of the scene managers: SingletonMono<T>::I() returns the cached
// instance when it is alive, else the first active T in the loaded scenes,
// else a new object named "[@" + T's name + "]" carrying a new T. The cache
// belongs to the current World, so a new World starts with none.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {

// "game::DataManager" -> "DataManager".
std::string ShortTypeName(const char* mangledName);

template <class T>
class SingletonMono : public engine::Component {
public:
    static T& I() {
        engine::World& world = engine::World::Current();
        auto& cache = world.Service<Cache>();
        if (T* cached = cache.instance.get()) return *cached;
        T* found = world.FindObjectOfType<T>();
        if (found == nullptr) {
            auto& object = world.CreateObject("[@" + ShortTypeName(typeid(T).name()) + "]");
            found = &object.template AddComponent<T>();
        }
        cache.instance = engine::Ref<T>(found);
        return *found;
    }
    // True when an instance is alive (without making one).
    static bool Exists() {
        engine::World* world = engine::World::CurrentOrNull();
        if (world == nullptr) return false;
        auto* cache = world->FindService<Cache>();
        return (cache != nullptr && cache->instance) || world->FindObjectOfType<T>() != nullptr;
    }

private:
    struct Cache {
        engine::Ref<T> instance;
    };
};

}  // namespace game
