#pragma once
// How to play: a plain page of the controls and the ways a fight is won,
// opened from the pause screen during a fight. Its close button (and the back
// key) goes back to the screen that opened it.
#include "game/ui/View.h"

namespace game {

class HelpView : public View {
public:
    // Back sound, then the screen below on the back stack.
    void OnClose();
    // The back key closes the page as its close button does.
    void OnBack() override { OnClose(); }

protected:
    void Awake() override;
};

}  // namespace game
