/*
 * Restarts the first particle emitter found, if there is one, and books the timed return with the
 * object pool.
 */
#include "game/fighters/PooledEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/pool/ObjectPool.h"

namespace game {

void PooledEffect::OnSpawned() {
    if (auto* particles = GetComponentInChildren<engine::ParticleEmitter>()) particles->Play();
    if (lifetime > 0) world().Service<engine::ObjectPool>().Despawn(gameObject(), lifetime);
}

}  // namespace game
