#pragma once
// Base of the sale offers shown in dialogs of their own: a buy button that
// takes the offer, a back button, price labels, and an optional timer label.
// Each offer's Setup replaces its buy button's listeners; closing an offer
// grants nothing.
#include <functional>
#include <memory>
#include <string>

#include "game/core/AudioManager.h"
#include "game/services/IAPManager.h"
#include "game/ui/BaseDialog.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class SaleOfferDialog : public BaseDialog {
public:
    engine::Button* btnBuy = nullptr;
    engine::Button* btnBack = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtPrice = nullptr;      // the offer's price, on the buy button
    engine::Text* txtFullPrice = nullptr;  // the crossed-out full price
    engine::Text* txtTimer = nullptr;

    void Setup(std::shared_ptr<DialogParams> params) override;
    // The buy button's handler.
    virtual void OnBuy() = 0;
    // The back button's: a sound, then the dialog closes.
    virtual void OnBack();

protected:
    void Awake() override;
    // Closes this dialog when it is the top one.
    void Close();
    // The choose sound, then the offer is taken; once it is confirmed this
    // dialog closes and `grant` hands out the contents.
    void TakeOffer(const std::string& sku, IAPManager::Grant grant);
    // Price labels from the catalogue.
    void SetPrices(const std::string& sku, const std::string& fullSku);
    // An offer counter lowered at set-up.
    static void LowerCounter(const std::string& key, int fallback, int by);

    MenuSoundIndex backSound = MenuSoundIndex::CLICK;
};

}  // namespace game
