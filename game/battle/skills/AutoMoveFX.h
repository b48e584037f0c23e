#pragma once
// An effect that drifts in world space by `moveDirection` x `speed` per second.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class AutoMoveFX : public engine::Component {
public:
    engine::Vec3 moveDirection{};
    float speed = 0;

protected:
    void Update() override;
};

}  // namespace game
