#pragma once
// One item of a pack: its kind, amount and, for stones and heroes, which
// tier or hero. The pack dialog shows lists of these; the data store keeps a
// bought pack's list until it has been credited.
#include <string>
#include <vector>

namespace game {

enum class PackItemType : int {
    COIN = 0,
    GEM = 1,
    COMMON_KEY = 2,
    EPIC_KEY = 3,
    REMOVE_ADS = 4,
    FREE_REVIVAL = 5,
    STONE = 6,
    HERO = 7,
    TICKET_SPIN = 8,
};
inline constexpr int kPackItemTypeCount = 9;

struct PackItem {
    PackItemType item = PackItemType::COIN;
    int value = 0;
    int id = 0;  // the soul-stone tier for STONE, the hero for HERO; 0 otherwise
    bool operator==(const PackItem&) const = default;
};

// A bought pack not yet credited.
struct PendingPack {
    int id = 0;
    std::string location;
    std::vector<PackItem> items;
};

}  // namespace game
