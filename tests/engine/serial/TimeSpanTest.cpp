/*
 * Pins down the text form, arithmetic and limits of TimeSpan, a signed count of 100 ns ticks.
 * Expected values are mostly built with its constructors, which take ticks, hours to seconds, or
 * days first, so a fault there shows up in several tests. Text is checked in both directions.
 * Arithmetic and factories clamp at the ends of the range, while parsing refuses what does not
 * fit.
 */
#include "engine/serial/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace {

using engine::TimeSpan;

TEST(TimeSpanTest, TextTable) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // The last fraction digit is one tick, and a single leading minus covers the whole value, so
    // -2 days and -250 ms give "-2.00:00:00.2500000". The minimum lies one tick further from zero
    // than the maximum, so negating it before formatting would lose that tick.
    const Case cases[] = {
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan::FromSeconds(1.5), "00:00:01.5000000"},
        {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan(1, 2, 3, 4), "1.02:03:04"},
        {TimeSpan(0, 90, 0), "01:30:00"},
        {-TimeSpan(0, 90, 0), "-01:30:00"},
        {TimeSpan(-2, 0, 0, 0, -250), "-2.00:00:00.2500000"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.ToString(), c.text);
        const auto parsed = TimeSpan::Parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.span) << c.text;
    }
}

// A lone number means days, two fields mean hours and minutes. The minus in "-0.00:00:01" has to
// be kept apart from the day number, because an integer day count of -0 is just 0.
TEST(TimeSpanTest, ParseOtherForms) {
    EXPECT_EQ(TimeSpan::Parse("3"), TimeSpan::FromDays(3));
    EXPECT_EQ(TimeSpan::Parse("05:06"), TimeSpan(5, 6, 0));
    EXPECT_EQ(TimeSpan::Parse("1:2:3"), TimeSpan(1, 2, 3));
    EXPECT_EQ(TimeSpan::Parse(" 00:00:00.25 "), TimeSpan::FromMilliseconds(250));
    EXPECT_EQ(TimeSpan::Parse("-0.00:00:01"), TimeSpan(0, 0, -1));
}

TEST(TimeSpanTest, ParseRejects) {
    // Hours stop at 23, so a full day needs a day part. "10675199.23:00:00" has the same day
    // number as the maximum but passes its 02:48:05 remainder, so checking the days alone is not
    // enough.
    const char* texts[] = {"",         "-",           "abc",           "24:00:00",
                           "1:60",     "00:00:60",    "1.2.3",         "00:00:00.12345678",
                           "00:00:00.", "10675200.00:00:00", "10675199.23:00:00", "1:2:3:4",
                           "+1:00",    "100:00"};
    for (const char* text : texts) EXPECT_FALSE(TimeSpan::Parse(text).has_value()) << text;
}

TEST(TimeSpanTest, ComponentsCarryTheSign) {
    const TimeSpan t(-1, -2, -3, -4, -5);
    EXPECT_EQ(t.Days(), -1);
    EXPECT_EQ(t.Hours(), -2);
    EXPECT_EQ(t.Minutes(), -3);
    EXPECT_EQ(t.Seconds(), -4);
    EXPECT_EQ(t.Milliseconds(), -5);
    const TimeSpan whole(2, 3, 0, 0);  // 2 days 3 hours
    EXPECT_EQ(static_cast<int>(whole.TotalHours()), 51);
    EXPECT_DOUBLE_EQ(whole.TotalDays(), 2.125);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 1, 30).TotalMinutes(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(1500).TotalSeconds(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(1).TotalMilliseconds(), 3'600'000.0);
}

TEST(TimeSpanTest, FactoriesRoundToTheNearestTick) {
    EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), TimeSpan::TicksPerDay);
    EXPECT_EQ(TimeSpan::FromHours(0.5), TimeSpan(0, 30, 0));
    EXPECT_EQ(TimeSpan::FromMinutes(-1.5), TimeSpan(0, -1, -30));
    // 5e-8 s is half a tick and rounds up to 1; 4e-8 s is 0.4 of a tick and becomes 0.
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000005).Ticks(), 1);
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000004).Ticks(), 0);
}

TEST(TimeSpanTest, SaturatesInsteadOfOverflowing) {
    engine::LogCapture log;
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan::MinValue() + TimeSpan(-1), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan::MaxValue() - TimeSpan(-1), TimeSpan::MaxValue());
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue().Duration(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(-std::numeric_limits<double>::infinity()), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan(INT32_MAX, INT32_MAX, 0, 0), TimeSpan::MaxValue());
    // Clamping is silent. This check has to come before the NaN conversion, which does log.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
    EXPECT_TRUE(log.Contains("NaN"));
}

TEST(TimeSpanTest, Comparisons) {
    EXPECT_LT(TimeSpan(0, 0, 59), TimeSpan(0, 1, 0));
    EXPECT_GT(TimeSpan::Zero(), TimeSpan(-1));
    EXPECT_EQ(TimeSpan(0, 60, 0), TimeSpan(1, 0, 0));
    TimeSpan t;
    t += TimeSpan(0, 1, 0);
    t -= TimeSpan(0, 0, 30);
    EXPECT_EQ(t, TimeSpan(0, 0, 30));
}

}  // namespace
