#pragma once
// The rewards' component types for layout files: the reward card popup and
// its cards, and the energy popup.
namespace engine {
class World;
}

namespace game {

void RegisterRewardsLayoutTypes(engine::World& world);

}  // namespace game
