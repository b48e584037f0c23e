/*
 * Turns a pointer press into a call of one scene object's handler. The constructor hooks the input
 * phase, and a press the UI has not claimed goes through ClickAt to HitTest, which takes the point
 * into world space and tests it against the boxes from BoundsOf. The greatest sort key wins, so
 * picking follows the renderer's own sprite order.
 */
#include "engine/render/ObjectClickSystem.h"

#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/render/ObjectClickable.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

ObjectClickSystem::ObjectClickSystem(World& world) : world_(world) {
    hook_ = world_.AddFrameHook(FramePhase::Input, [this] { OnInput(); }, kInputOrder);
}

// The hook captures this, so it has to go before the object does.
ObjectClickSystem::~ObjectClickSystem() { world_.RemoveFrameHook(hook_); }

std::optional<Rect> ObjectClickSystem::BoundsOf(GameObject& object) const {
    if (provider_) {
        if (auto bounds = provider_(object)) return bounds;
    }
    if (auto* sprite = object.GetComponent<SpriteRenderer>()) return sprite->WorldBounds();
    return std::nullopt;
}

ObjectClickable* ObjectClickSystem::HitTest(Vec2 screen) const {
    Camera* cam = Camera::main(world_);
    if (cam == nullptr) return nullptr;
    if (!cam->PixelRect().Contains(screen)) return nullptr;
    const Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    const Vec2 point{w.x, w.y};
    RenderSystem& render = world_.Service<RenderSystem>();
    ObjectClickable* best = nullptr;
    // Objects without a sprite sit below every sprite, then by creation.
    std::tuple<int, int, int, std::uint64_t> bestKey{};
    for (ObjectClickable* c : world_.FindObjectsOfType<ObjectClickable>()) {
        if (!c->enabled() || !c->onClick) continue;
        GameObject& o = c->gameObject();
        if (!cam->SeesLayer(o.layer())) continue;
        const auto bounds = BoundsOf(o);
        if (!bounds) continue;
        const Rect& b = *bounds;
        // Edges count as inside, so a point on the border of two touching boxes hits both and the
        // key decides.
        if (point.x < b.x || point.x > b.xMax() || point.y < b.y || point.y > b.yMax()) continue;
        std::tuple<int, int, int, std::uint64_t> key{0, 0, 0, c->CreationIndex()};
        // A disabled sprite ranks as no sprite here, though BoundsOf still takes its box.
        if (auto* sprite = o.GetComponent<SpriteRenderer>(); sprite != nullptr && sprite->enabled()) {
            const auto [rank, order, created] = render.SortKey(*sprite);
            key = {1, rank, order, created};
        }
        // The null test lets the first hit in even when its key equals the zero starting key, as
        // with no sprite and creation index 0.
        if (best == nullptr || key > bestKey) {
            best = c;
            bestKey = key;
        }
    }
    return best;
}

bool ObjectClickSystem::ClickAt(Vec2 screen) {
    ObjectClickable* hit = HitTest(screen);
    if (hit == nullptr) return false;
    const auto call = hit->onClick;  // the handler may destroy its own component
    call();
    return true;
}

void ObjectClickSystem::OnInput() {
    const PointerInput* pointer = world_.FindService<PointerInput>();
    if (pointer == nullptr || !pointer->pressed || pointer->overUi) return;
    ClickAt(pointer->position);
}

}  // namespace engine
