/*
 * Shows the one text handed to Setup and closes on its button, which Awake wires to OnBack.
 */
#include "game/ui/MessageDialog.h"

#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/ui/DialogManager.h"

namespace game {

void MessageDialog::Awake() {
    BaseDialog::Awake();
    engine::Bind(*this, msg, "Content/Msg");
    engine::Button* ok = nullptr;
    if (engine::Bind(*this, ok, "Content/BtnOk")) ok->onClick.AddListener([this] { OnBack(); });
}

void MessageDialog::Setup(std::shared_ptr<DialogParams> params) {
    auto message = std::dynamic_pointer_cast<MessageDialogParams>(params);
    // Params that are null or of another type give an empty text, so a reused dialog does not keep
    // its old message.
    if (msg != nullptr) msg->text = message ? message->msg : std::string();
}

void MessageDialog::OnBack() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    DialogManager::I().HideAndRun(this, nullptr);
}

}  // namespace game
