#pragma once
// Keyboard and gamepad steps on a menu view: the direction keys or the stick,
// one step per push (holding does not repeat), and the submit press (Enter,
// Space or the gamepad's A). Read once per frame by the view on screen.
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace game {

class MenuNavigation {
public:
    static constexpr float kStickThreshold = 0.5f;

    struct Step {
        int x = 0;  // -1 left, +1 right
        int y = 0;  // -1 down, +1 up
        bool submit = false;
    };

    // This frame's step: a direction only in the frame it is first pushed.
    Step Read(engine::World& world);

private:
    int lastX_ = 0;
    int lastY_ = 0;
};

}  // namespace game
