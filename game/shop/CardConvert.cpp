/*
 * Drives one hero slot of the fragment conversion and holds the hero lookups and the fragment bar
 * that the grid's cards use too. Bind finds the slot's parts, OnShowData stores a hero and paints
 * it, and OnRefresh paints the stored hero again. Parts may be missing, so they are tested before
 * they are written to.
 */
#include "game/shop/CardConvert.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/rewards/RewardLooks.h"
#include "game/ui/PartActive.h"

namespace game {
namespace {

// Looks a part up only while its field is null, so a part set beforehand is kept and a second Bind
// does not replace it.
template <class T>
void Take(engine::GameObject& slot, T*& field, const char* path) {
    if (field == nullptr) field = engine::FindPart<T>(slot, path);
}

}  // namespace

int HeroCount() {
    const ConfigHeroData* table = ConfigDataManager::configHeroData();
    return table != nullptr ? static_cast<int>(table->records.size()) : 0;
}

// The range is tested before the table is asked, so -1, the id of an empty slot, gives null. With
// no table loaded HeroCount is 0 and every id gives null.
const HeroDataRecord* HeroOrNull(int id) { return id >= 0 && id < HeroCount() ? ConfigDataManager::Hero(id) : nullptr; }

void ShowFragmentBar(engine::Image* fill, engine::Text* text, const std::vector<std::string>& sprites, int have, int need) {
    // A need of zero or less counts as full and avoids a division by zero. With 3 of 5 the bar
    // fills to 0.6 and takes sprite 1; with 7 of 5 the fill stops at 1.0 and takes sprite 0, while
    // the text still reads 7/5.
    const float amount = need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 1.0f;
    if (fill != nullptr) {
        fill->fillAmount = std::min(1.0f, amount);
        const std::size_t sprite = amount >= 1.0f ? 0 : 1;
        if (sprite < sprites.size()) fill->look = sprites[sprite];
    }
    if (text != nullptr) text->text = std::to_string(have) + "/" + std::to_string(need);
}

void CardConvert::Bind(engine::GameObject& slot) {
    Take(slot, imgBG, "");
    Take(slot, objIcon, "Icon");
    Take(slot, imgAvatar, "Icon/Avatar");
    Take(slot, objTextName, "Name");
    Take(slot, txtName, "Name");
    Take(slot, objFragment, "Progress");
    Take(slot, img_progressFragment, "Progress/Fill");
    Take(slot, txt_progress, "Progress/TxtProgress");
    Take(slot, objActive, "Active");
}

void CardConvert::OnReset() {
    if (imgBG != nullptr) imgBG->look = sprite_default;
    SetActive(objIcon, false);
    SetActive(objTextName, false);
    SetActive(objFragment, false);
    SetActive(objActive, false);
    // idHero is left alone here, so a later OnRefresh brings the same hero back.
    isSelected = false;
}

void CardConvert::OnSelect(bool selected) { SetActive(objActive, selected); }

void CardConvert::OnRefresh() {
    if (idHero >= 0) OnShowData(idHero);
}

void CardConvert::OnShowData(int id) {
    const HeroDataRecord* hero = HeroOrNull(id);
    // An unknown id changes nothing: the slot keeps the hero and the look it had.
    if (hero == nullptr) return;
    idHero = id;
    isSelected = true;
    rank = static_cast<int>(hero->getRank());
    SetActive(objIcon, true);
    SetActive(objTextName, true);
    SetActive(objFragment, true);
    ShowFragmentBar(img_progressFragment, txt_progress, sprite_progress, DataManager::I().GetFragment(id),
                    static_cast<int>(number_card));
    if (imgBG != nullptr) imgBG->look = CardBackgroundLook(rank);
    if (imgAvatar != nullptr) imgAvatar->look = hero->getSprite2(true);
    if (txtName != nullptr) txtName->text = hero->name;
}

std::string CardConvert::Name() const {
    const HeroDataRecord* hero = HeroOrNull(idHero);
    return hero != nullptr ? hero->name : std::string();
}

}  // namespace game
