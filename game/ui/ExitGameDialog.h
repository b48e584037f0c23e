#pragma once
// The quit confirmation.
#include "game/ui/BaseDialog.h"

namespace game {

class ExitGameDialog : public BaseDialog {
public:
    // A stray Enter must not quit: the keyboard starts on Cancel.
    ExitGameDialog() { defaultFocus = "BtnCancel"; }

    // Quits at once (no sound).
    void OnOK();
    // Click sound, then closes this dialog.
    void OnCancel();

protected:
    // Takes both buttons from the template.
    void Awake() override;
};

}  // namespace game
