/*
 * Keeps one lasting object per name through a cache held by the World; Awake either registers the
 * object or settles the clash with the one already there.
 */
#include "game/core/GlobalData.h"

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {
namespace {
struct KeptObjects {
    std::map<std::string, engine::Ref<engine::GameObject>> cache;
};
}  // namespace

void GlobalData::Awake() {
    engine::World& w = world();
    engine::GameObject& self = gameObject();
    w.DontDestroyOnLoad(self);
    auto& cache = w.Service<KeptObjects>().cache;
    auto it = cache.find(self.name());
    // An entry whose Ref no longer holds an object counts as a free name.
    if (it == cache.end() || !it->second) {
        cache[self.name()] = engine::Ref<engine::GameObject>(self);
        return;
    }
    if (self.name() == kEventSystemName) {
        w.DestroyImmediate(self);  // the oldest event system wins
        return;
    }
    engine::GameObject* older = it->second.get();
    // The cache names the newcomer before the older object goes. The pointer test below keeps an
    // object that is already cached from destroying itself.
    it->second = engine::Ref<engine::GameObject>(self);
    if (older != &self) w.DestroyImmediate(*older);
}

}  // namespace game
