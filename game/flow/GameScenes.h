#pragma once
// The game's scenes and what a run of the game registers before its first frame.
namespace engine {
class World;
}

namespace game {

// Registers the five scenes (boot, empty, main, battle, tutorial), the
// developer options and the game's sections of the state dump. The caller
// then loads the boot scene.
void RegisterGame(engine::World& world);

}  // namespace game
