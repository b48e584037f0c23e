#pragma once
// Small pieces of per-frame work that many states of both sides share.
#include <string>

#include "engine/core/Math.h"
#include "engine/pool/PooledHandle.h"

namespace game {

class BaseCharacter;
struct Projectile;

namespace StateHelpers {

// The scaled time of this frame.
[[nodiscard]] float FrameTime();
// The after-image trail on (in the fighter's trail colour) and off.
void TrailOn(BaseCharacter& fighter);
void TrailOff(BaseCharacter& fighter);
// Degrees that turn world right onto `direction`.
[[nodiscard]] float DegreesOf(engine::Vec2 direction);
// A pooled effect at an offset in the body frame, its right axis along `direction`.
engine::PooledHandle SpawnAligned(BaseCharacter& fighter, const Projectile& item, engine::Vec2 direction);
// The same, then its skill components are started for the fighter.
engine::PooledHandle LaunchProjectile(BaseCharacter& fighter, const Projectile& item, engine::Vec2 direction);
// Registers a template with the fighter's effect pool (nothing for an empty path).
void RegisterPrefab(BaseCharacter& fighter, const std::string& path, int preload, int limit);
// A speed that decays by `rate` of itself per second and stops at 0.
[[nodiscard]] float Decay(float speed, float rate, float dt);
// The unit vector from the fighter away from its opponent (zero without one).
[[nodiscard]] engine::Vec2 AwayFromOpponent(const BaseCharacter& fighter);
// Short shake of the battle camera when there is one.
void ShakeCamera();
// Normal shake of the battle camera when there is one.
void ShakeCameraNormal();

}  // namespace StateHelpers

}  // namespace game
