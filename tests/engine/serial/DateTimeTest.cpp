/*
 * Checks a date and time value that counts ticks of 100 ns from the start of year 1 and carries a
 * kind: unspecified, UTC or local. The tests go through text in both directions, calendar parts,
 * arithmetic that stops at the ends of the range, Unix seconds and conversion between local and
 * universal time. Local values depend on an offset that a test sets first and that printing,
 * parsing and conversion then read. Equality compares ticks alone, so tests that care about the
 * kind check it separately.
 */
#include "engine/serial/DateTime.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

// The local offset is per thread; every test leaves it at zero.
class DateTimeTest : public ::testing::Test {
protected:
    // The reset sits here and not at the end of the tests because this runs even when an ASSERT
    // has left the test body early.
    void TearDown() override { DateTime::SetLocalOffset(TimeSpan::Zero()); }
    engine::LogCapture log_;
};

// The ticks are the clock reading in the text, not the instant: the plain, the Z and the +07:00
// forms of 2024-01-01T00:00:00 share one tick count and differ in kind.
struct RoundTripCase {
    const char* text;
    std::int64_t ticks;
    DateTimeKind kind;
    int offsetMinutes;
};

TEST_F(DateTimeTest, RoundTripTextTable) {
    // A fraction is written without trailing zeros and with up to seven digits: 5,000,000 ticks
    // give ".5", 10 ticks give ".000001", and a whole second has no fraction at all.
    const RoundTripCase cases[] = {
        {"0001-01-01T00:00:00", 0, DateTimeKind::Unspecified, 0},
        {"0001-01-01T00:00:00.0000001", 1, DateTimeKind::Unspecified, 0},
        {"2024-01-01T00:00:00", 638'396'640'000'000'000, DateTimeKind::Unspecified, 0},
        {"2024-01-01T00:00:00.5", 638'396'640'005'000'000, DateTimeKind::Unspecified, 0},
        {"2024-01-01T00:00:00.12345", 638'396'640'001'234'500, DateTimeKind::Unspecified, 0},
        {"2024-01-01T00:00:00.1234567", 638'396'640'001'234'567, DateTimeKind::Unspecified, 0},
        {"2024-01-01T00:00:00.000001", 638'396'640'000'000'010, DateTimeKind::Unspecified, 0},
        {"2024-01-01T00:00:00Z", 638'396'640'000'000'000, DateTimeKind::Utc, 0},
        {"2024-01-01T00:00:00.25Z", 638'396'640'002'500'000, DateTimeKind::Utc, 0},
        {"2024-01-01T00:00:00+07:00", 638'396'640'000'000'000, DateTimeKind::Local, 7 * 60},
        {"2024-01-01T00:00:00.1-03:30", 638'396'640'001'000'000, DateTimeKind::Local, -(3 * 60 + 30)},
        {"2024-01-01T00:00:00+00:00", 638'396'640'000'000'000, DateTimeKind::Local, 0},
        {"9999-12-31T23:59:59.9999999", DateTime::MaxTicks, DateTimeKind::Unspecified, 0},
    };
    for (const RoundTripCase& c : cases) {
        // This must come before both directions. Printing a local value appends this offset, and
        // parsing converts the text's offset to this one; as the two are equal here, the ticks
        // come back unshifted.
        DateTime::SetLocalOffset(TimeSpan::FromMinutes(c.offsetMinutes));
        const DateTime value(c.ticks, c.kind);
        EXPECT_EQ(value.ToRoundTripString(), c.text);
        const std::optional<DateTime> parsed = DateTime::Parse(c.text);
        // A fatal check, because the lines below look inside the optional.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.ticks) << c.text;
        EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
    }
}

TEST_F(DateTimeTest, ParseAcceptsCommonForms) {
    struct Case {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    // The accepted variations are a date alone, a space for the T, no seconds, blanks around the
    // text, a lowercase z and an offset without colon or minutes. Digits past the seventh are cut,
    // not rounded: .123456789 becomes 123 ms and 4567 ticks, where rounding would give 4568. The
    // zero offsets cause no shift, as the thread's offset is zero too.
    const Case cases[] = {
        {"2024-05-06", DateTime(2024, 5, 6), DateTimeKind::Unspecified},
        {"2024-05-06 07:08:09", DateTime(2024, 5, 6, 7, 8, 9), DateTimeKind::Unspecified},
        {"2024-05-06T07:08", DateTime(2024, 5, 6, 7, 8, 0), DateTimeKind::Unspecified},
        {"  2024-05-06T07:08:09z ", DateTime(2024, 5, 6, 7, 8, 9), DateTimeKind::Utc},
        {"2024-05-06T07:08:09.123456789Z", DateTime(2024, 5, 6, 7, 8, 9, 123).AddTicks(4567), DateTimeKind::Utc},
        {"2024-05-06T07:08:09+0000", DateTime(2024, 5, 6, 7, 8, 9), DateTimeKind::Local},
        {"2024-05-06T07:08:09+00", DateTime(2024, 5, 6, 7, 8, 9), DateTimeKind::Local},
    };
    for (const Case& c : cases) {
        const auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
        // The comparison above ignores the kind, so without this line a lost Z would go unnoticed.
        EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
    }
}

TEST_F(DateTimeTest, ParseRejectsMalformedAndOutOfRange) {
    // The texts fail for different reasons: missing or short fields, wrong separators, years
    // outside 1 to 9999, days the month lacks (29 February in 2023), hour 24, second 60, a dot
    // without digits, an offset beyond 14 hours, and anything left over after a complete value.
    const char* texts[] = {"",
                           "2024",
                           "2024-1-1",
                           "2024/01/01",
                           "abcd-01-01",
                           "0000-01-01",
                           "10000-01-01",
                           "2024-13-01",
                           "2024-00-10",
                           "2024-02-30",
                           "2023-02-29",
                           "2024-01-01T",
                           "2024-01-01T7:00",
                           "2024-01-01T24:00:00",
                           "2024-01-01T10:60:00",
                           "2024-01-01T10:00:60",
                           "2024-01-01T10:00:00.",
                           "2024-01-01T10:00:00.5x",
                           "2024-01-01T10:00:00+15:00",
                           "2024-01-01T10:00:00+07:60",
                           "2024-01-01T10:00:00+7",
                           "2024-01-01T10:00:00Zjunk",
                           "2024-01-01X10:00:00",
                           "2024-01-01T10:00:00 extra"};
    for (const char* text : texts) EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
}

TEST_F(DateTimeTest, ParsedOffsetsKeepTheInstantOnThisThreadsClock) {
    DateTime::SetLocalOffset(TimeSpan(2, 0, 0));
    const auto parsed = DateTime::Parse("2024-01-01T10:00:00+07:00");
    ASSERT_TRUE(parsed.has_value());
    // 10:00 at +07:00 is 03:00 in UTC, and this thread's +02:00 turns that into 05:00. The
    // original +07:00 is not kept.
    EXPECT_EQ(*parsed, DateTime(2024, 1, 1, 5, 0, 0));
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
    EXPECT_EQ(parsed->ToRoundTripString(), "2024-01-01T05:00:00+02:00");
    EXPECT_EQ(parsed->ToUniversalTime(), DateTime(2024, 1, 1, 3, 0, 0));
    // At the ends of the range the conversion saturates instead of failing.
    EXPECT_EQ(DateTime::Parse("0001-01-01T00:00:00+07:00")->Ticks(), 0);
}

TEST_F(DateTimeTest, Components) {
    // The extra 1234 ticks are a fraction of a millisecond, so Millisecond() stays at 250 while
    // TimeOfDay() includes them.
    const DateTime t = DateTime(2024, 2, 29, 13, 45, 30, 250, DateTimeKind::Utc).AddTicks(1234);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 45);
    EXPECT_EQ(t.Second(), 30);
    EXPECT_EQ(t.Millisecond(), 250);
    EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Thursday);
    // January's 31 days plus 29 make day 60.
    EXPECT_EQ(t.DayOfYear(), 60);
    EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
    // Cutting off the time of day keeps the kind; the equality above could not show this.
    EXPECT_EQ(t.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 13, 45, 30, 250) + TimeSpan(1234));

    EXPECT_EQ(DateTime::MinValue().DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2000, 1, 1).DayOfWeek(), DayOfWeek::Saturday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(DateTime::MaxValue().Year(), 9999);
    EXPECT_EQ(DateTime::MaxValue().Day(), 31);
    // Century years are leap years only when 400 divides them, so the day before 1 March is the
    // 29th in 1600 and the 28th in 1900.
    EXPECT_EQ(DateTime(1600, 3, 1).AddDays(-1).Day(), 29);
    EXPECT_EQ(DateTime(1900, 3, 1).AddDays(-1).Day(), 28);
}

TEST_F(DateTimeTest, InvalidComponentsLogAndGiveMinValue) {
    // 2023 has no 29 February. A constructor cannot return a failure, so it logs and gives tick 0
    // while keeping the requested kind; TryCreate reports the same sort of input with an empty
    // optional.
    const DateTime bad(2023, 2, 29, 0, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(bad.Ticks(), 0);
    EXPECT_EQ(bad.Kind(), DateTimeKind::Local);
    EXPECT_TRUE(log_.Contains("[DateTime] invalid date"));
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 24).has_value());
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 0, 0, 0, 1000).has_value());
    EXPECT_TRUE(DateTime::TryCreate(2024, 1, 1, 23, 59, 59, 999).has_value());
}

TEST_F(DateTimeTest, Arithmetic) {
    const DateTime a(2024, 3, 10, 12, 0, 0);
    EXPECT_EQ(a + TimeSpan(1, 30, 0), DateTime(2024, 3, 10, 13, 30, 0));
    // With four arguments a TimeSpan starts with days, with three it starts with hours, so this is
    // 12 hours.
    EXPECT_EQ(a - TimeSpan(0, 12, 0, 0), DateTime(2024, 3, 10));
    EXPECT_EQ(DateTime(2024, 3, 11) - a, TimeSpan(12, 0, 0));
    EXPECT_EQ(a - DateTime(2024, 3, 11), TimeSpan(-12, 0, 0));
    // One and a half days after noon on the 10th is midnight at the start of the 12th.
    EXPECT_EQ(a.AddDays(1.5), DateTime(2024, 3, 12));
    EXPECT_EQ(a.AddHours(-0.5), DateTime(2024, 3, 10, 11, 30, 0));
    EXPECT_EQ(a.AddMinutes(90), DateTime(2024, 3, 10, 13, 30, 0));
    // The smallest step there is: 0.0000001 s is one tick, and it must not be lost to rounding.
    EXPECT_EQ(a.AddSeconds(0.0000001).Ticks(), a.Ticks() + 1);
    EXPECT_EQ(a.AddMilliseconds(1.5).Ticks(), a.Ticks() + 15'000);
    // When the target month is shorter, the day drops to that month's last one. 31 January becomes
    // 29 February, and going back 13 months from 31 March 2024 gives 28 February 2023.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-13), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-1), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29, 6, 0, 0).AddYears(4), DateTime(2028, 2, 29, 6, 0, 0));

    DateTime b = a;
    b += TimeSpan::FromDays(1);
    EXPECT_GT(b, a);
    EXPECT_LT(a, b);
    b -= TimeSpan::FromDays(1);
    EXPECT_EQ(a, b);
    // Equality ignores the kind, as comparisons of stored times must.
    EXPECT_EQ(a.WithKind(DateTimeKind::Utc), a);
}

TEST_F(DateTimeTest, ArithmeticSaturatesAtTheEnds) {
    EXPECT_EQ(DateTime::MaxValue() + TimeSpan(1), DateTime::MaxValue());
    // A plain 64-bit addition of these two would overflow, so the limit has to be applied without
    // first forming the sum.
    EXPECT_EQ(DateTime::MaxValue() + TimeSpan::MaxValue(), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue() - TimeSpan(1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue() + TimeSpan::MinValue(), DateTime::MinValue());
    // This many days does not fit a 64-bit tick count, so the double must be limited before it is
    // converted to an integer.
    EXPECT_EQ(DateTime::MinValue().AddDays(-1e300), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddYears(5), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddMonths(-1), DateTime::MinValue());
    // The constructor pulls ticks into the valid range, whereas FromTicks refuses the same values
    // with an empty optional.
    EXPECT_EQ(DateTime(-5).Ticks(), 0);
    EXPECT_EQ(DateTime(INT64_MAX).Ticks(), DateTime::MaxTicks);
    EXPECT_FALSE(DateTime::FromTicks(-1).has_value());
    EXPECT_FALSE(DateTime::FromTicks(DateTime::MaxTicks + 1).has_value());
    EXPECT_EQ(DateTime::FromTicks(42, DateTimeKind::Utc)->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::MaxValue() - DateTime::MinValue(), TimeSpan(DateTime::MaxTicks));
}

TEST_F(DateTimeTest, UnixSeconds) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixSeconds(946'684'800), DateTime(2000, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(-1), DateTime(1969, 12, 31, 23, 59, 59));
    EXPECT_EQ(DateTime(2000, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToUnixSeconds(), 946'684'800);
    // Half a second before 1970 rounds down to -1. Cutting toward zero would give 0 and merge it
    // with the second after the epoch.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX), DateTime::MaxValue());
    DateTime::SetLocalOffset(TimeSpan(7, 0, 0));
    // 07:00 local at an offset of +07:00 is midnight UTC, so the result matches the UTC value
    // checked above.
    EXPECT_EQ(DateTime(2000, 1, 1, 7, 0, 0, 0, DateTimeKind::Local).ToUnixSeconds(), 946'684'800);
}

TEST_F(DateTimeTest, LocalConversionsUseTheInjectedOffset) {
    const DateTime utc(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToLocalTime(), utc);  // default offset: zero
    // Hours and minutes both carry the minus sign; -3 with +30 would mean two and a half hours.
    DateTime::SetLocalOffset(TimeSpan(-3, -30, 0));
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(2024, 6, 1, 8, 30, 0));
    EXPECT_EQ(local.ToRoundTripString(), "2024-06-01T08:30:00-03:30");
    // A value that is already local is left as it is, so converting twice does not apply the
    // offset twice.
    EXPECT_EQ(local.ToLocalTime(), local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    // Unspecified is taken as local going to universal and as universal going to local.
    const DateTime plain(2024, 6, 1, 12, 0, 0);
    // Taken as local, 12:00 at -03:30 is 15:30 UTC; the next line takes the same 12:00 as
    // universal and gets 08:30.
    EXPECT_EQ(plain.ToUniversalTime(), DateTime(2024, 6, 1, 15, 30, 0));
    EXPECT_EQ(plain.ToLocalTime(), DateTime(2024, 6, 1, 8, 30, 0));
}

TEST_F(DateTimeTest, LocalOffsetIsPerThreadAndClamped) {
    DateTime::SetLocalOffset(TimeSpan(5, 0, 0));
    // One tick, not zero, so that the check below can pass only if the other thread really stored
    // its own offset. The join comes before the read, so the two threads do not race.
    TimeSpan seenByOther = TimeSpan(1);
    std::thread([&] { seenByOther = DateTime::LocalOffset(); }).join();
    EXPECT_EQ(seenByOther, TimeSpan::Zero());
    EXPECT_EQ(DateTime::LocalOffset(), TimeSpan(5, 0, 0));

    // Offsets beyond 14 hours are cut to 14 and logged; further down, seconds are dropped, so 30
    // min 15 s becomes 30 min.
    DateTime::SetLocalOffset(TimeSpan(20, 0, 0));
    EXPECT_EQ(DateTime::LocalOffset(), TimeSpan(14, 0, 0));
    EXPECT_TRUE(log_.Contains("[DateTime] local offset"));
    DateTime::SetLocalOffset(TimeSpan(0, 30, 15));
    EXPECT_EQ(DateTime::LocalOffset(), TimeSpan(0, 30, 0));
}

TEST_F(DateTimeTest, HostOffsetIsAPlausibleZoneOffset) {
    // The value depends on the machine running the test, so only its bounds can be checked.
    const TimeSpan offset = engine::HostLocalOffset();
    EXPECT_LE(offset.Duration(), TimeSpan(14, 0, 0));
    EXPECT_EQ(DateTime::LocalOffset(), TimeSpan::Zero());  // reading it sets nothing
}

}  // namespace
