#pragma once
// The battle controls' singleton: the locks of the four skill buttons, set by
// the player's fighter every frame from whether the move could start now.
// (The cool-down overlays, the floating notes and the button icons come with
// the touch controls.)
#include <string>
#include <vector>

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

    // A short floating note over the controls (not enough KI, level too low).
    void ShowNoti(const std::string& noti) { notes.push_back(noti); }
    std::vector<std::string> notes;  // every note shown, oldest first
};

}  // namespace game
