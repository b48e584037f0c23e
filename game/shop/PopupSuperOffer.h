#pragma once
// The super offer: the double-value window's time left and a button that
// opens the shop on its gems tab.
#include "game/shop/SaleOfferDialog.h"

namespace game {

class PopupSuperOffer : public SaleOfferDialog {
public:
    static constexpr const char* kCounterKey = "counter.supersale";

    void Setup(std::shared_ptr<DialogParams> params) override;
    void OnBuy() override { OnGo(); }
    void OnGo();

protected:
    void Update() override;
};

}  // namespace game
