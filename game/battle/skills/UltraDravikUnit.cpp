#include "game/battle/skills/UltraDravikUnit.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/battle/InGameManager.h"
#include "game/fighters/MapInfo.h"

namespace game {

engine::Vec2 UltraDravikUnit::Heading() const { return -transform().up(); }

float UltraDravikUnit::Ground() const {
    if (InGameManager::Exists()) {
        if (const MapInfo* map = InGameManager::I().currentMap.get()) return map->ground;
    }
    // Outside a battle the arena on the scene is the one it falls into; with
    // none at all, the world's floor.
    if (const MapInfo* map = MapInfo::Find(world())) return map->ground;
    return 0;
}

bool UltraDravikUnit::Finished() {
    if (transform().position().y > Ground()) return false;
    ShowImpact(hitData, transform().position());
    return true;
}

}  // namespace game
