#pragma once
// The remove-ads offer: 1000 gems and the remove-ads item for real money.
// Interstitials stop because an offer was taken, whichever it was.
#include "game/services/IapCatalog.h"
#include "game/shop/PackOfferDialog.h"

namespace game {

class PopupRemoveAds : public PackOfferDialog {
public:
    static constexpr const char* kLocation = "PopupRemoveAds";
    static constexpr const char* kBoughtKey = "OnBuyPackRemoveAds";
    static constexpr const char* kCounterKey = "counter.removeads";

    PopupRemoveAds()
        : PackOfferDialog({kLocation, kBoughtKey, kCounterKey, IapCatalog::kRemoveAdsSku, "",
                           &BuyPackDialogParams::OnGetPackRemoveAds}) {}
    void OnBuyPackRemoveAds() { OnBuy(); }
};

}  // namespace game
