#pragma once
// A calendar date and time of day in ticks of 100 ns since 0001-01-01T00:00:00
// (proleptic Gregorian calendar), with a kind telling which clock it belongs to.
//
// The stored profile and save records hold these as tick counts and as
// round-trip texts, so both forms must stay exactly as they are.
//
// Local time is whatever offset this thread has been given with SetLocalOffset
// (default zero). Nothing here looks at the machine's time zone or clock: the
// app reads HostLocalOffset() once and passes it in, tests set the offset they
// want. Arithmetic saturates at MinValue/MaxValue rather than overflowing.
//
// Comparisons and equality look at the ticks only, not at the kind.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serial/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

// Numbered as the week is usually numbered in stored data: Sunday is 0.
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks outside [0, MaxTicks] saturate (use FromTicks to reject them).
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Invalid components (month 13, 30 February, hour 24...) log a warning and
    // give MinValue of that kind; use TryCreate to test them quietly.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    [[nodiscard]] static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0,
                                                           int minute = 0, int second = 0, int millisecond = 0,
                                                           DateTimeKind kind = DateTimeKind::Unspecified);
    // nullopt when the ticks are outside [0, MaxTicks].
    [[nodiscard]] static std::optional<DateTime> FromTicks(std::int64_t ticks,
                                                           DateTimeKind kind = DateTimeKind::Unspecified);
    [[nodiscard]] static DateTime FromUnixSeconds(std::int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);

    [[nodiscard]] static constexpr DateTime MinValue() { return DateTime(); }
    [[nodiscard]] static DateTime MaxValue() { return DateTime(MaxTicks); }

    [[nodiscard]] static bool IsLeapYear(int year);
    [[nodiscard]] static int DaysInMonth(int year, int month);  // 0 for an invalid month

    [[nodiscard]] std::int64_t Ticks() const { return ticks_; }
    [[nodiscard]] DateTimeKind Kind() const { return kind_; }
    [[nodiscard]] DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    [[nodiscard]] int Year() const;
    [[nodiscard]] int Month() const;
    [[nodiscard]] int Day() const;
    [[nodiscard]] int Hour() const;
    [[nodiscard]] int Minute() const;
    [[nodiscard]] int Second() const;
    [[nodiscard]] int Millisecond() const;
    [[nodiscard]] engine::DayOfWeek DayOfWeek() const;
    [[nodiscard]] int DayOfYear() const;  // 1 for 1 January
    [[nodiscard]] DateTime Date() const;  // midnight of the same day, same kind
    [[nodiscard]] TimeSpan TimeOfDay() const;

    // Fractional amounts are rounded to the nearest tick.
    [[nodiscard]] DateTime AddDays(double days) const;
    [[nodiscard]] DateTime AddHours(double hours) const;
    [[nodiscard]] DateTime AddMinutes(double minutes) const;
    [[nodiscard]] DateTime AddSeconds(double seconds) const;
    [[nodiscard]] DateTime AddMilliseconds(double milliseconds) const;
    [[nodiscard]] DateTime AddTicks(std::int64_t ticks) const;
    // Calendar steps: the day is clamped to the target month's length
    // (31 March + 1 month = 30 April; 29 February 2024 - 1 year = 28 February 2023).
    [[nodiscard]] DateTime AddMonths(int months) const;
    [[nodiscard]] DateTime AddYears(int years) const;

    [[nodiscard]] DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    [[nodiscard]] DateTime operator-(TimeSpan span) const { return *this + (-span); }
    [[nodiscard]] TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    [[nodiscard]] bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    [[nodiscard]] auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // Unspecified values are taken as local by ToUniversalTime and as universal
    // by ToLocalTime, so a value of unknown origin converts either way.
    [[nodiscard]] DateTime ToUniversalTime() const;
    [[nodiscard]] DateTime ToLocalTime() const;
    // Whole seconds since 1970-01-01T00:00:00Z (rounded down), after
    // ToUniversalTime.
    [[nodiscard]] std::int64_t ToUnixSeconds() const;

    // The local offset of this thread (local time minus universal time).
    // Clamped to +-14 hours and truncated to whole minutes, as real offsets are.
    static void SetLocalOffset(TimeSpan offset);
    [[nodiscard]] static TimeSpan LocalOffset();

    // "yyyy-MM-ddTHH:mm:ss", then "." and up to seven fraction digits with the
    // trailing zeros dropped (no dot for a whole second), then "Z" for Utc, the
    // local offset such as "+07:00" for Local, nothing for Unspecified.
    [[nodiscard]] std::string ToRoundTripString() const;
    // Reads that form with any fraction length (digits past the seventh are
    // dropped), a space in place of the "T", an offset written "+hh:mm",
    // "+hhmm" or "+hh", "yyyy-MM-ddTHH:mm", and a plain date "yyyy-MM-dd".
    // A text with an offset gives a Local value: the same instant seen with
    // this thread's local offset. Malformed or out-of-range text gives nullopt.
    [[nodiscard]] static std::optional<DateTime> Parse(std::string_view text);

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The machine's current offset from universal time, read from its time zone
// settings. For the app to pass into DateTime::SetLocalOffset once at start;
// engine logic never calls it.
[[nodiscard]] TimeSpan HostLocalOffset();

}  // namespace engine
