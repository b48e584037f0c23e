#pragma once
// The arena templates "Map/" + name, one for every arena file under the
// asset folder "Map/". An arena object is tagged "MAP" and carries the
// arena's MapInfo; its child "Background" holds one child per layer.
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

struct ArenaData;

inline constexpr const char* kArenaFolder = "Map/";
// Sorting orders of the background: layer i of the arena draws at kBackgroundOrder + i.
inline constexpr int kBackgroundOrder = -100;

// Registers one template per arena file found when the game starts.
void RegisterArenaTemplates(engine::World& world);
// Builds an arena object from its data (what the templates do).
engine::GameObject& BuildArena(engine::World& world, const ArenaData& data, const std::string& name);

}  // namespace game
