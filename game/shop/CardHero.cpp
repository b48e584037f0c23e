/*
 * Paints one card of the hero grid and its selection mark. Awake binds the parts by path, and
 * OnShow looks the hero up and fills in the fragments, background, portrait and name, sharing its
 * lookup and bar with the conversion slots.
 */
#include "game/shop/CardHero.h"

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/rewards/RewardLooks.h"
#include "game/shop/CardConvert.h"

namespace game {

void CardHero::Awake() {
    engine::Bind(*this, imgBackground, "");
    engine::Bind(*this, imgAvatar, "Avatar");
    engine::Bind(*this, txtName, "Name");
    engine::Bind(*this, objSelect, "Select");
    engine::Bind(*this, img_progressFragment, "Progress/Fill");
    engine::Bind(*this, txt_progress, "Progress/TxtProgress");
}

void CardHero::OnShow(int i) {
    // The index is stored even when it has no hero, so index_fighter alone does not prove that the
    // card shows one.
    index_fighter = i;
    const HeroDataRecord* hero = HeroOrNull(i);
    // A card without a hero hides its whole object, and a later call with a valid index shows it
    // again.
    gameObject().SetActive(hero != nullptr);
    if (hero == nullptr) return;
    ShowFragmentBar(img_progressFragment, txt_progress, sprite_progress, DataManager::I().GetFragment(i), kFragments);
    if (imgBackground != nullptr) imgBackground->look = CardBackgroundLook(static_cast<int>(hero->getRank()));
    if (imgAvatar != nullptr) imgAvatar->look = hero->getSprite2(true);
    if (txtName != nullptr) txtName->text = hero->name;
}

void CardHero::OnSelectedCard(bool selected) {
    if (objSelect != nullptr) objSelect->SetActive(selected);
}

}  // namespace game
