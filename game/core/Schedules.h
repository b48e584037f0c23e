#pragma once
// The schedules: one timed task per timed feature (free rewards, chests,
// offers, the online gift and the one-day period behind the daily reset).
// They share one shape, TimedSchedule: an end time `ExpiredTime` stored in the
// profile, a fixed period, a start rule and the countdown texts the screens
// show; the classes below only name themselves and pick their rules.
//
// Timers are polled: a feature asks IsCounDown whenever it draws. The end of a
// period raises no event.
#include <optional>
#include <string>
#include <string_view>

#include "engine/serial/DateTime.h"
#include "engine/serial/TimeSpan.h"
#include "game/core/ScheduledTask.h"

namespace game {

class CurrentUser;

class TimedSchedule : public ScheduledTask {
public:
    // What registering the schedule does when no period is stored.
    enum class StartRule {
        StartsPeriod,    // a new period starts at once and the profile is saved (so only
                         // the very first time: a period once run stays stored)
        SavesWhenIdle,   // stays idle; the profile is saved
        QuietWhenIdle,   // stays idle; nothing is saved
    };
    // The countdown texts, by layout.
    enum class Countdown {
        WholeHoursClock,   // "02:45:00", hours counted over days; "Timeup" once over
        DaysHoursMinutes,  // "2D 05H 07M"; "Timeup" once over
        HoursClock,        // "05:07:09" with the hours part; "00:00:00" once over
        HoursLetters,      // "05H 07M 09S"; zeros once over
        HoursMinutes,      // "05:07"; zeros once over
    };

    // End of the running (or last) period on the game clock; empty when the
    // schedule has never run one. A passed end stays stored: the schedule is
    // idle until its feature restarts it.
    std::optional<engine::DateTime> ExpiredTime;
    // The owning profile (which holds this schedule as a member).
    CurrentUser& user;
    const engine::TimeSpan delay;

    [[nodiscard]] const char* elementName() const { return elementName_; }
    [[nodiscard]] StartRule startRule() const { return startRule_; }

    // Stored period: its end-of-period callback at ExpiredTime. None: the start rule.
    [[nodiscard]] std::optional<NextCall> OnStart(engine::DateTime now) override;
    // One attribute "time": ExpiredTime's tick count, only when set.
    void Serialize(pugi::xml_node element) const override;
    // Without "time" no period is stored; a "time" that is not a tick count fails.
    [[nodiscard]] bool Deserialize(pugi::xml_node element) override;

    // True when the clock has a time and ExpiredTime is at or after it.
    [[nodiscard]] bool IsCounDown() const;
    [[nodiscard]] bool IsCountDown() const { return IsCounDown(); }
    // Starts a new period (and saves) unless one is counting down.
    void OnResetTimer();
    // The end-of-period callback: a passed end is cleared and the profile
    // saved, and the schedule leaves the clock. So the self-starting
    // schedules begin a new period at the next launch, and the others read
    // as idle until their feature restarts them.
    void OnPeriodEnd();

