#pragma once
// The heroes' component types for layout files: the talent dialog and its
// wheel's nodes.
namespace engine {
class World;
}

namespace game {

void RegisterHeroesLayoutTypes(engine::World& world);

}  // namespace game
