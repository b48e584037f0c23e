/*
 * Writes the clock, the energy and the profile's timed schedules into one JSON object, and
 * registers that writer as a section of the state dump. Times pass through a helper that turns a
 * missing time into null, so a timer that is not set still shows its key. Without a profile the
 * object ends after the energy.
 */
#include "game/rewards/TimersDump.h"

#include <memory>
#include <string>

#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "game/core/CurrentUser.h"
#include "game/core/LifeSystemTask.h"
#include "game/core/TrueTime.h"

namespace game {
namespace {

// The game clock is the device's wall time: shown without an offset, so a
// dump reads the same whatever the host's time zone.
std::string WallTime(engine::DateTime time) { return engine::DateTime(time.Ticks()).ToRoundTripString(); }

nlohmann::ordered_json TimeOrNull(const std::optional<engine::DateTime>& time) {
    if (!time) return nullptr;
    return WallTime(*time);
}

}  // namespace

nlohmann::ordered_json DumpTimers() {
    nlohmann::ordered_json j;
    j["clock"] = TrueTime::IsKnown() ? nlohmann::ordered_json(WallTime(TrueTime::Now())) : nullptr;
    j["energy"] = LifeSystemTask::LifeCurrent();
    // Held until the function returns, because `life` and the schedule pointers below refer into
    // the user.
    const std::shared_ptr<CurrentUser> user = CurrentUser::main();
    if (!user) return j;
    const LifeSystemTask& life = user->lifeSystem;
    j["nextEnergy"] = TimeOrNull(life.nextLifeTime);
    j["energyFull"] = life.IsFull();
    // A reference into `j`: adding another key to `j` while it is in use could move the object it
    // refers to.
    auto& schedules = j["schedules"] = nlohmann::ordered_json::object();
    const TimedSchedule* all[] = {&user->onlineRewardSchedule, &user->_freeCoinSchedule,
                                  &user->_freeCoinVideoSchedule, &user->_freeGemSchedule,
                                  &user->_freeGemVideoSchedule, &user->_CommonChestSchedule,
                                  &user->_EpicChestSchedule, &user->_OnedaySchedule,
                                  &user->_FreeSpinVideoSchedule, &user->_X2SuperSaleSchedule,
                                  &user->_SaleHeroSchedule};
    // Keyed by uniqueID, so two schedules with the same id would share one entry and the later one
    // would win.
    for (const TimedSchedule* schedule : all) {
        schedules[schedule->uniqueID] = {{"end", TimeOrNull(schedule->ExpiredTime)},
                                         {"counting", schedule->IsCounDown()}};
    }
    return j;
}

void RegisterTimersDump(engine::World& world) {
    world.Service<engine::StateDump>().AddSection("timers", [] { return DumpTimers(); });
}

}  // namespace game
