/*
 * Builds a JSON snapshot of the gift state for the state dump. It reads the same prefs, counters
 * and rule functions that the gift screens use, so the dump shows what they would decide at that
 * moment. RegisterGiftsDump adds it as a section whose callback builds a fresh snapshot each time.
 */
#include "game/rewards/GiftsDump.h"

#include "engine/core/World.h"
#include "engine/core/StateDump.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/DataManager.h"
#include "game/core/TrueTime.h"
#include "game/rewards/GiftDesign.h"
#include "game/rewards/OnlineAndFreeDialog.h"
#include "game/rewards/PopupDailyGift.h"
#include "game/ui/DialogManager.h"

namespace game {

nlohmann::ordered_json DumpGifts() {
    nlohmann::ordered_json j;
    // Before the data is loaded the section is a JSON null, not an object of zeros.
    if (!DataManager::Exists() || !DataManager::I().IsInitialised()) return j;
    const DataManager& data = DataManager::I();
    j["calendar"] = PopupDailyGift::DumpState();
    const TrueTime* clock = TrueTime::main();
    // ordered_json keeps its members in a vector, so adding a key can move the others. Fill the
    // array through this reference before "seconds" joins "online"; `free` below likewise comes
    // before "badges".
    auto& videos = j["online"]["videoCollected"] = nlohmann::ordered_json::array();
    for (std::size_t v = 0; v < gifts::kVideoRow.size(); ++v)
        videos.push_back(engine::PlayerPrefs::GetInt(gifts::kVideoCollectedKey + std::to_string(v), 0));
    j["online"]["seconds"] = clock != nullptr ? clock->time_get_online_reward : 0;
    j["online"]["counter"] = data.get_online_reward_counter();
    j["online"]["counterVideo"] = data.get_online_reward_counter_video();
    auto& free = j["free"] = nlohmann::ordered_json::array();
    for (int i = 0; i < static_cast<int>(gifts::kFreeCells.size()); ++i)
        free.push_back({{"total", engine::PlayerPrefs::GetInt(gifts::FreeGiftKey(i), 0)},
                        {"daily", engine::PlayerPrefs::GetInt(gifts::FreeGiftDailyKey(i), 0)},
                        {"open", gifts::FreeCellOpen(i)}});
    j["badges"] = {{"online", gifts::OnlineGiftReady()}, {"free", gifts::FreeGiftReady()}};
    if (DialogManager::Exists())
        if (auto* dialog = dynamic_cast<OnlineAndFreeDialog*>(DialogManager::I().Instance(DialogIndex::OnlineAndFreeDialog)))
            j["dialog"] = {{"shown", dialog->isShow}, {"tab", dialog->FreeShown() ? "free" : "online"}};
    return j;
}

void RegisterGiftsDump(engine::World& world) {
    world.Service<engine::StateDump>().AddSection("gifts", [] { return DumpGifts(); });
}

}  // namespace game
