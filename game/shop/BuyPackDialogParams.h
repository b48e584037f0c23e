#pragma once
// What a bought pack holds, for the pack dialog: its items in display order
// and the analytics location of every credit. The catalogue operations fix
// the contents of each pack the offers sell. The list is shared with the
// dialog that shows it (the same list, not a copy), so once the dialog has
// credited the pack the record's list is empty too.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/core/PackItem.h"
#include "game/ui/DialogIndex.h"

namespace game {

struct BuyPackDialogParams : DialogParams {
    using PackData = PackItem;

    std::shared_ptr<std::vector<PackData>> listData = std::make_shared<std::vector<PackData>>();
    std::string location;
    // The bought pack as the data store keeps it until credited (0: a pack
    // the store does not keep, credited by the dialog alone).
    int pendingId = 0;

    // Each sets `location` and replaces `listData` with a new list.
    void OnGetPackKey(const std::string& where, int chapter);
    void OnGetValue(const std::string& where, int gem, int coin);
    // One stone item per position whose amount is positive, walking the
    // shorter of the two arrays.
    void OnGetValueScroll(const std::string& where, std::span<const int> ids, std::span<const int> values);
    void OnGetStarterPack(const std::string& where);
    void OnGetPackGem(const std::string& where);
    void OnGetPack10(const std::string& where);
    void OnGetPackRemoveAds(const std::string& where);

    // The chapter pack's contents (chapter 0 = the first; any other value
    // than 0 to 5 gets the last row).
    struct ChapterPack {
        int epicKeys, stones, stoneTier, gems, freeRevivals;
    };
    [[nodiscard]] static ChapterPack ChapterContents(int chapter);
    // The chapter pack's contents as its offers list them, one item a line.
    [[nodiscard]] static std::string ChapterContentsText(int chapter);

private:
    void Begin(const std::string& where);
    void Add(PackItemType item, int value, int id = 0);
};

}  // namespace game
