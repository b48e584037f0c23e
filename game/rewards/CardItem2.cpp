/*
 * Draws one prize on a still card. The two public entry points take either a reward kind or a
 * currency; both activate the card, hand the picture to one of two private painters and then write
 * the texts. Each painter sets the active state of all three icon parts, so a card can be shown
 * again with another kind and keep no icon from before. The part pointers start null and null ones
 * are skipped, so the parts have to be bound before the first show.
 */
#include "game/rewards/CardItem2.h"

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/rewards/RewardLooks.h"

namespace game::reward {
namespace {

constexpr int kCoinBackground = kCardBackgroundCount - 2;  // coins, common keys
constexpr int kGemBackground = kCardBackgroundCount - 1;   // gems, epic keys

void Show(engine::Component* c, bool on) {
    if (c != nullptr) c->gameObject().SetActive(on);
}

}  // namespace

void CardItem2::Awake() { BindParts(); }

void CardItem2::BindParts() {
    engine::Bind(*this, imgBackground, "Background");
    engine::Bind(*this, imgIcon, "ImgIcon");
    engine::Bind(*this, imgIconFrag, "ImgIconFrag");
    engine::Bind(*this, imgMoney, "ImgMoney");
    engine::Bind(*this, txtName, "TxtName");
    engine::Bind(*this, txtValue, "TxtValue");
}

void CardItem2::ShowMoney(const std::string& look, int background) {
    Show(imgIcon, false);
    Show(imgIconFrag, false);
    Show(imgMoney, true);
    if (imgMoney != nullptr) imgMoney->look = look;
    if (imgBackground != nullptr) imgBackground->look = CardBackgroundLook(background);
}

// An id without a record keeps the icon's previous look and takes the background of rank d. The
// rank's number is used directly as the background index.
void CardItem2::ShowHero(int hero) {
    const HeroDataRecord* record = ConfigDataManager::Hero(hero);
    Show(imgMoney, false);
    Show(imgIcon, true);
    // The fragment look names its hero itself: no separate fragment mark over it.
    Show(imgIconFrag, false);
    if (imgIcon != nullptr && record != nullptr) imgIcon->look = GameManager::spritesFragment(hero);
    const int rank = static_cast<int>(record != nullptr ? record->getRank() : ERank::d);
    if (imgBackground != nullptr) imgBackground->look = CardBackgroundLook(rank);
}

void CardItem2::OnShow(CardItem::ItemType type, int id, int value) {
    gameObject().SetActive(true);
    using T = CardItem::ItemType;
    switch (type) {
        case T::COIN: ShowMoney(spriteCoin, kCoinBackground); break;
        case T::GEM: ShowMoney(spriteGem, kGemBackground); break;
        case T::EPIC_KEY: ShowMoney(spriteEpicKey, kGemBackground); break;
        case T::COMMON_KEY: ShowMoney(spriteCommonKey, kCoinBackground); break;
        // Stone backgrounds start at index 2: tier 0 takes background 2 and tier 2 takes
        // background 4.
        case T::STONE: ShowMoney(StoneLook(id), id + 2); break;
        case T::TICKET_SPIN: ShowMoney(spriteTicketSpin, kCoinBackground); break;
        case T::HERO: ShowHero(id); break;
    }
    if (txtName != nullptr) txtName->text = CardItem::PrizeName(type, id);
    if (txtValue != nullptr) txtValue->text = AmountText(value);
}

void CardItem2::OnShowItem(CurrencyType currency, int id, int value) {
    gameObject().SetActive(true);
    switch (currency) {
        case CurrencyType::FRAGMENT: ShowHero(id); break;
        case CurrencyType::GEM: ShowMoney(spriteGem, kGemBackground); break;
        case CurrencyType::KEY_EPIC: ShowMoney(spriteEpicKey, kGemBackground); break;
        case CurrencyType::KEY_COMMON: ShowMoney(spriteCommonKey, kCoinBackground); break;
        case CurrencyType::STONE: ShowMoney(StoneLook(id), id + 2); break;
        // A currency not named above is drawn as coins.
        default: ShowMoney(spriteCoin, kCoinBackground); break;
    }
    // Cleared because OnShow may have left another prize's name on the same card.
    if (txtName != nullptr) txtName->text.clear();
    if (txtValue != nullptr) txtValue->text = AmountText(value);
}

}  // namespace game::reward