    // "..." without a clock time or a stored period; see Countdown for the rest.
    [[nodiscard]] std::string CountdownText(Countdown layout) const;

protected:
    TimedSchedule(CurrentUser& owner, const char* id, engine::TimeSpan period, const char* element, StartRule rule);
    // Run by OnResetTimer just before the new period is set.
    virtual void BeforeRestart() {}
    // Run by OnResetTimer after the save: the reset notices.
    virtual void AfterRestart() {}

private:
    const char* elementName_;
    StartRule startRule_;
};

class FreeCoinSchedule final : public TimedSchedule {
public:
    static constexpr const char* kElement = "freeCoinScheduleElement";
    explicit FreeCoinSchedule(CurrentUser& owner);
};

class FreeCoinVideoSchedule final : public TimedSchedule {
public:
    static constexpr const char* kElement = "freeCoinVideoScheduleElement";
    explicit FreeCoinVideoSchedule(CurrentUser& owner);
    [[nodiscard]] std::string GetTimer() const { return CountdownText(Countdown::WholeHoursClock); }
};

class FreeGemSchedule final : public TimedSchedule {
public:
    static constexpr const char* kElement = "freeGemScheduleElement";
    explicit FreeGemSchedule(CurrentUser& owner);
};

class FreeGemVideoSchedule final : public TimedSchedule {
public:
    static constexpr const char* kElement = "freeGemVideoScheduleElement";
    explicit FreeGemVideoSchedule(CurrentUser& owner);
    [[nodiscard]] std::string GetTimer() const { return CountdownText(Countdown::WholeHoursClock); }
};

class FreeSpinVideoSchedule final : public TimedSchedule {
public:
    static constexpr const char* kElement = "FreeSpinVideoScheduleElement";
    explicit FreeSpinVideoSchedule(CurrentUser& owner);
    [[nodiscard]] std::string GetTimer() const { return CountdownText(Countdown::WholeHoursClock); }
};

class CommonChestSchedule final : public TimedSchedule {
public:
    static constexpr const char* kElement = "commonChestScheduleElement";
    // The notice's text, delivered when the chest is free again.
    static constexpr const char* kNoticeBody = "Brave hero, the Common Chest is FREE again. Come and collect it!";
    explicit CommonChestSchedule(CurrentUser& owner);
    [[nodiscard]] std::string GetTimer() const { return CountdownText(Countdown::HoursClock); }

protected:
    void AfterRestart() override;
};

class EpicChestSchedule final : public TimedSchedule {
public:
    static constexpr const char* kElement = "epicChestScheduleElement";
    static constexpr const char* kNoticeBody = "Brave hero, the Epic Chest is FREE again. Come and collect it!";
    explicit EpicChestSchedule(CurrentUser& owner);
    [[nodiscard]] std::string GetTimer() const { return CountdownText(Countdown::DaysHoursMinutes); }

protected:
    void AfterRestart() override;
};

class OnedaySchedule final : public TimedSchedule {
public:
    static constexpr const char* kElement = "OnedayScheduleElement";
    explicit OnedaySchedule(CurrentUser& owner);
    [[nodiscard]] std::string GetTimer() const { return CountdownText(Countdown::HoursLetters); }
    [[nodiscard]] std::string GetTimerMinutesAndHour() const { return CountdownText(Countdown::HoursMinutes); }
    [[nodiscard]] std::string GetTimerMinutesAndHourAndSecond() const { return CountdownText(Countdown::HoursClock); }
};

class OnlineRewardSchedule final : public TimedSchedule {
public:
    static constexpr const char* kElement = "onlineReward_Element";
    explicit OnlineRewardSchedule(CurrentUser& owner);
};

class SaleHeroSchedule final : public TimedSchedule {
public:
    static constexpr const char* kElement = "HeroSaleScheduleElement";
    explicit SaleHeroSchedule(CurrentUser& owner);
    [[nodiscard]] std::string GetTimerMinutesAndHourAndSecond() const { return CountdownText(Countdown::HoursClock); }
};

class X2SuperSaleSchedule final : public TimedSchedule {
public:
    static constexpr const char* kElement = "FreeX2SuperSaleScheduleElement";
    // The double-value offer's stock, refilled at each new window.
    static constexpr const char* kStockKey = "counter.supersale";
    static constexpr int kStockPerWindow = 50;
    explicit X2SuperSaleSchedule(CurrentUser& owner);
    [[nodiscard]] std::string GetTimer() const { return CountdownText(Countdown::WholeHoursClock); }

protected:
    void BeforeRestart() override;
    void AfterRestart() override;
};

// A timer notice as every timed feature sends it: no badge, rescheduled,
// the default channel and the game's two icons; `delivery` on the device clock.
void SendTimerNotice(int id, const std::string& title, const std::string& body, engine::DateTime delivery);
// The id of a notice named by its text alone: the same text, the same id on every run.
[[nodiscard]] int TextNoticeId(std::string_view text);
// "hh:mm:ss" with the hours counted over days (51:00:00); a negative span shows as 00:00:00.
[[nodiscard]] std::string WholeHoursClockText(engine::TimeSpan span);

// The tick count of a stored time attribute: a plain signed decimal integer
// within the date range; anything else is none.
[[nodiscard]] std::optional<engine::DateTime> ParseStoredTicks(const char* text);
// A stored time as the attribute `name` of a task's element: written only when set.
void WriteStoredTime(pugi::xml_node element, const char* name, const std::optional<engine::DateTime>& value);
// Without the attribute the time is empty; false (the time left as it was)
// when the attribute is not a tick count.
[[nodiscard]] bool ReadStoredTime(pugi::xml_node element, const char* name, std::optional<engine::DateTime>& value);

}  // namespace game
