#pragma once
// The battle scene (scene 3): the camera, the HUD, the controls and the match
// manager, which builds the arena and the fighters from the game state when
// the scene starts. Also the developer's quick way into a story fight, the
// "battle" section of the state dump and the per-frame trace lines.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace game {

void BuildBattleScene(engine::World& world);

// A story fight with the current hero and the current campaign selection:
// the opponent of the selected chapter's level, then the battle scene.
void StartQuickFight(engine::World& world);

// The "battle" section: null outside a battle.
[[nodiscard]] nlohmann::ordered_json DumpBattle();
// One trace line for this frame while a battle runs ("" otherwise):
// frame, then per fighter (player first) state name, health, KI, x, y.
[[nodiscard]] std::string BattleTraceLine(engine::World& world);
// The name of a fighter's current state, as the dump and the trace show it.
[[nodiscard]] std::string StateName(const class BaseCharacter& fighter);

}  // namespace game
