#include "game/ui/ExitGameDialog.h"

#include "engine/core/World.h"
#include "game/core/AudioManager.h"
#include "game/ui/DialogManager.h"

namespace game {

void ExitGameDialog::OnOK() { world().RequestQuit(); }

void ExitGameDialog::OnCancel() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    DialogManager::I().HideAndRun(this, nullptr);
}

}  // namespace game
