/*
 * Shows the hero named by the parameter record, with a fixed text where the price would be, and a
 * buy that only logs and closes.
 */
#include "game/shop/PopupCardHeroSale.h"

#include "engine/core/Log.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/HeroDataRecord.h"

namespace game {

void PopupCardHeroSale::Awake() {
    SaleOfferDialog::Awake();
    engine::Bind(*this, imgHero, "Content/ImgHero");
    engine::Bind(*this, imgAvatar, "Content/ImgAvatar");
    engine::Bind(*this, txtName, "Content/TxtName");
}

void PopupCardHeroSale::Setup(std::shared_ptr<DialogParams> params) {
    SaleOfferDialog::Setup(params);
    auto record = std::dynamic_pointer_cast<PopupCardHeroSaleParams>(params);
    // A missing record and an ID that names no hero both end as null here, so the one test below
    // covers both. In either case id and the parts keep what they held.
    const HeroDataRecord* hero = record != nullptr ? ConfigDataManager::Hero(record->ID) : nullptr;
    if (hero == nullptr) {
        engine::LogWarning("[PopupCardHeroSale] shown without a hero: nothing is set up");
        return;
    }
    id = record->ID;
    if (imgHero != nullptr) imgHero->look = hero->getSprite(true);
    if (imgAvatar != nullptr) imgAvatar->look = hero->getSprite2(true);
    if (txtName != nullptr) txtName->text = hero->name;
    // Written after the base set-up, so this text is the one that stays in the price label.
    if (txtPrice != nullptr) txtPrice->text = kNotOnSale;
}

void PopupCardHeroSale::OnBuy() {
    AudioManager::I().PlaySound(MenuSoundIndex::CHOOSE);
    engine::LogInfo("[PopupCardHeroSale] this sale grants nothing: no offer is taken");
    Close();
}

}  // namespace game
