#pragma once
// One reward card: a hero-fragment card (hero and amount), a soul-stone card
// (tier and amount), or a coin, gem or key card.
#include "game/rewards/CardItem.h"

namespace game::reward {

struct CardData {
    int ID = 0;  // hero index for hero cards, stone tier for stone cards
    int value = 0;
    CardItem::ItemType itemType = CardItem::ItemType::HERO;

    CardData() = default;
    CardData(int id, int amount) : ID(id), value(amount), itemType(CardItem::ItemType::HERO) {}

    // A hero card of a random hero with 2 or 3 fragments. The very first one
    // ever made is for hero 0 (the preference "firtchest" remembers it).
    [[nodiscard]] static CardData Default();
    // The same with the given amount.
    [[nodiscard]] static CardData Default(int amount);

    void OnSetStone(int id, int amount);
    void OnSetCoinValue(int amount);
    void OnSetGemValue(int amount);
    void OnSetCommonKeyValue(int amount);
    void OnSetEpicKeyValue(int amount);
    void OnSetTicketSpinValue(int amount);

    static constexpr const char* kFirstChestKey = "firtchest";
    friend bool operator==(const CardData&, const CardData&) = default;
};

}  // namespace game::reward
