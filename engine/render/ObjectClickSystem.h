#pragma once
// Clicks on scene objects: in the input phase (order 20, after the UI event
// system has marked the pointer as over the UI or not), a press not over the
// UI goes to the top-most ObjectClickable under the pointer, seen through the
// main camera. A World service: world.Service<ObjectClickSystem>().
#include <functional>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class ObjectClickable;
class World;

class ObjectClickSystem {
public:
    static constexpr int kInputOrder = 20;
    // The world-space box (minimum corner, y up) an object can be clicked in; none: not clickable this way.
    using BoundsProvider = std::function<std::optional<Rect>(GameObject&)>;

    explicit ObjectClickSystem(World& world);
    ~ObjectClickSystem();
    ObjectClickSystem(const ObjectClickSystem&) = delete;
    ObjectClickSystem& operator=(const ObjectClickSystem&) = delete;

    // Asked first; when it gives none, the object's SpriteRenderer bounds are used.
    void SetBoundsProvider(BoundsProvider provider) { provider_ = std::move(provider); }
    [[nodiscard]] std::optional<Rect> BoundsOf(GameObject& object) const;
    // The top-most enabled clickable under a screen point (main camera), or null.
    [[nodiscard]] ObjectClickable* HitTest(Vec2 screen) const;
    // Calls the hit one's onClick; false when nothing was hit.
    bool ClickAt(Vec2 screen);

private:
    void OnInput();

    World& world_;
    SubscriptionToken hook_ = 0;
    BoundsProvider provider_;
};

}  // namespace engine
