#pragma once
// The older pack dialogs that remain in the game: an OK and a buy button,
// each of which plays the click sound and closes the dialog. None of them
// takes an offer or grants anything; the holiday pack is the one the main
// menu still opens.
#include <memory>

#include "game/ui/BaseDialog.h"

namespace engine {
class Button;
}

namespace game {

class OlderPackDialog : public BaseDialog {
public:
    engine::Button* btnOk = nullptr;
    engine::Button* btnBuy = nullptr;

    void OnOK();
    void OnBuy();

protected:
    void Awake() override;
    void Close();
};

}  // namespace game
