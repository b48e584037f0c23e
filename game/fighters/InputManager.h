#pragma once
// The player's input for one frame, read from the touch-controls kit by the
// player's fighter before its state runs. Buttons that "went down" are true
// for that frame only; the skill and teleport presses count only while their
// button is neither locked nor cooling down. Presses that cannot act bring up
// one short note. In the fight tutorial only the controls the tutorial has
// enabled act.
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
    // Whether the player's fighter is in a jump this frame (notes of the
    // ultimate moves are not shown then); set by the fighter before reading.
    bool inJump = false;

    // Refreshes every flag from the World's touch controls while the fight
    // runs. Outside it the held flags keep their last values and the
    // one-frame ones are cleared, so a press made before the fight never acts in it.
    void UpdateInput();
    void UpdateInput(const engine::TouchControls& controls);

private:
    void ReadFight(const engine::TouchControls& controls);
    void ReadTutorial(const engine::TouchControls& controls);
    void ClearPresses();
};

}  // namespace game
