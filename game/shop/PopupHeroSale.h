#pragma once
// The hero sale: hero 3 for real money while the hero sale window runs. The
// hero is marked unlocked in the purchase's own save, then celebrated.
#include "game/shop/SaleOfferDialog.h"

namespace game {

class PopupHeroSale : public SaleOfferDialog {
public:
    static constexpr int kHero = 3;
    static constexpr const char* kCounterKey = "counter.salehero.3";

    void Setup(std::shared_ptr<DialogParams> params) override;
    void OnBuy() override;
    bool GrantHero();

protected:
    // The window's time left, every frame.
    void Update() override;
};

}  // namespace game
