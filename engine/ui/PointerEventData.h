#pragma once
// What a pointer handler is told about the pointer. Positions are screen
// pixels (origin top left, y down); convert with RectTransform::ScreenToLocal.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vec2 position{};       // where the pointer is now
    Vec2 pressPosition{};  // where it went down
    Vec2 delta{};          // moved since the last event of this press
    bool dragging = false;
    GameObject* pressed = nullptr;  // the object that took the press, if any
    GameObject* hit = nullptr;      // the top-most raycast target under the pointer, if any
};

}  // namespace engine
