/*
 * Shows the time left in the double-value window, refreshed on each Update, and sends the player
 * to the gems tab.
 */
#include "game/shop/PopupSuperOffer.h"

#include "engine/ui/Text.h"
#include "game/core/CurrentUser.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PopupIapParams.h"

namespace game {

void PopupSuperOffer::Setup(std::shared_ptr<DialogParams> params) {
    SaleOfferDialog::Setup(params);
    LowerCounter(kCounterKey, 50, 10);
    Update();
}

void PopupSuperOffer::Update() {
    if (txtTimer == nullptr) return;
    const auto user = CurrentUser::main();
    txtTimer->text = user != nullptr ? user->_X2SuperSaleSchedule.GetTimer() : std::string();
}

void PopupSuperOffer::OnGo() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    // Close acts only while this dialog is on top, so it has to come before the shop is shown.
    Close();
    DialogManager::I().Show(DialogIndex::PopupIAP,
                            std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::GEMS));
}

}  // namespace game
