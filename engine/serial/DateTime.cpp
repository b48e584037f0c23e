/*
 * Converts between a single tick count since 0001-01-01 and calendar fields, text and Unix
 * seconds. Calendar fields are not stored: each accessor derives them from the ticks, and the
 * arithmetic works on ticks and goes back through the clamping constructor, so results outside the
 * range stop at its ends. Local time rests on one fixed offset per thread, which conversion,
 * formatting and parsing read at the moment of the call. A thread that needs local times must
 * therefore set its offset first.
 */
#include "engine/serial/DateTime.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::int64_t kDaysTo1970 = 719'162;  // from 0001-01-01 to 1970-01-01
// The widest offset SetLocalOffset keeps, in either direction.
constexpr std::int64_t kMaxOffsetTicks = 14 * TimeSpan::TicksPerHour;

// Starts at zero on each thread, and setting it on one thread leaves the others unchanged.
thread_local std::int64_t t_localOffsetTicks = 0;

std::int64_t Clamp(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks); }

// Days since 0001-01-01 of a valid civil date (after H. Hinnant's public-domain
// calendar algorithms, shifted to our epoch).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last in its year.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0 and 1 January gives 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 0001-01-01 the era is 0 and doe is 306, and 306 - 719468 + 719162 gives day 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + kDaysTo1970;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil, through the same March-based years and 400-year eras. Day 0 gives
// z = 306, then doy 306, mp 10, d 1 and m 1, and the step back to January years makes it
// 0001-01-01.
Civil CivilFromDays(std::int64_t daysSinceYear1) {
    std::int64_t z = daysSinceYear1 - kDaysTo1970 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far in the era, so that dividing by 365 does not run into
    // the next year too early.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2 ? 1 : 0)), static_cast<int>(m), static_cast<int>(d)};
}

// Hour 24 and second 60 are refused, so neither midnight written as 24:00 nor a leap second
// passes.
bool ValidComponents(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

// Expects components that passed ValidComponents; it makes no checks of its own.
std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * TimeSpan::TicksPerDay +
           hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

// Fixed-width digit reading for the parser.
bool Digits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(Clamp(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // A bad date is logged and leaves ticks_ at its default; TryCreate makes the same check but
    // reports failure to the caller instead.
    if (ValidComponents(year, month, day, hour, minute, second, millisecond)) {
        ticks_ = TicksOf(year, month, day, hour, minute, second, millisecond);
    } else {
        char buffer[160];
        std::snprintf(buffer, sizeof(buffer),
                      "[DateTime] invalid date %d-%d-%d %d:%d:%d.%d taken as 0001-01-01T00:00:00", year, month,
                      day, hour, minute, second, millisecond);
        LogWarning(buffer);
    }
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    if (!ValidComponents(year, month, day, hour, minute, second, millisecond)) return std::nullopt;
    return DateTime(TicksOf(year, month, day, hour, minute, second, millisecond), kind);
}

// Refuses a count out of range, where the constructor would clamp it.
std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks, kind);
}

// Both steps saturate, so a huge count of seconds ends at the nearest limit instead of wrapping
// round.
DateTime DateTime::FromUnixSeconds(std::int64_t seconds, DateTimeKind kind) {
    return DateTime(detail::SaturatingAdd(UnixEpochTicks, detail::SaturatingMul(seconds, TimeSpan::TicksPerSecond)),
                    kind);
}

// 2024 and 2000 are leap years, 1900 is not.
bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // With 0 days in a month that does not exist, no day can be valid in it.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day; }
// ticks_ is never negative after clamping, so the remainders here and below are not negative
// either.
int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }

// Sunday is 0: day 0 gives 1 and day 6 gives 0.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

