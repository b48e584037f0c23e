#pragma once
// Put on every pooled effect template: each time the pool hands the effect
// out it replays its particles and, with a lifetime, sends itself back after
// that many seconds of scaled time. The return goes by the pool's handle of
// this use, so a late timer never takes back a later use of the object.
#include "engine/core/Component.h"
#include "engine/pool/IPoolable.h"

namespace game {

class PooledEffect : public engine::Component, public engine::IPoolable {
public:
    PooledEffect() = default;
    explicit PooledEffect(float lifetimeSeconds) : lifetime(lifetimeSeconds) {}

    float lifetime = 0;  // seconds; 0 or less: until its owner returns it

    void OnSpawned() override;
};

}  // namespace game
