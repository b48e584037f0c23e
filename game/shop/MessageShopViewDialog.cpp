/*
 * Fills a prompt from the record handed to Setup and gives its three buttons their ways out, each
 * of which hides the dialog first and continues through HideAndRun. Awake binds the parts by path.
 * Setup then writes the text, the bar, the red dot and the button handlers, and keeps the shop tab
 * that OnOpenChest uses later.
 */
#include "game/shop/MessageShopViewDialog.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/DataManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/MessageShopViewDialogParams.h"
#include "game/ui/PartActive.h"

namespace game {

void MessageShopViewDialog::Awake() {
    BaseDialog::Awake();
    defaultFocus = "BtnOK";
    engine::Bind(*this, msg, "Content/Msg");
    engine::Bind(*this, btnBack, "Content/BtnBack");
    engine::Bind(*this, btnOK, "Content/BtnOK");
    engine::Bind(*this, btnConvert, "Content/BtnConvert");
    engine::Bind(*this, txtValue, "Content/Progress/Value");
    engine::Bind(*this, imgProgress, "Content/Progress/Fill");
    engine::Bind(*this, objChestNote, "Content/BtnOK/Note");
}

// Parameters that are null or of another type fall back to a default record, so the lines below
// read their values without a null test.
void MessageShopViewDialog::Setup(std::shared_ptr<DialogParams> params) {
    BaseDialog::Setup(params);
    const auto record = std::dynamic_pointer_cast<MessageShopViewDialogParams>(params);
    const MessageShopViewDialogParams none;
    if (!record) engine::LogWarning("[MessageShopViewDialog] shown without its fragment record: no count to show");
    const MessageShopViewDialogParams& values = record ? *record : none;
    typePopupShop_ = values.typePopupShop;
    if (msg != nullptr) msg->text = values.desc_warning;
    // Setup can run again on the same instance, so the earlier listeners are removed first;
    // otherwise one press would run its action once per set-up.
    const auto wire = [](engine::Button* button, auto action) {
        if (button == nullptr) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(action);
    };
    wire(btnBack, [this] { OnBack(); });
    wire(btnOK, [this] { OnOpenChest(); });
    wire(btnConvert, [this] { OnOpenConvert(); });
    const int current = values.value_fragment_current;
    const int target = values.value_fragment_target;
    if (txtValue != nullptr) txtValue->text = std::to_string(current) + "/" + std::to_string(target);
    if (imgProgress != nullptr) {
        // A target of none would divide by zero: nothing more is needed, so the bar reads full.
        if (target <= 0) engine::LogWarning("[MessageShopViewDialog] a fragment target of " + std::to_string(target));
        // The cast comes before the division because int by int would drop the fraction: 15 of 50
        // gives 0.3, not 0.
        imgProgress->SetFillAmount(target > 0 ? static_cast<float>(current) / static_cast<float>(target) : 1.0f);
    }
    const auto user = CurrentUser::main();
    const DataManager& data = DataManager::I();
    // The dot shows when the common chest's countdown is not running or when at least one key of
    // either kind is held. With no current user only the keys decide.
    SetActive(objChestNote, (user && !user->_CommonChestSchedule.IsCounDown()) || data.commonkey() > 0 || data.epickey() > 0);
}

void MessageShopViewDialog::OnOpenChest() {
    // Copied to a local so that the callback carries the value itself and needs nothing from the
    // dialog once it is hidden.
    const PopupIapParams::TypePopup tab = typePopupShop_;
    DialogManager::I().HideAndRun(this, [tab] {
        AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
        DialogManager::I().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(tab));
    });
}

void MessageShopViewDialog::OnOpenConvert() {
    DialogManager::I().HideAndRun(this, [] {
        AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
        // The current dialog is read inside the callback, since before the hide it could still be
        // this prompt.
        DialogManager& dialogs = DialogManager::I();
        // Asked from the conversion itself: closing this prompt is already the way back to it.
        const BaseDialog* current = dialogs.currentDialog();
        if (current != nullptr && current->isShow && current->dialogID == DialogIndex::PopupConvert) return;
        dialogs.Show(DialogIndex::PopupConvert);
    });
}

void MessageShopViewDialog::OnBack() {
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    DialogManager::I().HideAndRun(this, nullptr);
}

}  // namespace game
