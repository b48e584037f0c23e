/*
 * Gives the fighter states shared steps for trails, spawning, speed and camera shake, and keeps no
 * data between calls. A fighter without a ghost effect or effect pool, or a scene without the
 * camera handle, turns the matching call into a no-op.
 */
#include "game/fighters/StateHelpers.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/battle/CameraFxHandle.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterEffectSpam.h"
#include "game/fighters/GhostEffect.h"
#include "game/fighters/SkillLaunchable.h"
#include "game/fighters/StateData.h"

namespace game::StateHelpers {

float FrameTime() { return engine::World::Current().deltaTime(); }

void TrailOn(BaseCharacter& fighter) {
    if (fighter.ghostEffect != nullptr) fighter.ghostEffect->RunGhostFx(fighter.currentPowerData().ghostColor);
}

void TrailOff(BaseCharacter& fighter) {
    if (fighter.ghostEffect != nullptr) fighter.ghostEffect->StopGhostFx();
}

// World right gives 0 and straight up gives 90; directions below the horizontal come out negative.
float DegreesOf(engine::Vec2 direction) { return std::atan2(direction.y, direction.x) * engine::kRad2Deg; }

engine::PooledHandle SpawnAligned(BaseCharacter& fighter, const Projectile& item, engine::Vec2 direction) {
    if (item.prefab.empty() || fighter.effectSpam == nullptr) return {};
    const engine::Vec3 at = fighter.CalculatorSpawnPosition(item.offset);
    return fighter.effectSpam->SpawnPrefab(item.prefab, at, DegreesOf(direction));
}

engine::PooledHandle LaunchProjectile(BaseCharacter& fighter, const Projectile& item, engine::Vec2 direction) {
    engine::PooledHandle handle = SpawnAligned(fighter, item, direction);
    // An empty handle has no object, so nothing is launched. Launch's result is ignored, and an
    // effect without skill components still returns its handle.
    if (engine::GameObject* object = handle.object()) SkillLaunchable::Launch(*object, fighter);
    return handle;
}

void RegisterPrefab(BaseCharacter& fighter, const std::string& path, int preload, int limit) {
    if (!path.empty() && fighter.effectSpam != nullptr) fighter.effectSpam->AddNewPrefab(path, preload, limit);
}

// The loss follows the current speed: speed 10, rate 2 and dt 0.1 lose 2 and leave 8.
float Decay(float speed, float rate, float dt) {
    if (speed <= 0) return 0;
    return speed - rate * speed * dt;
}

engine::Vec2 AwayFromOpponent(const BaseCharacter& fighter) {
    const BaseCharacter* op = fighter.opponent();
    if (op == nullptr) return {};
    // With the fighter at x 2 and the opponent level with it at x 5, this gives (-1, 0).
    return -engine::Vec2(op->transform().position() - fighter.transform().position()).Normalized();
}

void ShakeCamera() {
    if (CameraFxHandle::Exists()) CameraFxHandle::I().ShakeShort();
}

void ShakeCameraNormal() {
    if (CameraFxHandle::Exists()) CameraFxHandle::I().ShakeNormal();
}

}  // namespace game::StateHelpers
