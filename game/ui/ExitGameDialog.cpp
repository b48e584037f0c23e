/*
 * Connects the quit confirmation's two buttons: one asks the world to quit, the other plays a
 * click and has the dialog manager hide this dialog.
 */
#include "game/ui/ExitGameDialog.h"

#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "game/core/AudioManager.h"
#include "game/ui/DialogManager.h"

namespace game {

void ExitGameDialog::Awake() {
    BaseDialog::Awake();
    engine::Button* ok = nullptr;
    // The listener is added only when the bind succeeds, so a null button is not followed.
    if (engine::Bind(*this, ok, "Content/BtnOk")) ok->onClick.AddListener([this] { OnOK(); });
    engine::Button* cancel = nullptr;
    if (engine::Bind(*this, cancel, "Content/BtnCancel")) cancel->onClick.AddListener([this] { OnCancel(); });
}

void ExitGameDialog::OnOK() { world().RequestQuit(); }

void ExitGameDialog::OnCancel() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    DialogManager::I().HideAndRun(this, nullptr);
}

}  // namespace game
