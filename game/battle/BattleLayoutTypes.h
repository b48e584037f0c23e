#pragma once
// The battle HUD's and controls' component types for layout files, and the
// battle's side of the fighters' seam to the match.
namespace engine {
class World;
}

namespace game {

inline constexpr const char* kBattleHudLayout = "ui/Battle/BattleHUD";

void RegisterBattleLayoutTypes(engine::World& world);
// The battle's screens around the fight: the pause view, the revive offer,
// the battle curtain and the tutorial's views and overlays.
void RegisterBattleScreens(engine::World& world);

}  // namespace game
