#pragma once
// The rate-the-game prompt the result screens show now and then. Yes ends
// the prompts for good and opens the game's store page; no thanks the player.
#include "game/ui/BaseDialog.h"

namespace game {

class RatingDialog : public BaseDialog {
public:
    // The rating counter's value after a yes: above the result screens' limit of 11.
    static constexpr int kRated = 12;

    void OnYes();
    void OnNo();

protected:
    // Wires the two buttons.
    void Awake() override;
};

}  // namespace game
