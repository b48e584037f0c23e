#pragma once
// Base of every timer that must survive a restart: a small plain object owned
// by the player profile, run once per frame by the game clock (TrueTime) and
// stored as one element of the profile's XML text.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "engine/serial/DateTime.h"

namespace game {

class ScheduledTask {
public:
    // The task's pending callback: it runs on the first tick at or after `time`.
    struct NextCall {
        engine::DateTime time;
        std::function<void()> action;
    };

    ScheduledTask();
    virtual ~ScheduledTask() = default;
    ScheduledTask(const ScheduledTask&) = delete;
    ScheduledTask& operator=(const ScheduledTask&) = delete;

    // The clock keeps at most one registered task per non-empty name.
    std::string uniqueID;
    std::optional<NextCall> nextCall;

    // Called when the clock registers the task (the clock has a time by then):
    // decides the first pending callback, or none.
    [[nodiscard]] virtual std::optional<NextCall> OnStart(engine::DateTime now) = 0;
    // Writes the task's state as attributes of its profile element.
    virtual void Serialize(pugi::xml_node element) const;
    // Reads the state back; false when the element holds something that is
    // not ours (a bad number), so the profile reader can refuse the text.
    [[nodiscard]] virtual bool Deserialize(pugi::xml_node element);

    // nextCall = OnStart(now).
    void Initialize(engine::DateTime now);
    // Once per frame while registered. Without a pending call the task leaves
    // the clock at the next tick; a due callback runs, and whatever it throws
    // is logged so that the other tasks still run. The pending call is kept:
    // a callback that wants to run again installs a new one.
    void Update(engine::DateTime now);

    void SetNextCall(std::function<void()> action, engine::DateTime time);
    // At the clock's current time plus `seconds`, taken to the nearest whole millisecond.
    void SetNextCall(std::function<void()> action, float seconds);

    // Identity for the clock's queued removals: never reused within a process,
    // so a queued removal can never hit a different task at the same address.
    [[nodiscard]] std::uint64_t Serial() const { return serial_; }

private:
    std::uint64_t serial_;
};

}  // namespace game
