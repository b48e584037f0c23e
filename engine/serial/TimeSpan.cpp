/*
 * Keeps a span as one signed 64-bit tick count and converts it to and from units and text.
 * Constructors, the From functions and the operators saturate at the ends of the range instead of
 * overflowing, whereas Parse refuses a text that does not fit. ToString and Parse both work on an
 * unsigned magnitude with a separate sign, because the lowest value has no positive counterpart in
 * 64 signed bits. What ToString writes, Parse reads back to the same tick.
 */
#include "engine/serial/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace detail {

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result)) {
        // A sum overflows only when both operands have the same sign, so the sign of b alone tells
        // which end was passed.
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return result;
}

std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_mul_overflow(a, b, &result)) {
        // A product with a zero factor cannot overflow, so comparing the two signs is enough.
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    }
    return result;
}

std::int64_t TicksFromDouble(double value, std::int64_t ticksPerUnit, std::string_view what) {
    // NaN has to be caught here: it would fail both limit comparisons below and reach the integer
    // cast, which is undefined for it. The name in `what` tells the log which function was called.
    if (std::isnan(value)) {
        LogWarning(std::string("[TimeSpan] ") + std::string(what) + " of NaN taken as zero");
        return 0;
    }
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    // Both limits are tested before the cast, since casting a double outside the int64 range is
    // undefined. Infinities end up here too.
    if (ticks >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (ticks <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(ticks);
}

}  // namespace detail

namespace {

// Parts may be negative or beyond their usual range: 1 hour and -30 minutes give 30 minutes. Each
// product saturates before it is added, so a huge day count cannot wrap the total.
std::int64_t SumTicks(std::initializer_list<std::pair<std::int64_t, std::int64_t>> parts) {
    std::int64_t total = 0;
    for (const auto& [count, unit] : parts) total = detail::SaturatingAdd(total, detail::SaturatingMul(count, unit));
    return total;
}

// Reads an unsigned decimal of 1..maxDigits digits at text[pos]; advances pos.
bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, std::int64_t& out) {
    std::size_t start = pos;
    std::int64_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' &&
           static_cast<int>(pos - start) < maxDigits) {
        // Cannot overflow, as the callers ask for 8 digits at most.
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    // On failure `out` is unchanged but pos may have moved; Parse gives up at once, so it never
    // reads on from there.
    if (pos == start) return false;
    if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') return false;  // too many digits
    out = value;
    return true;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(SumTicks({{hours, TicksPerHour}, {minutes, TicksPerMinute}, {seconds, TicksPerSecond}})) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(SumTicks({{days, TicksPerDay},
                       {hours, TicksPerHour},
                       {minutes, TicksPerMinute},
                       {seconds, TicksPerSecond},
                       {milliseconds, TicksPerMillisecond}})) {}

TimeSpan TimeSpan::FromDays(double days) { return TimeSpan(detail::TicksFromDouble(days, TicksPerDay, "FromDays")); }
TimeSpan TimeSpan::FromHours(double hours) {
    return TimeSpan(detail::TicksFromDouble(hours, TicksPerHour, "FromHours"));
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return TimeSpan(detail::TicksFromDouble(minutes, TicksPerMinute, "FromMinutes"));
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(detail::TicksFromDouble(seconds, TicksPerSecond, "FromSeconds"));
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return TimeSpan(detail::TicksFromDouble(milliseconds, TicksPerMillisecond, "FromMilliseconds"));
}

// For MinValue the negation saturates, so the result is MaxValue, one tick short of the true
// magnitude.
TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? -*this : *this; }

TimeSpan TimeSpan::operator-() const {
    if (ticks_ == std::numeric_limits<std::int64_t>::min()) return MaxValue();
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const { return TimeSpan(detail::SaturatingAdd(ticks_, other.ticks_)); }

// Not written as adding the negation, because negating MinValue saturates: MinValue - MinValue
// would then give -1 tick instead of 0. Overflow needs operands of opposite sign, so a negative
// `other` means the result went past the top.
TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) {
        return other.ticks_ < 0 ? MaxValue() : MinValue();
    }
    return TimeSpan(result);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so MinValue has a text too.
    const bool negative = ticks_ < 0;
    // Adding 1 before negating keeps the signed step in range: -2^63 becomes 2^63 - 1, and the
    // final unsigned + 1 restores 2^63.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(ticks_ + 1)) + 1 : static_cast<std::uint64_t>(ticks_);
    const std::uint64_t days = magnitude / TicksPerDay;
    const std::uint64_t rest = magnitude % TicksPerDay;
    // No % 24 is needed, because `rest` is already less than a day.
    const auto hours = static_cast<unsigned>(rest / TicksPerHour);
    const auto minutes = static_cast<unsigned>(rest / TicksPerMinute % 60);
    const auto seconds = static_cast<unsigned>(rest / TicksPerSecond % 60);
    const auto fraction = static_cast<unsigned>(rest % TicksPerSecond);

    char buffer[64];
    int n = 0;
    if (negative) buffer[n++] = '-';
    // Days and fraction appear only when they are not zero: 90 minutes prints as 01:30:00, and a
    // day and a half second as 1.00:00:00.5000000. The fraction keeps all seven digits, so no tick
    // is lost.
    if (days > 0) n += std::snprintf(buffer + n, sizeof(buffer) - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buffer + n, sizeof(buffer) - n, "%02u:%02u:%02u", hours, minutes, seconds);
    if (fraction > 0) n += std::snprintf(buffer + n, sizeof(buffer) - n, ".%07u", fraction);
    return std::string(buffer, static_cast<std::size_t>(n));
}

