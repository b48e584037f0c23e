#pragma once
// Every folder's components as layout files name them (by class name), each
// folder registering its own from the bottom layer up, with the
// fields a layout may set; and the stand-ins of the popups whose screens are
// not built yet. Call once per World before the first screen is loaded.
namespace engine {
class World;
}

namespace game {

void RegisterGameLayoutTypes(engine::World& world);

}  // namespace game
