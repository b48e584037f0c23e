#pragma once
// What the engine keeps for a screen's looks and text, released when the
// screen is hidden or destroyed, so memory does not grow with every screen
// visited: the textures it lists, the text images of its labels, and the
// loaded data that nothing uses any more.
#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

struct ScreenResources {
    // Releases each listed texture (a render texture, named with or without
    // its "rt:" prefix) and the cached images of every label under `screen`.
    static void ReleaseTextures(engine::World& world, const engine::GameObject& screen,
                                const std::vector<std::string>& textures);
    // Asks the resource system to release every resource that nothing uses any more.
    static void UnloadUnusedAssets(engine::World& world);
};

}  // namespace game
