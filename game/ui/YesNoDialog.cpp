/*
 * Asks a question and runs the caller's action for the chosen button once the dialog is hidden.
 * Awake wires the buttons to OnYes and OnNo; Setup replaces the text and both actions, so nothing
 * of an earlier question remains.
 */
#include "game/ui/YesNoDialog.h"

#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/ui/DialogManager.h"

namespace game {

void YesNoDialog::Awake() {
    BaseDialog::Awake();
    engine::Bind(*this, msg, "Content/Msg");
    engine::Button* yes = nullptr;
    if (engine::Bind(*this, yes, "Content/BtnYes")) yes->onClick.AddListener([this] { OnYes(); });
    engine::Button* no = nullptr;
    if (engine::Bind(*this, no, "Content/BtnNo")) no->onClick.AddListener([this] { OnNo(); });
}

void YesNoDialog::Setup(std::shared_ptr<DialogParams> params) {
    // Null or another parameter type gives an empty message and no actions; the buttons then only
    // close the dialog.
    auto p = std::dynamic_pointer_cast<YesNoDialogParams>(params);
    if (msg != nullptr) msg->text = p ? p->msg : std::string();
    OnYesButton = p ? p->OnYesOption : nullptr;
    OnNoButton = p ? p->OnNoOption : nullptr;
}

void YesNoDialog::OnYes() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    // Copied, so a later Setup cannot change what this click runs.
    auto action = OnYesButton;
    DialogManager::I().HideAndRun(this, [action] {
        if (action) action();
    });
}

void YesNoDialog::OnNo() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    auto action = OnNoButton;
    DialogManager::I().HideAndRun(this, [action] {
        if (action) action();
    });
}

}  // namespace game
