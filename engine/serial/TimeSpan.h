#pragma once
// A signed length of time in ticks of 100 ns.
//
// Every operation that could leave the 64-bit tick range saturates at MinValue
// or MaxValue instead of wrapping, so a corrupt stored period can never turn
// into undefined behaviour; a NaN given to a From* factory gives Zero and one
// log line.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 600'000'000;
    static constexpr std::int64_t TicksPerHour = 36'000'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // Components may be negative or exceed their usual range (90 minutes is
    // fine); the total saturates.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    [[nodiscard]] static TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest tick.
    [[nodiscard]] static TimeSpan FromDays(double days);
    [[nodiscard]] static TimeSpan FromHours(double hours);
    [[nodiscard]] static TimeSpan FromMinutes(double minutes);
    [[nodiscard]] static TimeSpan FromSeconds(double seconds);
    [[nodiscard]] static TimeSpan FromMilliseconds(double milliseconds);

    [[nodiscard]] static constexpr TimeSpan Zero() { return TimeSpan(0); }
    [[nodiscard]] static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    [[nodiscard]] static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

    [[nodiscard]] constexpr std::int64_t Ticks() const { return ticks_; }

    // Components, truncated toward zero; all carry the sign of the span
    // (minus 90 minutes has Hours -1 and Minutes -30).
    [[nodiscard]] int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    [[nodiscard]] int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    [[nodiscard]] int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    [[nodiscard]] int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    [[nodiscard]] int Milliseconds() const {
        return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000);
    }

    [[nodiscard]] double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    [[nodiscard]] double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    [[nodiscard]] double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    [[nodiscard]] double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    [[nodiscard]] double TotalMilliseconds() const {
        return static_cast<double>(ticks_) / TicksPerMillisecond;
    }

    [[nodiscard]] TimeSpan Duration() const;  // absolute value (saturating)
    [[nodiscard]] TimeSpan operator-() const;
    [[nodiscard]] TimeSpan operator+(TimeSpan other) const;
    [[nodiscard]] TimeSpan operator-(TimeSpan other) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    [[nodiscard]] constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]": days only when non-zero, the fraction only
    // when non-zero and then always seven digits ("1.02:03:04.5000000").
    [[nodiscard]] std::string ToString() const;
    // Reads the form above with one or two digit fields and a fraction of one to
    // seven digits; also "hh:mm" and a bare day count ("3"). Hours must be below
    // 24, minutes and seconds below 60. Anything else gives nullopt.
    [[nodiscard]] static std::optional<TimeSpan> Parse(std::string_view text);

private:
    std::int64_t ticks_ = 0;
};

namespace detail {
// Saturating tick arithmetic shared with DateTime.
[[nodiscard]] std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
[[nodiscard]] std::int64_t SaturatingMul(std::int64_t a, std::int64_t b);
// value * ticksPerUnit rounded to the nearest tick, saturated; NaN gives 0
// and a log line naming `what`.
[[nodiscard]] std::int64_t TicksFromDouble(double value, std::int64_t ticksPerUnit, std::string_view what);
}  // namespace detail

}  // namespace engine