// Counts from 1, so 1 January is day 1.
int DateTime::DayOfYear() const {
    const std::int64_t days = ticks_ / TimeSpan::TicksPerDay;
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

DateTime DateTime::AddDays(double days) const {
    return AddTicks(detail::TicksFromDouble(days, TimeSpan::TicksPerDay, "AddDays"));
}
DateTime DateTime::AddHours(double hours) const {
    return AddTicks(detail::TicksFromDouble(hours, TimeSpan::TicksPerHour, "AddHours"));
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddTicks(detail::TicksFromDouble(minutes, TimeSpan::TicksPerMinute, "AddMinutes"));
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(detail::TicksFromDouble(seconds, TimeSpan::TicksPerSecond, "AddSeconds"));
}
DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddTicks(detail::TicksFromDouble(milliseconds, TimeSpan::TicksPerMillisecond, "AddMilliseconds"));
}
// The saturating add prevents integer overflow, and the constructor then clamps the sum to the
// valid range.
DateTime DateTime::AddTicks(std::int64_t ticks) const {
    return DateTime(detail::SaturatingAdd(ticks_, ticks), kind_);
}

// Keeps the time of day and shortens the day to fit the target month: 2024-01-31 plus one month is
// 2024-02-29.
DateTime DateTime::AddMonths(int months) const {
    const Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
    // Months are numbered through, with January of year 1 at 12. January 2024 is 24288; one month
    // later is 24289, which splits back into year 2024 and month 2.
    const std::int64_t index = static_cast<std::int64_t>(c.year) * 12 + (c.month - 1) + months;
    if (index < 12) return DateTime(0, kind_);
    // December 9999 is 119999. Past either end the result is the limit itself, and the time of day
    // is dropped.
    if (index > 9999LL * 12 + 11) return DateTime(MaxTicks, kind_);
    const int year = static_cast<int>(index / 12);
    const int month = static_cast<int>(index % 12) + 1;
    const int day = std::min(c.day, DaysInMonth(year, month));
    return DateTime(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) *
                            TimeSpan::TicksPerDay +
                        ticks_ % TimeSpan::TicksPerDay,
                    kind_);
}

// Goes through AddMonths, so 29 February plus one year becomes 28 February. The product is formed
// in 64 bits and clamped, since 200 million years would not fit an int as months.
DateTime DateTime::AddYears(int years) const {
    return AddMonths(static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(years) * 12, INT32_MIN,
                                                               INT32_MAX)));
}

// An Unspecified value is treated as local time here, while ToLocalTime treats it as UTC; the same
// value shifts in opposite directions in the two.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ticks_ - t_localOffsetTicks, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ticks_ + t_localOffsetTicks, DateTimeKind::Local);
}

std::int64_t DateTime::ToUnixSeconds() const {
    const std::int64_t delta = ToUniversalTime().ticks_ - UnixEpochTicks;
    // Floor division, so instants before 1970 round toward the past too.
    std::int64_t seconds = delta / TimeSpan::TicksPerSecond;
    // Half a second before 1970 divides to 0 with a negative remainder, and so becomes -1.
    if (delta % TimeSpan::TicksPerSecond < 0) --seconds;
    return seconds;
}

// An offset that does not fit is adjusted with a warning, not refused. Whole minutes let
// ToRoundTripString write the offset exactly.
void DateTime::SetLocalOffset(TimeSpan offset) {
    std::int64_t ticks = std::clamp(offset.Ticks(), -kMaxOffsetTicks, kMaxOffsetTicks);
    // Cuts toward zero: 90 seconds become 1 minute, and -90 seconds become -1 minute.
    ticks -= ticks % TimeSpan::TicksPerMinute;
    if (ticks != offset.Ticks()) {
        LogWarning("[DateTime] local offset " + offset.ToString() + " is not a whole-minute offset within 14 hours; "
                   "using " + TimeSpan(ticks).ToString());
    }
    t_localOffsetTicks = ticks;
}

TimeSpan DateTime::LocalOffset() { return TimeSpan(t_localOffsetTicks); }

