#pragma once
// The battle HUD's and controls' component types for layout files.
namespace engine {
class World;
}

namespace game {

inline constexpr const char* kBattleHudLayout = "ui/Battle/BattleHUD";

void RegisterBattleLayoutTypes(engine::World& world);

}  // namespace game
