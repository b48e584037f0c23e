#pragma once
// The money pack offer: 1000 gems and 50000 coins for real money. Its buy
// handler keeps the name it has always had, although it buys the money pack.
#include "game/services/IapCatalog.h"
#include "game/shop/PackOfferDialog.h"

namespace game {

class PopupPackMoney : public PackOfferDialog {
public:
    static constexpr const char* kLocation = "PopupPackMoney";
    static constexpr const char* kBoughtKey = "OnBuyPackGem";
    static constexpr const char* kCounterKey = "counter.money";

    PopupPackMoney()
        : PackOfferDialog({kLocation, kBoughtKey, kCounterKey, IapCatalog::kMoneySku, IapCatalog::kMoneyFullSku,
                           &BuyPackDialogParams::OnGetPackGem}) {}
    void OnBuyPackRemoveAds() { OnBuy(); }
};

}  // namespace game
