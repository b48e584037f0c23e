/*
 * Places a background layer from the battle camera's x, preferring the camera effects handle's
 * transform and falling back to the main camera.
 */
#include "game/battle/FollowCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/battle/CameraFxHandle.h"

namespace game {

void FollowCamera::LateUpdate() {
    const engine::Transform* camera = nullptr;
    if (CameraFxHandle::Exists() && CameraFxHandle::I().trans != nullptr) {
        camera = CameraFxHandle::I().trans;
    } else if (const engine::Camera* main = engine::Camera::main(world())) {
        camera = &main->transform();
    }
    if (camera == nullptr) return;
    engine::Vec3 p = transform().position();
    // Computed from the absolute position, so no error builds up: camera x 8 with ratio 0.5 gives
    // 4.
    p.x = camera->position().x * ratio;
    transform().SetPosition(p);
}

}  // namespace game
