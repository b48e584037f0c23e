/*
 * Builds the popup's card lists by clearing the old list and appending hero cards before stone
 * cards, and credits a finished list card by card through CardItem::Credit.
 */
#include "game/rewards/RewardParams.h"

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/rewards/CardItem.h"

namespace game {
namespace {

// Both ends are included: the stream's Range leaves out its upper bound, so 6 and 11 become
// Range(6, 12).
int Uniform(int lo, int hi) { return engine::World::Current().RandomStream("rewards").Range(lo, hi + 1); }

// Each card is rolled once and then multiplied: with `times` 10 a roll of 7 gives 70, so 6 to 11
// becomes 60 to 110 in steps of ten.
void HeroCards(std::vector<reward::CardData>& list, int count, int lo, int hi, int times) {
    for (int i = 0; i < count; ++i) list.push_back(reward::CardData::Default(times * Uniform(lo, hi)));
}

// The tier is picked anew for each card, so two cards may carry the same one.
void StoneCards(std::vector<reward::CardData>& list, int count, int amount, bool epic) {
    for (int i = 0; i < count; ++i) {
        reward::CardData card;
        card.OnSetStone(epic ? GameManager::I().RandomStoneEpic() : GameManager::I().RandomStoneCommon(), amount);
        list.push_back(card);
    }
}

}  // namespace

void RewardParams::CreditAll() {
    if (credited) return;
    // Set before the loop, so a second call credits nothing. Fill the list first: cards added
    // later are left out.
    credited = true;
    for (const reward::CardData& card : listData) reward::CardItem::Credit(card.itemType, card.ID, card.value);
}

void RewardParams::OnGecCommonData() {
    listData.clear();
    listData.push_back(reward::CardData::Default());
    listData.push_back(reward::CardData::Default());
    StoneCards(listData, 1, 1, false);
}

void RewardParams::OnGetEpicData() {
    listData.clear();
    HeroCards(listData, 3, 6, 11, 1);
    StoneCards(listData, 2, 2, true);
}

void RewardParams::OnGetEpicDatax10() {
    listData.clear();
    HeroCards(listData, 3, 6, 11, 10);
    StoneCards(listData, 2, 20, true);
}

void RewardParams::OnGetEpicData2() {
    listData.clear();
    HeroCards(listData, 3, 4, 7, 1);
    StoneCards(listData, 2, 1, false);
}

}  // namespace game
