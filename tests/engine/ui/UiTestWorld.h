#pragma once
// A World with a 1280x720 screen and helpers to build interface trees and to
// drive the pointer one frame at a time.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

struct UiTestWorld {
    engine::World world;
    engine::UiSystem& ui = world.Service<engine::UiSystem>();
    engine::PointerInput& pointer = world.Service<engine::PointerInput>();

    engine::GameObject& MakeCanvas(const std::string& name, int order = 0) {
        auto& o = world.CreateObject(name);
        o.AddComponent<engine::Canvas>().sortingOrder = order;
        return o;
    }
    // A rect with centre anchors and pivot at `pos` (canvas units, y up) of `size`.
    engine::GameObject& MakeRect(engine::GameObject& parent, const std::string& name, engine::Vec2 pos,
                                 engine::Vec2 size) {
        auto& o = world.CreateObject(name, &parent);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(pos);
        return o;
    }
    engine::Image& MakeImage(engine::GameObject& parent, const std::string& name, engine::Vec2 pos,
                             engine::Vec2 size) {
        auto& o = MakeRect(parent, name, pos, size);
        auto& img = o.AddComponent<engine::Image>();
        img.look = name;
        return img;
    }
    // Canvas units (centre origin, y up) to screen pixels, for a 1280x720 canvas at scale 1.
    static engine::Vec2 Screen(engine::Vec2 canvas) { return {640 + canvas.x, 360 - canvas.y}; }

    void Frame(const std::function<void(engine::PointerInput&)>& feed = {}) {
        pointer.BeginFrame();
        if (feed) feed(pointer);
        world.Step();
    }
    void Click(engine::Vec2 screen) {
        Frame([&](engine::PointerInput& p) { p.Press(screen); });
        Frame([&](engine::PointerInput& p) { p.Release(screen); });
    }
};

}  // namespace uitest
