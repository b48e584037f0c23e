#pragma once
// The game clock: the device's local time read once, at the clock's first
// tick, then advanced by the real (unscaled) frame time; every frame it runs
// the registered timed tasks against it. It also counts the seconds played
// today for the online gift.
//
// The clock's state (its time, the task list, the pending changes) belongs to
// the current World, so a new World starts as a fresh process. The component
// lives on a kept object; Install makes one.
//
// The task list never changes while the tasks are run: a removal, and a
// registration made from inside a task's Update, are queued and applied at
// the start of the next tick, before any task runs.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/serial/DateTime.h"
#include "engine/serial/TimeSpan.h"

namespace engine {
class World;
}

namespace game {

class ScheduledTask;

class TrueTime : public engine::Component {
public:
    static constexpr const char* kUnknownTimeMessage = "Current time is unknow. NTP servers are not avaliable.";
    static constexpr const char* kOnlineSecondsKey = "time_get_online_reward";

    // Seconds played today (scaled time: frozen while the game is paused).
    int time_get_online_reward = 0;

    // The clock of the current World, or null before one was made.
    [[nodiscard]] static TrueTime* main();
    // Makes the clock on a new object "TrueTime" kept across scene loads.
    static TrueTime& Install(engine::World& world);

    // True once the clock has its time (from its first tick on).
    [[nodiscard]] static bool IsKnown();
    // Throws std::runtime_error(kUnknownTimeMessage) before the first tick:
    // test IsKnown first.
    [[nodiscard]] static engine::DateTime Now();
    // Local time minus universal time, taken at the first tick.
    [[nodiscard]] static engine::TimeSpan timeZone();
    // Raised once, with the time, when the clock first gets it.
    [[nodiscard]] static engine::Event<engine::DateTime>& onGetTime();

    // Registers a task. Before the clock has a time the registration waits for
    // it; inside the tick's walk of the tasks it waits for the next tick;
    // otherwise it is made at once: registered tasks with the same non-empty
    // uniqueID are removed, the task is appended and Initialize(Now) runs.
    static void Schedule(std::shared_ptr<ScheduledTask> task);
    // Queues the task for removal at the start of the next tick.
    static void Unschedule(const ScheduledTask& task);

    // Online seconds of today = 0, stored at once in the preferences.
    static void OnResetTimeGetRewardOnline();

    // The registered tasks, in registration order (for the debug panel and tests).
    [[nodiscard]] static std::vector<std::shared_ptr<ScheduledTask>> RegisteredTasks();
    [[nodiscard]] static std::shared_ptr<ScheduledTask> FindTask(std::string_view uniqueID);

protected:
    void Awake() override;
    void OnApplicationQuit() override;

private:
    engine::Routine RunTicks();
    engine::Routine CountOnlineSeconds();
};

}  // namespace game
