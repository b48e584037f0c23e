#pragma once
// The battle controls' singleton: the locks of the four skill buttons, set by
// the player's fighter every frame from whether the move could start now.
// (The cool-down overlays, the floating notes and the button icons come with
// the touch controls.)
#include "game/core/SingletonMono.h"

namespace game {

struct LockInput {
    bool enable = false;  // locked
    [[nodiscard]] bool Enable() const { return enable; }
    void SetEnable(bool locked) { enable = locked; }
};

class InputNote : public SingletonMono<InputNote> {
public:
    LockInput lockUltra;
    LockInput lockWavo;
    LockInput lockKi;
    LockInput lockFlash;  // teleport
};

}  // namespace game
