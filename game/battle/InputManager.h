#pragma once
// The player's input for one frame, read from the touch-controls kit by the
// player's fighter before its state runs. Buttons that "went down" are true
// for that frame only; skill presses count only while their button is not
// locked. (Cool-downs, notes and the tutorial's gating come with the touch
// controls.)
namespace engine {
class TouchControls;
}

namespace game {

class InputManager {
public:
    float moveX = 0;
    float moveY = 0;
    bool attack = false;
    bool charge = false;
    bool blockPress = false;
    bool blockHold = false;
    bool ki = false;
    bool wavo = false;
    bool ultra = false;
    bool teleport = false;
    bool screenTab = false;
    bool unlockUltra = false;

    // Refreshes every flag from the World's touch controls while the fight
    // runs; otherwise the flags keep their last values.
    void UpdateInput();
    void UpdateInput(const engine::TouchControls& controls);
};

}  // namespace game
