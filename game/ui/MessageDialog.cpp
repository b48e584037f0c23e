#include "game/ui/MessageDialog.h"

#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/ui/DialogManager.h"

namespace game {

void MessageDialog::Setup(std::shared_ptr<DialogParams> params) {
    auto message = std::dynamic_pointer_cast<MessageDialogParams>(params);
    if (msg != nullptr) msg->text = message ? message->msg : std::string();
}

void MessageDialog::OnBack() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    DialogManager::I().HideAndRun(this, nullptr);
}

}  // namespace game
