/*
 * Maps between world and screen points through a view built from the camera's transform, viewport
 * and target size. Each call works these out afresh, so a changed field or a resized screen shows
 * in the next result. The static look-ups pick the camera a world treats as its main one.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Vec2 Camera::TargetSize() const {
    if (!targetTexture.empty()) return {static_cast<float>(targetWidth), static_cast<float>(targetHeight)};
    return world().Service<RenderSystem>().ScreenSize();
}

Rect Camera::PixelRect() const {
    const Vec2 size = TargetSize();
    // Both edges are clamped, not the width, so an overhanging viewport loses only its outside
    // part: x -0.25 with width 1 gives edges 0 and 0.75.
    const float x0 = Mathf::Clamp01(viewport.x), x1 = Mathf::Clamp01(viewport.x + viewport.width);
    const float y0 = Mathf::Clamp01(viewport.y), y1 = Mathf::Clamp01(viewport.y + viewport.height);
    // Normalised y runs up from the bottom; pixels run down from the top.
    return {x0 * size.x, (1 - y1) * size.y, (x1 - x0) * size.x, (y1 - y0) * size.y};
}

CameraView Camera::View() const {
    CameraView v;
    const Vec3 p = transform().position();
    v.center = {p.x, p.y};
    // Zero and negative sizes become 0.0001, so the view's size stays above zero.
    v.orthographicSize = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    v.viewport = PixelRect();
    return v;
}

float Camera::aspect() const {
    const Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const CameraView v = View();
    const Vec2 s = v.WorldToScreen({world.x, world.y});
    return {s.x, s.y, world.z - transform().position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const CameraView v = View();
    const Vec2 w = v.ScreenToWorld({screen.x, screen.y});
    return {w.x, w.y, transform().position().z + screen.z};
}

// Disabled cameras are skipped in both passes, so a tagged but disabled one gives way to any
// enabled camera.
Camera* Camera::main(World& world) {
    for (GameObject* o : world.FindGameObjectsWithTag("MainCamera"))
        if (Camera* c = o->GetComponent<Camera>(); c != nullptr && c->enabled()) return c;
    for (Camera* c : world.FindObjectsOfType<Camera>())
        if (c->enabled()) return c;
    return nullptr;
}

Camera* Camera::main() {
    World* w = World::CurrentOrNull();
    return w != nullptr ? main(*w) : nullptr;
}

}  // namespace engine
