#pragma once
// The shop's component types for layout files: the reward-grant dialog and
// the conversion dialog.
namespace engine {
class World;
}

namespace game {

void RegisterShopLayoutTypes(engine::World& world);

}  // namespace game
