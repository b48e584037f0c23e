#pragma once
// The physics layers of the fighters. Each side's attack box and skills cast
// against the other side's body layer only, so a fighter never hits itself.
#include "engine/physics2d/LayerMask.h"

namespace game::FighterLayers {

inline constexpr int kPlayerBody = 8;
inline constexpr int kNpcBody = 9;
inline constexpr int kPlayerAttack = 10;
inline constexpr int kNpcAttack = 11;
// Both sides' projectiles: a blast looks for enemy blasts on its own layer.
inline constexpr int kSkill = 12;

[[nodiscard]] inline engine::LayerMask PlayerBodyMask() { return engine::LayerMask::Layer(kPlayerBody); }
[[nodiscard]] inline engine::LayerMask NpcBodyMask() { return engine::LayerMask::Layer(kNpcBody); }

}  // namespace game::FighterLayers
