/*
 * Runs a timed task's pending callback once its time has come. Initialize takes the first call
 * from OnStart, Update compares it with the clock's time on each tick, and SetNextCall replaces
 * it.
 */
#include "game/core/ScheduledTask.h"

#include <atomic>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/serial/TimeSpan.h"
#include "game/core/TrueTime.h"

namespace game {
namespace {
// Relaxed order is enough: the serials need only differ, and no other data is published through
// the counter.
std::atomic<std::uint64_t> g_nextSerial{1};
}  // namespace

ScheduledTask::ScheduledTask() : serial_(g_nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

void ScheduledTask::Serialize(pugi::xml_node /*element*/) const {}

bool ScheduledTask::Deserialize(pugi::xml_node /*element*/) { return true; }

void ScheduledTask::Initialize(engine::DateTime now) { nextCall = OnStart(now); }

void ScheduledTask::Update(engine::DateTime now) {
    if (!nextCall) {
        TrueTime::Unschedule(*this);
        return;
    }
    if (nextCall->time > now) return;
    // A copy: the callback may replace nextCall (and with it this very function).
    std::function<void()> action = nextCall->action;
    if (!action) return;
    try {
        // nextCall is still due afterwards, so a callback that neither replaces it nor unschedules
        // the task runs again at the next update.
        action();
    } catch (const std::exception& e) {
        engine::LogError("[ScheduledTask] " + uniqueID + ": callback failed: " + e.what());
    } catch (...) {
        engine::LogError("[ScheduledTask] " + uniqueID + ": callback failed with an unknown error");
    }
}

void ScheduledTask::SetNextCall(std::function<void()> action, engine::DateTime time) {
    nextCall = NextCall{time, std::move(action)};
}

void ScheduledTask::SetNextCall(std::function<void()> action, float seconds) {
    // Rounding drops the float's error: 0.1f widens to about 100.0000015 milliseconds and becomes
    // 100.
    const double milliseconds = std::round(static_cast<double>(seconds) * 1000.0);
    SetNextCall(std::move(action), TrueTime::Now().AddMilliseconds(milliseconds));
}

}  // namespace game
