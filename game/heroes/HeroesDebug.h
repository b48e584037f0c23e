#pragma once
// The heroes' part of the state dump and of the developer panel: every
// hero's stored progress, the fighting hero and the soul stones; the forms
// dialog, the rank-up dialog and the unlock celebration, reachable from the
// panel until the hero screen leads to them.
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace game {

// The "heroes" section: the fighting hero, the stones by tier, each hero's
// unlock, level, rank-ups, rank and fragments, the hero screen when it is on
// screen (the card it stands on, whether an effect blocks it, whether its
// guided overlay runs) and the celebration on screen.
[[nodiscard]] nlohmann::ordered_json DumpHeroes();
void RegisterHeroesDump(engine::World& world);
// Heroes / OpenForms, OpenRankup, GiveRankupCost, ShowUnlock: for the fighting hero.
void AddHeroDeveloperOptions(engine::World& world);

}  // namespace game
