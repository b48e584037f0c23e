#pragma once
// Implemented by a component that takes mouse-wheel scrolling over its object.
#include "engine/core/Math.h"

namespace engine {

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    // Called by UiSystem::Scroll with the wheel's delta (positive y: away from the user).
    virtual void OnScroll(Vec2 delta) = 0;
};

}  // namespace engine
