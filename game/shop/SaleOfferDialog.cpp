/*
 * Carries the steps the sale offers share. Awake finds the parts, Setup ties the buy button to the
 * derived OnBuy, and a derived OnBuy can pass its offer and grant to TakeOffer. Back and a
 * confirmed offer both end in Close.
 */
#include "game/shop/SaleOfferDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/IapCatalog.h"
#include "game/ui/DialogManager.h"

namespace game {

void SaleOfferDialog::Awake() {
    BaseDialog::Awake();
    defaultFocus = "BtnBuy";
    engine::Bind(*this, btnBuy, "Content/BtnBuy");
    engine::Bind(*this, btnBack, "Content/BtnBack");
    engine::Bind(*this, txtPrice, "Content/BtnBuy/TxtPrice");
    engine::Bind(*this, txtTitle, "Content/TxtTitle");
    // Optional parts: not every offer shows a full price or a timer.
    if (engine::GameObject* o = gameObject().Find("Content/TxtFullPrice")) txtFullPrice = o->GetComponent<engine::Text>();
    if (engine::GameObject* o = gameObject().Find("Content/TxtTimer")) txtTimer = o->GetComponent<engine::Text>();
    if (btnBack != nullptr) btnBack->onClick.AddListener([this] { OnBack(); });
}

void SaleOfferDialog::Setup(std::shared_ptr<DialogParams> params) {
    BaseDialog::Setup(params);
    if (btnBuy != nullptr) {
        // Set-up can run again on the same dialog; without the clearing, one press would call
        // OnBuy once for each set-up.
        btnBuy->onClick.RemoveAllListeners();
        btnBuy->onClick.AddListener([this] { OnBuy(); });
    }
}

void SaleOfferDialog::OnBack() {
    AudioManager::I().PlaySound(backSound);
    Close();
}

void SaleOfferDialog::Close() {
    // Does nothing unless this dialog is shown and on top, so a second call cannot hide another
    // dialog.
    if (!isShow || !DialogManager::Exists() || DialogManager::I().currentDialog() != this) return;
    DialogManager::I().HideAndRun(this, nullptr);
}

void SaleOfferDialog::TakeOffer(const std::string& sku, IAPManager::Grant grant) {
    AudioManager::I().PlaySound(MenuSoundIndex::CHOOSE);
    if (!isShow) return;
    engine::Ref<SaleOfferDialog> self(this);
    // Closing comes before the grant: if the grant put a reward dialog on top first, Close would
    // find this one covered and leave it open. An empty grant reports false.
    IAPManager::I().TakeOffer(sku, [self, grant = std::move(grant)] {
        if (self) self->Close();
        return grant && grant();
    });
}

void SaleOfferDialog::SetPrices(const std::string& sku, const std::string& fullSku) {
    if (txtPrice != nullptr) txtPrice->text = IapCatalog::PriceText(sku, "");
    if (txtFullPrice != nullptr) txtFullPrice->text = IapCatalog::PriceText(fullSku, "");
}

void SaleOfferDialog::LowerCounter(const std::string& key, int fallback, int by) {
    // The fallback counts as the stored value the first time: 50 lowered by 10 saves 40, then 30.
    engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, fallback) - by);
}

}  // namespace game
