#include "game/battle/CameraFxHandle.h"

#include "engine/core/World.h"

namespace game {

void CameraFxHandle::SetFightSpace(engine::Vec2 centre, float halfHeight, float aspect) {
    top = centre.y + halfHeight;
    bottom = centre.y - halfHeight;
    right = centre.x + halfHeight * aspect;
    left = centre.x - halfHeight * aspect;
}

void CameraFxHandle::ShakeShort() {
    shakeDuration = 0.15f;
    shakeAmount = kMaxShakeAmount * 0.5f;
    ++shortShakes;
}

void CameraFxHandle::Update() {
    if (shakeDuration > 0) shakeDuration -= world().deltaTime();
}

}  // namespace game
