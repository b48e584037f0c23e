#include "game/ui/BaseDialog.h"

#include "engine/anim/StateAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Localize.h"
#include "game/ui/DialogManager.h"

namespace game {

void BaseDialog::Awake() {
    if (anim == nullptr) anim = GetComponent<engine::StateAnimator>();
    if (contentRect == nullptr) {
        if (engine::GameObject* content = gameObject().Find("Content"))
            contentRect = content->GetComponent<engine::RectTransform>();
    }
}

void BaseDialog::Setup(std::shared_ptr<DialogParams>) {
    if (anim != nullptr) anim->Play("Open");
}

void BaseDialog::WalkIn() {
    isShow = true;
    ++walkInsThisShowing_;
    Localize();
    // Keyed by this dialog: a walk-in that runs again replaces, never adds.
    Localisation().OnLanguageChanged.Subscribe(this, [this] { Localize(); });
}

void BaseDialog::WalkOut() { Unsubscribe(); }

void BaseDialog::Localize() {
    for (const LocalizeMono& label : localizeMonos) label.OnShow();
}

void BaseDialog::Unsubscribe() {
    if (engine::World* world = engine::World::CurrentOrNull()) {
        if (auto* localisation = world->FindService<engine::Localization>()) localisation->OnLanguageChanged.Unsubscribe(this);
    }
}

void BaseDialog::OnDisable() {
    Unsubscribe();
    // A dialog that put itself away leaves the stack, so it never walks in
    // again unseen and takes the back key.
    if (DialogManager::Exists()) DialogManager::I().OnDialogDeactivated(*this);
    // onClose runs while the dialog still reads as shown, then it is cleared;
    // unless the action showed this dialog again, which keeps it shown.
    const bool reshown = [this] {
        if (!onClose) return false;
        const int before = showings_;
        auto close = onClose;  // the action may show this dialog again and replace onClose
        close();
        return showings_ != before;
    }();
    if (!reshown) isShow = false;
}

}  // namespace game
