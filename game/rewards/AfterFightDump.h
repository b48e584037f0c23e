#pragma once
// The after-fight offers' section of the state dump ("afterfight"): the free
// spins taken today and, in a battle, what each offer shows.
namespace engine {
class World;
}

namespace game {

void RegisterAfterFightDump(engine::World& world);

}  // namespace game
