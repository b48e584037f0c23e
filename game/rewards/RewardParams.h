#pragma once
// The card list the reward card popup reveals card by card (chests, the star
// chest, the wheel's ten picks), with the builders of the chests' lists.
#include <vector>

#include "game/rewards/CardData.h"
#include "game/ui/DialogIndex.h"

namespace game {

struct RewardParams : DialogParams {
    std::vector<reward::CardData> listData;
    // The cards of `listData` are already the player's (credited with what
    // paid for them, in one save): the popup only turns them over. False: the
    // popup credits each card as its face shows and the rest when it closes.
    bool credited = false;

    // Credits every card of `listData` now and marks them credited. The caller
    // holds the save open (DataManager::DeferSave) with its own charge.
    void CreditAll();

    // Each builder replaces the list.
    // 2 default hero cards, then 1 card of 1 stone of a common tier.
    void OnGecCommonData();
    // 3 hero cards of 6 to 11 fragments, then 2 cards of 2 stones of an epic tier.
    void OnGetEpicData();
    // Ten epic chests at once: ten times the fragments, 20 stones a card.
    void OnGetEpicDatax10();
    // The star chest: 3 hero cards of 4 to 7 fragments, 2 cards of 1 common-tier stone.
    void OnGetEpicData2();
};

}  // namespace game
