#pragma once
// The hub of the menus. (For now it carries only the top bar; its panels and
// daily housekeeping come with the main menu.)
#include "game/ui/View.h"

namespace game {

class TopUIMenu;

class MenuView : public View {
public:
    TopUIMenu* topUIMenu = nullptr;

    // Base walk-in, then hides the menu curtain.
    void WalkedIn() override;
    // The device back key with nothing else to close: the quit confirmation.
    void OnBack() override;

protected:
    // Takes the top bar from the template.
    void Awake() override;
};

}  // namespace game
