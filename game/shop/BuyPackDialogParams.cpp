/*
 * Fills the record a pack dialog reads: a list of items in display order and the location they are
 * credited under. The filling methods first call Begin, which stores the location and swaps in a
 * fresh list, and then append through Add. Chapter amounts come from one table that feeds both the
 * list and the offer text, so the two cannot drift apart.
 */
#include "game/shop/BuyPackDialogParams.h"

#include <algorithm>

#include "game/rewards/RewardLooks.h"

namespace game {

BuyPackDialogParams::ChapterPack BuyPackDialogParams::ChapterContents(int chapter) {
    switch (chapter) {
        // Each row follows the field order of ChapterPack: epic keys, stones, stone tier, gems,
        // free revivals. Chapter 0 is thus 2 keys, 20 stones of tier 0, 500 gems and 5 revivals.
        // Moving a field in the struct would shift the meaning of the rows without a compile
        // error.
        case 0: return {2, 20, 0, 500, 5};
        case 1: return {5, 50, 1, 1000, 10};
        case 2: return {5, 50, 2, 1500, 10};
        case 3: return {20, 80, 3, 5000, 10};
        case 4: return {50, 100, 4, 20000, 50};
        case 5: return {50, 50, 5, 20000, 50};
        default: return {50, 25, 6, 20000, 50};
    }
}

std::string BuyPackDialogParams::ChapterContentsText(int chapter) {
    const ChapterPack c = ChapterContents(chapter);
    return std::to_string(c.epicKeys) + " epic keys\n" + std::to_string(c.stones) + " " + StoneRankLetter(c.stoneTier) +
           " stones\n" + std::to_string(c.gems) + " gems\n" + std::to_string(c.freeRevivals) + " free revivals";
}

void BuyPackDialogParams::Begin(const std::string& where) {
    location = where;
    // A new list, not a cleared one: a dialog still holding the earlier shared list keeps its
    // items.
    listData = std::make_shared<std::vector<PackData>>();
}

void BuyPackDialogParams::Add(PackItemType item, int value, int id) { listData->push_back(PackData{item, value, id}); }

void BuyPackDialogParams::OnGetPackKey(const std::string& where, int chapter) {
    Begin(where);
    const ChapterPack c = ChapterContents(chapter);
    Add(PackItemType::EPIC_KEY, c.epicKeys);
    Add(PackItemType::STONE, c.stones, c.stoneTier);
    Add(PackItemType::GEM, c.gems);
    Add(PackItemType::FREE_REVIVAL, c.freeRevivals);
}

void BuyPackDialogParams::OnGetValue(const std::string& where, int gem, int coin) {
    Begin(where);
    // Zero or negative amounts add no item, so a call with neither amount positive leaves an empty
    // list.
    if (gem > 0) Add(PackItemType::GEM, gem);
    if (coin > 0) Add(PackItemType::COIN, coin);
}

void BuyPackDialogParams::OnGetValueScroll(const std::string& where, std::span<const int> ids,
                                           std::span<const int> values) {
    Begin(where);
    const std::size_t n = std::min(ids.size(), values.size());
    // Position i pairs an id with its amount, so a skipped amount does not shift the later pairs.
    for (std::size_t i = 0; i < n; ++i)
        if (values[i] > 0) Add(PackItemType::STONE, values[i], ids[i]);
}

void BuyPackDialogParams::OnGetStarterPack(const std::string& where) {
    Begin(where);
    Add(PackItemType::GEM, 1400);
    Add(PackItemType::COIN, 80000);
    // The amount comes first, then the id: 30 for hero id 0, and below it 20 stones of tier 0.
    Add(PackItemType::HERO, 30, 0);
    Add(PackItemType::STONE, 20, 0);
}

void BuyPackDialogParams::OnGetPackGem(const std::string& where) {
    Begin(where);
    Add(PackItemType::GEM, 1000);
    Add(PackItemType::COIN, 50000);
}

void BuyPackDialogParams::OnGetPack10(const std::string& where) {
    Begin(where);
    Add(PackItemType::TICKET_SPIN, 10);
    Add(PackItemType::STONE, 100, 5);
    Add(PackItemType::GEM, 8000);
}

void BuyPackDialogParams::OnGetPackRemoveAds(const std::string& where) {
    Begin(where);
    Add(PackItemType::GEM, 1000);
    Add(PackItemType::REMOVE_ADS, 1);
}

}  // namespace game
