#pragma once
// The pointer (mouse or one touch) as the frame sees it: filled in the input
// phase by the platform events or by a script; read by the UI event system and
// by clicks on scene objects.
#include "engine/core/Math.h"

namespace engine {

struct PointerInput {
    Vec2 position{};       // screen pixels, origin top left
    bool held = false;     // the button or finger is down now
    bool pressed = false;  // went down this frame
    bool released = false; // went up this frame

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
