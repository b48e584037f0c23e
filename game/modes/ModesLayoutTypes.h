#pragma once
// The game modes' component types for layout files (the main menu, the story
// campaign's screens, the tournament, the fight's result popups), and what
// the result popups do when the view manager shows them.
namespace engine {
class World;
}

namespace game {

void RegisterModesLayoutTypes(engine::World& world);

}  // namespace game
