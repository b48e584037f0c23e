/*
 * Builds the values of reward cards: Default makes a hero card, and the OnSet methods turn an
 * existing card into another kind in place. Only OnSetStone also writes ID; the others leave the
 * old one there.
 */
#include "game/rewards/CardData.h"

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameManager.h"

namespace game::reward {

CardData CardData::Default() {
    return Default(engine::World::Current().RandomStream("rewards").Range(2, 4));
}

CardData CardData::Default(int amount) {
    int hero = GameManager::I().RandomHero();
    // The hero is drawn even when the first card replaces it with 0. The preference is written at
    // once, so later cards keep their draw.
    if (engine::PlayerPrefs::GetInt(kFirstChestKey, 0) == 0) {
        hero = 0;
        engine::PlayerPrefs::SetInt(kFirstChestKey, 1);
    }
    return CardData(hero, amount);
}

void CardData::OnSetStone(int id, int amount) {
    itemType = CardItem::ItemType::STONE;
    ID = id;
    value = amount;
}

void CardData::OnSetCoinValue(int amount) {
    itemType = CardItem::ItemType::COIN;
    value = amount;
}

void CardData::OnSetGemValue(int amount) {
    itemType = CardItem::ItemType::GEM;
    value = amount;
}

void CardData::OnSetCommonKeyValue(int amount) {
    itemType = CardItem::ItemType::COMMON_KEY;
    value = amount;
}

void CardData::OnSetEpicKeyValue(int amount) {
    itemType = CardItem::ItemType::EPIC_KEY;
    value = amount;
}

void CardData::OnSetTicketSpinValue(int amount) {
    itemType = CardItem::ItemType::TICKET_SPIN;
    value = amount;
}

}  // namespace game::reward
