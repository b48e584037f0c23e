#pragma once
// A pooled effect that sends itself back `lifeTime` seconds after each time
// it is handed out (1 s unless the template says otherwise).
#include "game/fighters/PooledEffect.h"

namespace game {

class AutoDestroyFX final : public PooledEffect {
public:
    AutoDestroyFX() : PooledEffect(1.0f) {}
    explicit AutoDestroyFX(float seconds) : PooledEffect(seconds) {}
};

}  // namespace game
