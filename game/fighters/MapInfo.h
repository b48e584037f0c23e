#pragma once
// An arena's bounds and spawn points, on the arena object tagged "MAP". The
// camera, the fighters' movement and the AI read it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}  // namespace engine

namespace game {

class MapInfo : public engine::Component {
public:
    static constexpr const char* kTag = "MAP";

    float left = -300;
    float right = 300;
    float sky = 300;
    float ground = 0;
    engine::Vec3 p2SpawmPoint{};
    engine::Vec3 p1SpawmPoint{};

    // The arena of the current World's active "MAP" object; null when there is none.
    [[nodiscard]] static MapInfo* Find();
    // The same in a given World.
    [[nodiscard]] static MapInfo* Find(engine::World& world);
};

}  // namespace game
