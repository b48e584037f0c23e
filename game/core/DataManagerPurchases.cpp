// The data store's purchase operations: the count of offers taken and the
// bought packs kept until credited. A pack is stored in the same save as the
// count and the offer's own marks, and dropped in the same save as its
// credit, so at any frame it is either waiting or credited, never both and
// never neither.
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/DataManager.h"

namespace game {
namespace {

// next is the id the coming pack will get. Ids start at 1, and -1 marks a record whose text could
// not be read.
struct PendingRecord {
    int next = 1;
    std::vector<PendingPack> packs;
};

// Rebuilds the record from its JSON text on each call, so nothing is cached between methods. An
// absent key gives an empty record with next at 1, and parsing runs without exceptions so that
// broken text arrives as a discarded value.
PendingRecord ReadPending() {
    PendingRecord r;
    const std::string text = engine::PlayerPrefs::GetString(DataManager::kPendingPacksKey, "");
    if (text.empty()) return r;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::LogError(std::string("[DataManager] the bought packs record \"") + DataManager::kPendingPacksKey +
                         "\" cannot be read: it is left as it is and no pack is credited from it");
        // StorePendingPack looks for this mark to set the old text aside before writing. Other
        // callers just see a record without packs.
        r.next = -1;
        return r;
    }
    r.next = j.value("next", 1);
    if (j.contains("packs") && j["packs"].is_array()) {
        for (const auto& p : j["packs"]) {
            if (!p.is_object()) continue;
            PendingPack pack;
            pack.id = p.value("id", 0);
            pack.location = p.value("location", std::string());
            if (p.contains("items") && p["items"].is_array()) {
                for (const auto& i : p["items"]) {
                    // An item is stored as [type, value, id], the order WritePending uses, so [t,
                    // 50, 3] reads back as type t, value 50, id 3. An entry of another shape is
                    // dropped while the rest of its pack is kept.
                    if (!i.is_array() || i.size() != 3 || !i[0].is_number_integer() || !i[1].is_number_integer() ||
                        !i[2].is_number_integer())
                        continue;
                    pack.items.push_back(
                        PackItem{static_cast<PackItemType>(i[0].get<int>()), i[1].get<int>(), i[2].get<int>()});
                }
            }
            // A missing id reads as 0, which is never handed out, so such an entry is dropped.
            if (pack.id > 0) r.packs.push_back(std::move(pack));
        }
    }
    return r;
}

// Replaces the whole stored record, so r must hold every pack that is to survive. The methods that
// call this follow it with AfterChange(true).
void WritePending(const PendingRecord& r) {
    nlohmann::json j;
    j["next"] = r.next;
    auto& packs = j["packs"] = nlohmann::json::array();
    for (const PendingPack& p : r.packs) {
        nlohmann::json items = nlohmann::json::array();
        for (const PackItem& i : p.items) items.push_back({static_cast<int>(i.item), i.value, i.id});
        packs.push_back({{"id", p.id}, {"location", p.location}, {"items", items}});
    }
    engine::PlayerPrefs::SetString(DataManager::kPendingPacksKey, j.dump());
}

}  // namespace

void DataManager::AddIapPurchased() {
    // The count stops at the largest int, since going past it would be undefined behaviour.
    if (saveData.totalIapPurchased_ < std::numeric_limits<int>::max()) ++saveData.totalIapPurchased_;
    AfterChange(true);
}

// Returns the id that IsPackPending and TakePendingPack later take. With next at 4, the pack
// becomes 4 and 5 is stored for the following one.
int DataManager::StorePendingPack(const std::vector<PackItem>& items, const std::string& location) {
    PendingRecord r = ReadPending();
    if (r.next < 0) {
        // A damaged record is kept for whoever looks into it; the new pack
        // starts a record of its own beside it.
        engine::PlayerPrefs::SetString(std::string(kPendingPacksKey) + ".damaged",
                                       engine::PlayerPrefs::GetString(kPendingPacksKey, ""));
        r = PendingRecord{};
    }
    // A stored next of 0 is lifted to 1, because ReadPending drops packs whose id is not positive.
    const int id = r.next < 1 ? 1 : r.next;
    r.next = id + 1;
    r.packs.push_back(PendingPack{id, location, items});
    WritePending(r);
    AfterChange(true);
    return id;
}

bool DataManager::IsPackPending(int id) const {
    for (const PendingPack& p : ReadPending().packs)
        if (p.id == id) return true;
    return false;
}

std::vector<PendingPack> DataManager::PendingPacks() const { return ReadPending().packs; }

// True is returned just to the call that removed the pack, so a second call with the same id gets
// false and must not credit again. An unreadable record holds no packs, so its text is not
// overwritten here.
bool DataManager::TakePendingPack(int id) {
    PendingRecord r = ReadPending();
    for (auto it = r.packs.begin(); it != r.packs.end(); ++it) {
        if (it->id != id) continue;
        r.packs.erase(it);
        WritePending(r);
        AfterChange(true);
        return true;
    }
    return false;
}

// item.id matters for just two kinds: the tier of a STONE and the hero of a HERO item, which is
// credited as fragments. REMOVE_ADS uses neither id nor value.
void DataManager::CreditPackItem(const PackItem& item, const std::string& location) {
    switch (item.item) {
        case PackItemType::COIN: AddMarev(item.value, location); break;
        case PackItemType::GEM: AddDiamond(item.value, location); break;
        case PackItemType::COMMON_KEY: AddCommonKey(item.value, location); break;
        case PackItemType::EPIC_KEY: AddEpicKey(item.value, location); break;
        case PackItemType::REMOVE_ADS: LockAds(); break;
        case PackItemType::FREE_REVIVAL: AddFreeRevival(item.value, location); break;
        case PackItemType::STONE: EarnStone(item.id, item.value, location); break;
        case PackItemType::HERO: AddFragment(item.id, item.value, location); break;
        case PackItemType::TICKET_SPIN: AddTicketSpin(item.value, location); break;
        // The kind was cast from a stored integer, so a number outside the listed kinds can
        // arrive. The other items of the pack are still credited.
        default:
            engine::LogWarning("[DataManager] a pack item of no known kind (" +
                               std::to_string(static_cast<int>(item.item)) + ") is skipped");
            break;
    }
}

void DataManager::CreditPendingPacks() {
    // The loop walks this copy, because TakePendingPack rewrites the stored record on each pass.
    const std::vector<PendingPack> packs = PendingPacks();
    if (packs.empty()) return;
    // Lives until the function returns, so the removals and the credits below share its scope.
    DeferSave oneSave(*this);
    for (const PendingPack& p : packs) {
        if (!TakePendingPack(p.id)) continue;
        engine::LogInfo("[DataManager] bought pack " + std::to_string(p.id) + " (" + p.location +
                        ") credited on this launch");
        for (const PackItem& item : p.items) CreditPackItem(item, p.location);
    }
}

}  // namespace game
