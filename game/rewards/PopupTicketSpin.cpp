/*
 * Sells a fixed bundle of spin tickets through the purchases manager. OnBuy hands the manager a
 * callback, and Grant runs from it to add the tickets, close this dialog and open the one that
 * shows them.
 */
#include "game/rewards/PopupTicketSpin.h"

#include "engine/core/Ref.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/services/IAPManager.h"
#include "game/shop/BuyMarevDialogParams.h"
#include "game/ui/DialogManager.h"

namespace game {

void PopupTicketSpin::Awake() {
    BaseDialog::Awake();
    defaultFocus = "BtnBuy";  // the keyboard starts on the offer, not on its close
    engine::Bind(*this, btnBuy, "Content/BtnBuy");
    engine::Bind(*this, txtCost, "Content/BtnBuy/TxtCost");
    engine::Bind(*this, btnBack, "Content/BtnBack");
    // Wired in Awake rather than WalkIn, so repeated showings do not stack handlers.
    if (btnBuy != nullptr) btnBuy->onClick.AddListener([this] { OnBuy(); });
    if (btnBack != nullptr) btnBack->onClick.AddListener([this] { OnBack(); });
}

void PopupTicketSpin::WalkIn() {
    BaseDialog::WalkIn();
    if (txtCost != nullptr) txtCost->text = IapCatalog::PriceText(sku, Usd);
}

void PopupTicketSpin::OnBuy() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    if (!isShow || !IAPManager::Exists()) return;
    engine::Ref<PopupTicketSpin> self(this);
    // The callback holds a Ref because the dialog may be gone when the answer arrives; it then
    // returns false without calling Grant.
    IAPManager::I().TakeOffer(sku, [self] { return self && self->Grant(); });
}

// The tickets are added before any dialog work, so a false result means the display failed, not
// that the tickets are missing.
bool PopupTicketSpin::Grant() {
    // The purchases manager holds the save open: the tickets and the offer's count are one commit.
    DataManager::I().AddTicketSpin(kTickets, kLocation);
    Close();
    auto tickets = std::make_shared<TicketSpinDialogParams>(kTickets, kLocation, false);
    return DialogManager::I().Show(DialogIndex::BuyMarevDialog, std::make_shared<CreditedGrantParams>(tickets)) != nullptr;
}

void PopupTicketSpin::OnBack() {
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    Close();
}

void PopupTicketSpin::Close() {
    if (!isShow || !DialogManager::Exists()) return;
    DialogManager::I().HideAndRun(this, nullptr);
}

}  // namespace game
