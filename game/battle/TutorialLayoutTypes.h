#pragma once
// The tutorials' components as layout files name them: the guided overlay of
// the menu screens and the how-to-play pages.
namespace engine {
class World;
}

namespace game {

void RegisterTutorialLayoutTypes(engine::World& world);

}  // namespace game
