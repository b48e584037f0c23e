#pragma once
// The hero card sale: a hero's art, name and a buy button. It grants
// nothing, so it stays unbuyable: its buy takes no offer (the player is never
// charged for nothing) and only closes the dialog.
#include "game/shop/SaleOfferDialog.h"

namespace engine {
class Image;
}

namespace game {

struct PopupCardHeroSaleParams : DialogParams {
    int ID = 0;  // hero
    explicit PopupCardHeroSaleParams(int id = 0) : ID(id) {}
};

class PopupCardHeroSale : public SaleOfferDialog {
public:
    static constexpr const char* kNotOnSale = "NOT ON SALE";

    int id = 0;
    engine::Image* imgHero = nullptr;
    engine::Image* imgAvatar = nullptr;
    engine::Text* txtName = nullptr;

    void Setup(std::shared_ptr<DialogParams> params) override;
    void OnBuy() override;

protected:
    void Awake() override;
};

}  // namespace game
