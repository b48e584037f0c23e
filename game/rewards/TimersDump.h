#pragma once
// The "timers" section of the state dump: the game clock, the energy and
// every schedule of the installed profile, so a headless run shows where each
// timer stands.
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace game {

[[nodiscard]] nlohmann::ordered_json DumpTimers();
void RegisterTimersDump(engine::World& world);

}  // namespace game