// Local values carry this thread's current offset, since the value itself stores none; Unspecified
// values get no suffix.
std::string DateTime::ToRoundTripString() const {
    const Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
    char buffer[48];
    int n = std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, Hour(),
                          Minute(), Second());
    int fraction = static_cast<int>(ticks_ % TimeSpan::TicksPerSecond);
    if (fraction > 0) {
        int digits = 7;
        // Drops trailing zeros while digits keeps the width, so that leading zeros survive: 500000
        // ticks become 5 with width 2, written as .05.
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        n += std::snprintf(buffer + n, sizeof(buffer) - n, ".%0*d", digits, fraction);
    }
    if (kind_ == DateTimeKind::Utc) {
        buffer[n++] = 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        // The sign is split off first, so -210 minutes are written as -03:30.
        const std::int64_t minutes = t_localOffsetTicks / TimeSpan::TicksPerMinute;
        const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
        n += std::snprintf(buffer + n, sizeof(buffer) - n, "%c%02d:%02d", minutes < 0 ? '-' : '+',
                           static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
    }
    return std::string(buffer, static_cast<std::size_t>(n));
}

// Takes a date, optionally followed by a time and a zone; anything left over fails the parse. No
// zone gives Unspecified, Z gives Utc, and a numeric offset gives Local.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);

    int year = 0;
    int month = 0;
    int day = 0;
    // The length test comes before the fixed positions are read, so short text is not indexed past
    // its end.
    if (!Digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day)) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fraction = 0;
    std::size_t pos = 10;
    // A date alone means midnight, and a zone is accepted only after a time.
    if (pos < text.size()) {
        if (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ') return std::nullopt;
        ++pos;
        if (!Digits(text, pos, 2, hour) || pos + 5 > text.size() || text[pos + 2] != ':' ||
            !Digits(text, pos + 3, 2, minute)) {
            return std::nullopt;
        }
        pos += 5;
        if (pos < text.size() && text[pos] == ':') {
            if (!Digits(text, pos + 1, 2, second)) return std::nullopt;
            pos += 3;
            if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
                ++pos;
                const std::size_t start = pos;
                // Each digit is worth a tenth of the one before: .25 gives 2500000 ticks. After
                // the seventh digit the scale reaches 0, so further digits are accepted but add
                // nothing.
                std::int64_t scale = TimeSpan::TicksPerSecond / 10;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    fraction += (text[pos] - '0') * scale;
                    scale /= 10;
                    ++pos;
                }
                if (pos == start) return std::nullopt;
            }
        }
    }
    // Digits checked only the form; month 13 or 30 February is refused here.
    const auto base = TryCreate(year, month, day, hour, minute, second);
    if (!base) return std::nullopt;
    const std::int64_t ticks = base->ticks_ + fraction;

    if (pos == text.size()) return DateTime(ticks, DateTimeKind::Unspecified);
    if ((text[pos] == 'Z' || text[pos] == 'z') && pos + 1 == text.size()) return DateTime(ticks, DateTimeKind::Utc);
    if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
    const bool negative = text[pos] == '-';
    ++pos;
    int offsetHours = 0;
    int offsetMinutes = 0;
    if (!Digits(text, pos, 2, offsetHours)) return std::nullopt;
    pos += 2;
    if (pos < text.size()) {
        // The colon is optional, so +05, +0530 and +05:30 are all read, while a colon with no
        // minutes after it fails.
        if (text[pos] == ':') ++pos;
        if (!Digits(text, pos, 2, offsetMinutes)) return std::nullopt;
        pos += 2;
    }
    if (pos != text.size() || offsetHours > 14 || offsetMinutes > 59) return std::nullopt;
    // 12:00 at +02:00 is 10:00 UTC; on a thread whose offset is one hour it becomes 11:00 local.
    std::int64_t offset = offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute;
    if (negative) offset = -offset;
    // Same instant, seen on this thread's local clock; saturates at the ends.
    return DateTime(ticks - offset + t_localOffsetTicks, DateTimeKind::Local);
}

// Gives the host's offset from UTC as it is now, including daylight saving, or zero if the
// conversion fails. It does not set the thread's offset; that takes a call to SetLocalOffset.
TimeSpan HostLocalOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return TimeSpan::Zero();
    return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

}  // namespace engine
