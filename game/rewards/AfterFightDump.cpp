/*
 * Registers a callback for the "afterfight" section; it captures nothing and reads the preferences
 * and both popups' static state when it is called, not at registration. An unset spin key counts
 * as 0.
 */
#include "game/rewards/AfterFightDump.h"

#include "engine/core/World.h"
#include "engine/core/StateDump.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/battle/EndOfFight.h"
#include "game/rewards/PopupFreeSpin.h"
#include "game/rewards/PopupLuckyCard.h"

namespace game {

void RegisterAfterFightDump(engine::World& world) {
    world.Service<engine::StateDump>().AddSection("afterfight", [] {
        nlohmann::ordered_json j;
        j["remainingFreeSpin"] = engine::PlayerPrefs::GetInt(EndOfFight::kFreeSpinKey, 0);
        j["luckyCards"] = PopupLuckyCard::DumpState();
        j["freeSpin"] = PopupFreeSpin::DumpState();
        return j;
    });
}

}  // namespace game
