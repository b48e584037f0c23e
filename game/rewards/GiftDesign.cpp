/*
 * Holds the rules behind the gift tables: what an online gift is worth, whether a free cell takes
 * another video, when the badges light and how a gift is paid. Counts are read from the prefs and
 * DataManager at each call and nothing is cached, so cells, badges and the dump agree. GrantGift
 * is the way from a currency kind to the grant dialog.
 */
#include "game/rewards/GiftDesign.h"

#include <memory>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/TrueTime.h"
#include "game/shop/BuyMarevDialogParams.h"
#include "game/shop/TradeGrant.h"

namespace game::gifts {

// With mapCurrent 3, a base of 800 coins becomes 2300 and a base of 5 gems becomes 65.
int OnlineValue(CurrencyType kind, int baseValue, int mapCurrent) {
    switch (kind) {
        case CurrencyType::MAREVE: return baseValue + 500 * mapCurrent;
        case CurrencyType::GEM: return baseValue + 20 * mapCurrent;
        default: return baseValue;
    }
}

std::string FreeGiftKey(int cell) { return "freegift_" + std::to_string(cell); }
std::string FreeGiftDailyKey(int cell) { return "daily_freegift_" + std::to_string(cell); }

bool FreeCellOpen(int cell) {
    if (cell < 0 || cell >= static_cast<int>(kFreeCells.size())) return false;
    const FreeCell& c = kFreeCells[static_cast<std::size_t>(cell)];
    const int total = engine::PlayerPrefs::GetInt(FreeGiftKey(cell), 0);
    const int daily = engine::PlayerPrefs::GetInt(FreeGiftDailyKey(cell), 0);
    // Two limits: the daily cap holds for every cell, the total only where isSaveValue is set. The
    // stone cell takes 5 videos a day and closes at 20, so filling it needs at least four days'
    // caps.
    return daily < c.max_value_daily && !(c.isSaveValue && total >= c.cost);
}

bool OnlineGiftReady() {
    const TrueTime* clock = TrueTime::main();
    // Without a clock the time counts as 0, so no gift is ready.
    const int online = clock != nullptr ? clock->time_get_online_reward : 0;
    if (online < kOnlineGiftSeconds || !DataManager::Exists()) return false;
    // Only the gift after the last one collected can be waiting.
    return DataManager::I().get_online_reward_counter() + 1 < static_cast<int>(kOnlineRow.size());
}

bool FreeGiftReady() {
    for (int i = 0; i < static_cast<int>(kFreeCells.size()); ++i)
        if (FreeCellOpen(i)) return true;
    return false;
}

const char* CurrencyName(CurrencyType kind) {
    switch (kind) {
        case CurrencyType::MAREVE: return "MAREVE";
        case CurrencyType::FRAGMENT: return "FRAGMENT";
        case CurrencyType::ADS: return "ADS";
        case CurrencyType::DIRECT_ADS: return "DIRECT_ADS";
        case CurrencyType::COMMING_SOON: return "COMMING_SOON";
        case CurrencyType::NOEL_GIFT: return "NOEL_GIFT";
        case CurrencyType::GEM: return "GEM";
        case CurrencyType::KEY_EPIC: return "KEY_EPIC";
        case CurrencyType::KEY_COMMON: return "KEY_COMMON";
        case CurrencyType::STONE: return "STONE";
        case CurrencyType::TICKET_SPIN: return "TICKET_SPIN";
    }
    return "UNKNOWN";
}

bool GrantGift(CurrencyType kind, int amount, bool isX2, const std::string& location) {
    switch (kind) {
        case CurrencyType::MAREVE:
            GrantTrade(std::make_shared<BuyMarevDialogParams>(amount, isX2, location), nullptr);
            return true;
        case CurrencyType::GEM: GrantTrade(std::make_shared<GemDialogParams>(amount, isX2, location), nullptr); return true;
        case CurrencyType::KEY_EPIC:
            GrantTrade(std::make_shared<EpicKeyDialogParams>(amount, isX2, location), nullptr);
            return true;
        case CurrencyType::KEY_COMMON:
            GrantTrade(std::make_shared<CommonKeyDialogParams>(amount, isX2, location), nullptr);
            return true;
        case CurrencyType::STONE:
            // One tier is drawn per call, so all stones of a gift share it.
            GrantTrade(std::make_shared<StoneDialogParams>(amount, GameManager::I().RandomStoneCommon(), isX2, location),
                       nullptr);
            return true;
        default: return false;
    }
}

}  // namespace game::gifts
