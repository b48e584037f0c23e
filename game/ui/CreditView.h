#pragma once
// The credits: a plain page with a close button, opened from the settings.
// Its close goes back to the screen below on the back stack; with nothing
// to go back to it lifts the curtain, so the player is never left behind one.
#include "game/ui/View.h"

namespace game {

class CreditView : public View {
public:
    void WalkedIn() override;
    // Back sound, then the screen below behind the curtain.
    void OnClose();
    void OnBack() override { OnClose(); }

protected:
    void Awake() override;
    // Enter, Space or the gamepad's A close the page as its button does.
    void Update() override;
};

}  // namespace game
