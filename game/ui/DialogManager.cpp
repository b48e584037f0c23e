#include "game/ui/DialogManager.h"

#include "engine/core/Log.h"

namespace game {

BaseDialog& DialogManager::ShowDialog(DialogIndex index, std::shared_ptr<DialogParams> params) {
    auto dialog = std::make_shared<BaseDialog>();
    dialog->dialogID = index;
    dialog->params = std::move(params);
    dialog->isShow = true;
    stack_.push_back(dialog);
    return *dialog;
}

void DialogManager::Hide() {
    if (stack_.empty()) {
        engine::LogWarning("[DialogManager] Hide wrong dialog!!!");
        return;
    }
    auto dialog = stack_.back();
    stack_.pop_back();
    dialog->isShow = false;
    if (dialog->onClose) dialog->onClose();
}

BaseDialog* DialogManager::currentDialog() { return stack_.empty() ? nullptr : stack_.back().get(); }

void DialogManager::PressOption() {
    BaseDialog* top = currentDialog();
    if (top == nullptr) return;
    auto params = std::dynamic_pointer_cast<MessageWithOptionDialogParams>(top->params);
    Hide();
    if (params && params->OnOptionButton) params->OnOptionButton();
}

void DialogManager::PressBack() {
    BaseDialog* top = currentDialog();
    if (top == nullptr) return;
    auto params = std::dynamic_pointer_cast<MessageWithOptionDialogParams>(top->params);
    Hide();
    if (params && params->OnBackButton) params->OnBackButton();
}

}  // namespace game
