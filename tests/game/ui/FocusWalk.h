#pragma once
// Keyboard and gamepad reach in the running game: the focus walked through
// the buttons of the dialog on top by the direction keys, and Enter pressed.
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Button.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/DialogManager.h"

namespace focus_test {

inline engine::Button* Focused() {
    auto* focus = game::DialogManager::I().gameObject().GetComponent<game::DialogFocus>();
    return focus != nullptr ? focus->focused() : nullptr;
}

// The names of the buttons the right key reaches in `steps` pushes, the first focus included.
inline std::set<std::string> Walk(engine::World& world, int steps) {
    auto& kit = world.Service<engine::TouchControls>();
    std::set<std::string> reached;
    world.Step();
    for (int i = 0; i <= steps; ++i) {
        if (engine::Button* button = Focused()) reached.insert(button->gameObject().Path());
        kit.SetAxis(engine::TouchControls::kHorizontal, 1, engine::InputSource::Keyboard);
        world.Step();
        kit.SetAxis(engine::TouchControls::kHorizontal, 0, engine::InputSource::Keyboard);
        world.Step();
    }
    return reached;
}

// Pushes right until the button at `path` has the focus; false when it never comes.
inline bool FocusOn(engine::World& world, const std::string& path, int maxSteps = 30) {
    for (int i = 0; i < maxSteps; ++i) {
        if (Focused() != nullptr && Focused()->gameObject().Path() == path) return true;
        (void)Walk(world, 0);
    }
    return false;
}

inline void PressEnter(engine::World& world) {
    auto& kit = world.Service<engine::TouchControls>();
    kit.PressButton("SUBMIT", engine::InputSource::Keyboard);
    world.Step();
    kit.ReleaseButton("SUBMIT", engine::InputSource::Keyboard);
    world.Step();
}

}  // namespace focus_test
