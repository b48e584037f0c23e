#pragma once
// A one-time pack offer of the sale-offer pick: its counter lowered at every
// set-up, its price label, and a buy that marks the pack bought and shows
// it in the pack dialog. The money and the remove-ads offers are this with
// their own keys and contents.
#include <string>

#include "game/shop/BuyPackDialogParams.h"
#include "game/shop/SaleOfferDialog.h"

namespace game {

class PackOfferDialog : public SaleOfferDialog {
public:
    struct Offer {
        const char* location;
        const char* boughtKey;
        const char* counterKey;
        const char* sku;
        const char* fullSku;  // "" when no full price shows
        void (BuyPackDialogParams::*contents)(const std::string&);
    };

    explicit PackOfferDialog(Offer offer) : offer_(offer) {}

    void Setup(std::shared_ptr<DialogParams> params) override;
    void OnBuy() override;
    // The grant once the offer is confirmed.
    bool GrantPack();

private:
    Offer offer_;
};

}  // namespace game
