/*
 * Runs a one-time offer from the keys in offer_: Setup lowers its counter and sets its prices, and
 * a confirmed buy ends in GrantPack.
 */
#include "game/shop/PackOfferDialog.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/shop/BuyPackDialog.h"

namespace game {

void PackOfferDialog::Setup(std::shared_ptr<DialogParams> params) {
    SaleOfferDialog::Setup(params);
    LowerCounter(offer_.counterKey, 3, 1);
    SetPrices(offer_.sku, offer_.fullSku);
}

void PackOfferDialog::OnBuy() {
    TakeOffer(offer_.sku, [this] { return GrantPack(); });
}

bool PackOfferDialog::GrantPack() {
    auto pack = std::make_shared<BuyPackDialogParams>();
    ((*pack).*offer_.contents)(offer_.location);
    // Marked before the pack dialog is asked for, so the mark stands whatever ShowBought returns.
    engine::PlayerPrefs::SetInt(offer_.boughtKey, 1);
    return BuyPackDialog::ShowBought(pack);
}

}  // namespace game