// Accepts a day count alone, or hours and minutes with optional leading days, seconds and
// fraction. So "7" is seven days, "7:30" is seven and a half hours, and "1.2:03" is one day, two
// hours and three minutes. Failures give nullopt without logging.
std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    // Surrounding blanks are tolerated; nothing else is.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }
    std::int64_t first = 0;
    // The first number may be days or hours, which the next character decides. Eight digits leave
    // room for the largest day count. An empty text or a lone minus stops here.
    if (!ReadNumber(text, pos, 8, first)) return std::nullopt;
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t fraction = 0;
    if (pos == text.size()) {
        days = first;  // a bare number counts days
    } else {
        if (text[pos] == '.') {
            days = first;
            ++pos;
            if (!ReadNumber(text, pos, 2, hours)) return std::nullopt;
        } else {
            hours = first;
        }
        // Hours must be followed by minutes, so "1.5" is refused rather than read as a day and a
        // half.
        if (pos >= text.size() || text[pos] != ':') return std::nullopt;
        ++pos;
        if (!ReadNumber(text, pos, 2, minutes)) return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadNumber(text, pos, 2, seconds)) return std::nullopt;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                const std::size_t start = pos;
                if (!ReadNumber(text, pos, 7, fraction)) return std::nullopt;
                // Pads on the right to seven digits so that the number counts ticks: ".5" becomes
                // 5000000, while ".0000005" stays 5.
                for (std::size_t digits = pos - start; digits < 7; ++digits) fraction *= 10;
            }
        }
        if (pos != text.size()) return std::nullopt;
        // Hours do not carry into days: "24:00" is refused, and a full day is written "1" or
        // "1.00:00".
        if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    }
    // Reject rather than saturate: a text beyond the range is not a span. The
    // magnitude is built unsigned so MinValue's own text reads back.
    if (days > 10'675'199) return std::nullopt;
    // The day limit above keeps this sum from wrapping; eight nines of days would exceed even 64
    // unsigned bits.
    const std::uint64_t magnitude =
        static_cast<std::uint64_t>(days) * TicksPerDay + static_cast<std::uint64_t>(hours) * TicksPerHour +
        static_cast<std::uint64_t>(minutes) * TicksPerMinute + static_cast<std::uint64_t>(seconds) * TicksPerSecond +
        static_cast<std::uint64_t>(fraction);
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The negative side reaches one tick further than the positive side.
    if (magnitude > kMax + (negative ? 1 : 0)) return std::nullopt;
    // A magnitude of 2^63 gets its own branch, since it cannot be negated as a signed value.
    if (negative) return TimeSpan(magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min()
                                                        : -static_cast<std::int64_t>(magnitude));
    return TimeSpan(static_cast<std::int64_t>(magnitude));
}

}  // namespace engine
