/*
 * Finds the arena by its tag, giving null when there is no World, no tagged object or no MapInfo
 * on it.
 */
#include "game/fighters/MapInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

MapInfo* MapInfo::Find() {
    engine::World* world = engine::World::CurrentOrNull();
    return world != nullptr ? Find(*world) : nullptr;
}

MapInfo* MapInfo::Find(engine::World& world) {
    engine::GameObject* object = world.FindWithTag(kTag);
    return object != nullptr ? object->GetComponent<MapInfo>() : nullptr;
}

}  // namespace game
