#pragma once
// The pointer (mouse or one touch) as the frame sees it: filled in the input
// phase by the platform events or by a script; read by the UI event system and
// by clicks on scene objects. A World service: world.Service<PointerInput>().
//
// Input-phase hooks run in this order: feeders (order 0: platform events or a
// script), the UI event system (order 10), clicks on scene objects (order 20).
#include "engine/core/Math.h"

namespace engine {

struct PointerInput {
    Vec2 position{};       // screen pixels, origin top left
    bool held = false;     // the button or finger is down now
    bool pressed = false;  // went down this frame
    bool released = false; // went up this frame
    // Set by the UI event system each frame: the pointer is over a UI element
    // that blocks it, so clicks on scene objects are ignored.
    bool overUi = false;

    // Called by whoever feeds the pointer, once per frame before the UI reads it.
    void BeginFrame() { pressed = released = false; }
    void Press(Vec2 at) {
        position = at;
        if (!held) pressed = true;
        held = true;
    }
    void Release(Vec2 at) {
        position = at;
        if (held) released = true;
        held = false;
    }
    void Move(Vec2 to) { position = to; }
};

}  // namespace engine
