/*
 * Wires whichever of two optional buttons the template has, and makes both play a click and close
 * the dialog through one guarded Close.
 */
#include "game/shop/OlderPackDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/AudioManager.h"
#include "game/ui/DialogManager.h"

namespace game {

void OlderPackDialog::Awake() {
    BaseDialog::Awake();
    // Either button may be missing from a template: neither is required.
    if (engine::GameObject* o = gameObject().Find("Content/BtnOk")) btnOk = o->GetComponent<engine::Button>();
    if (engine::GameObject* o = gameObject().Find("Content/BtnBuy")) btnBuy = o->GetComponent<engine::Button>();
    if (btnOk != nullptr) btnOk->onClick.AddListener([this] { OnOK(); });
    if (btnBuy != nullptr) btnBuy->onClick.AddListener([this] { OnBuy(); });
    // The buy button gets the focus when there is one; otherwise the name falls to BtnOk.
    defaultFocus = btnBuy != nullptr ? "BtnBuy" : "BtnOk";
}

void OlderPackDialog::OnOK() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    Close();
}

void OlderPackDialog::OnBuy() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    Close();
}

void OlderPackDialog::Close() {
    // A press that comes when the dialog is no longer shown, or lies under another one, makes its
    // sound and does nothing more.
    if (!isShow || DialogManager::I().currentDialog() != this) return;
    DialogManager::I().HideAndRun(this, nullptr);
}

}  // namespace game
