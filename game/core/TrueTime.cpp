/*
 * Runs the game clock and the timed tasks that depend on it. Awake makes the first component the
 * World's main clock and starts two coroutines: RunTicks sets the time, then each frame advances
 * it, applies the queued changes and updates the tasks, while CountOnlineSeconds counts play time.
 * The static methods work on the ClockState of the current World. Schedule registers at once,
 * queues, or waits for the first time, depending on that state, and Unschedule only queues.
 */
#include "game/core/TrueTime.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/DateTimeHelper.h"
#include "game/core/ScheduledTask.h"

namespace game {
namespace {

// What the clock keeps for the whole run of one World.
struct ClockState {
    struct Change {
        enum class Kind { Add, Remove };
        Kind kind;
        std::shared_ptr<ScheduledTask> task;  // for Add
        std::uint64_t serial;                 // for Remove
    };

    engine::Ref<TrueTime> main;
    std::optional<engine::DateTime> now;
    engine::TimeSpan timeZone;
    std::vector<std::shared_ptr<ScheduledTask>> tasks;  // registration order
    std::vector<Change> pending;                        // applied in order at the next tick
    engine::Event<engine::DateTime> onGetTime;
    // True only while RunTicks updates the tasks; Schedule then queues instead of touching the
    // list.
    bool walking = false;
};

ClockState& State() { return engine::World::Current().Service<ClockState>(); }

// Needs state.now to be set, since it is dereferenced for Initialize.
void Register(ClockState& state, const std::shared_ptr<ScheduledTask>& task) {
    // A registration made after a queued removal of the same task wins over it.
    std::erase_if(state.pending, [&](const ClockState::Change& c) {
        return c.kind == ClockState::Change::Kind::Remove && c.serial == task->Serial();
    });
    // Tasks without an ID never replace one another.
    if (!task->uniqueID.empty()) {
        std::erase_if(state.tasks, [&](const std::shared_ptr<ScheduledTask>& t) { return t->uniqueID == task->uniqueID; });
    }
    state.tasks.push_back(task);
    // A task whose start throws is logged but stays in the list, so it still gets its updates.
    try {
        task->Initialize(*state.now);
    } catch (const std::exception& e) {
        engine::LogError("[TrueTime] " + task->uniqueID + ": start failed: " + e.what());
    }
}

void ApplyPending(ClockState& state) {
    if (state.pending.empty()) return;
    // The queue is moved out first because Initialize may queue a removal; that one lands in the
    // emptied list and waits for the next tick.
    std::vector<ClockState::Change> changes = std::move(state.pending);
    state.pending.clear();
    for (const ClockState::Change& change : changes) {
        if (change.kind == ClockState::Change::Kind::Remove) {
            std::erase_if(state.tasks,
                          [&](const std::shared_ptr<ScheduledTask>& t) { return t->Serial() == change.serial; });
        } else {
            Register(state, change.task);
        }
    }
}

}  // namespace

TrueTime* TrueTime::main() { return State().main.get(); }

TrueTime& TrueTime::Install(engine::World& world) {
    engine::GameObject& object = world.CreateObject("TrueTime");
    world.DontDestroyOnLoad(object);
    return object.AddComponent<TrueTime>();
}

bool TrueTime::IsKnown() { return State().now.has_value(); }

engine::DateTime TrueTime::Now() {
    const ClockState& state = State();
    if (!state.now) throw std::runtime_error(kUnknownTimeMessage);
    return *state.now;
}

engine::TimeSpan TrueTime::timeZone() { return State().timeZone; }

engine::Event<engine::DateTime>& TrueTime::onGetTime() { return State().onGetTime; }

void TrueTime::Schedule(std::shared_ptr<ScheduledTask> task) {
    if (!task) return;
    ClockState& state = State();
    if (!state.now) {
        // The handler keeps the task alive and calls Schedule again once the time is known.
        state.onGetTime.Subscribe([task](engine::DateTime) { Schedule(task); });
        return;
    }
    if (state.walking) {
        state.pending.push_back({ClockState::Change::Kind::Add, std::move(task), 0});
        return;
    }
    Register(state, task);
}

void TrueTime::Unschedule(const ScheduledTask& task) {
    // Stores the serial, not the task, so a waiting removal does not keep it alive. Until the next
    // tick the task remains listed and may still be updated.
    State().pending.push_back({ClockState::Change::Kind::Remove, nullptr, task.Serial()});
}

void TrueTime::OnResetTimeGetRewardOnline() {
    // The live counter must be cleared too, or OnApplicationQuit would write the old count back.
    if (TrueTime* clock = main()) clock->time_get_online_reward = 0;
    engine::PlayerPrefs::SetInt(kOnlineSecondsKey, 0);
}

std::vector<std::shared_ptr<ScheduledTask>> TrueTime::RegisteredTasks() { return State().tasks; }

// Searches registered tasks only; one still queued or waiting for the time is not found.
std::shared_ptr<ScheduledTask> TrueTime::FindTask(std::string_view uniqueID) {
    for (const auto& task : State().tasks)
        if (task->uniqueID == uniqueID) return task;
    return nullptr;
}

void TrueTime::Awake() {
    ClockState& state = world().Service<ClockState>();
    if (state.main && state.main.get() != this) {
        // Two clocks would advance the time twice a frame; the first one keeps running.
        engine::LogWarning("[TrueTime] a clock is already running; this one stays idle");
        return;
    }
    state.main = this;
    time_get_online_reward = engine::PlayerPrefs::GetInt(kOnlineSecondsKey, 0);
    StartCoroutine(RunTicks());
    StartCoroutine(CountOnlineSeconds());
}

void TrueTime::OnApplicationQuit() {
    ClockState& state = world().Service<ClockState>();
    // An idle second clock never loaded the count, so saving its 0 would erase the real one.
    if (state.main.get() != this) return;
    engine::PlayerPrefs::SetInt(kOnlineSecondsKey, time_get_online_reward);
}

engine::Routine TrueTime::RunTicks() {
    engine::World& w = world();
    {
        ClockState& state = w.Service<ClockState>();
        const engine::DateTime local = DateTimeHelper::GetTimeNow();
        // Local 15:00 against universal 13:00 gives +2 hours.
        state.timeZone = local - DateTimeHelper::GetUtcNow();
        // The time must be set before the event is raised: the waiting handlers call Schedule,
        // which would otherwise subscribe them again.
        state.now = local;
        state.onGetTime.Raise(local);
        // Raised once only: drop the deferred registrations it held.
        state.onGetTime.Clear();
    }
    for (;;) {
        ClockState& state = w.Service<ClockState>();
        *state.now += engine::TimeSpan::FromSeconds(static_cast<double>(w.unscaledDeltaTime()));
        // Runs after the time has advanced, so a queued task is initialized with the same time its
        // first Update receives.
        ApplyPending(state);
        state.walking = true;
        for (std::size_t i = 0; i < state.tasks.size(); ++i) {
            const std::shared_ptr<ScheduledTask> task = state.tasks[i];  // alive for the whole call
            task->Update(*state.now);
        }
        state.walking = false;
        co_await engine::NextFrame{};
    }
}

engine::Routine TrueTime::CountOnlineSeconds() {
    for (;;) {
        // Waiting comes before counting, so an unfinished second is not counted.
        co_await engine::WaitForSeconds{1.0f};
        ++time_get_online_reward;
    }
}

}  // namespace game
