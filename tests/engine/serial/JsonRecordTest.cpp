/*
 * Checks that plain structs can be written as JSON text and read back. A struct lists its members
 * once in a Fields template, and the same list serves both directions, visiting members in that
 * order. Reading works on an existing record: members that are present and fit are replaced, the
 * others keep their values, and mismatches are gathered into one log message. It returns false
 * only when the text does not parse or is not an object, and then leaves the record as it was.
 */
#include "engine/serial/JsonRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// The numbers are what the text holds, so High is written as 2 and changing a number would change
// the meaning of stored data.
enum class Tier { Low = 0, Mid = 1, High = 2 };

// The short texts in Fields are the stored names. A member can be renamed freely, but a changed
// text would no longer match data written earlier.
struct Progress {
    int number_ = 0;
    bool isClaimed_ = false;
    template <class V>
    void Fields(V& v) {
        v("n", number_);
        v("ic", isClaimed_);
    }
    // Compares every member, so a member missing from Fields shows up as a failed round trip once
    // it holds something other than its default.
    bool operator==(const Progress&) const = default;
};

// Covers the supported kinds of member in one place: integers of several widths, reals, text, an
// enum, maps, lists, an optional, times, a fixed array and nested records. A new kind needs an
// entry in Fields and a non-default value in Filled to be tested.
struct Record {
    int playedDay_ = 0;
    int coins = 0;
    int counter = -1;
    bool flag = false;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string name;
    Tier tier = Tier::Low;
    std::map<int, Progress> daily;
    std::vector<int> list;
    std::map<std::string, std::vector<Progress>> groups;
    std::optional<int> maybe;
    DateTime when;
    TimeSpan wait;
    // The braces set the elements to false; without them they would hold indeterminate values and
    // comparisons would mean nothing.
    std::array<bool, 3> stars{};
    // This vector packs its bits and hands out proxies instead of bool references, so it cannot be
    // read element by element the way other vectors are.
    std::vector<bool> flags;

    template <class V>
    void Fields(V& v) {
        v("playedDay_", playedDay_);
        v("coins", coins);
        v("counter", counter);
        v("flag", flag);
        v("big", big);
        v("small", small);
        v("ratio", ratio);
        v("precise", precise);
        v("name", name);
        v("tier", tier);
        v("dt", daily);
        v("list", list);
        v("groups", groups);
        v("maybe", maybe);
        v("when", when);
        v("wait", wait);
        v("stars", stars);
        v("flags", flags);
    }
    bool operator==(const Record&) const = default;
};

class JsonRecordTest : public ::testing::Test {
protected:
    void TearDown() override { DateTime::SetLocalOffset(TimeSpan::Zero()); }
    engine::LogCapture log_;
};

// Each member gets a value other than its default, so one that is lost on the way is noticed. Some
// also probe limits: a number beyond 32 bits, 200 in an unsigned byte, a negative map key, and a
// name with quotes, a line break and multi-byte letters.
Record Filled() {
    Record r;
    r.playedDay_ = 12;
    r.coins = 1500;
    r.counter = 3;
    r.flag = true;
    r.big = 9'000'000'000'000LL;
    r.small = 200;
    r.ratio = 0.1f;
    r.precise = 1.0 / 3.0;
    r.name = "Đường \"quoted\"\n日本";
    r.tier = Tier::High;
    r.daily = {{0, {2, false}}, {4, {5, true}}, {-1, {1, false}}};
    r.list = {3, 1, 2};
    r.groups = {{"b", {{1, true}}}, {"a", {}}};
    r.maybe = 42;
    r.when = DateTime(2024, 5, 6, 7, 8, 9, 123, DateTimeKind::Utc).AddTicks(4567);
    r.wait = TimeSpan(1, 2, 3, 4, 500);
    r.stars = {true, false, true};
    r.flags = {false, true};
    return r;
}

TEST_F(JsonRecordTest, WritesMembersInDeclarationOrderAndCompact) {
    Record r;
    r.daily[0] = {2, false};
    // Real numbers keep a fraction even when whole (0.0), map keys become text, an empty optional
    // is null and the enum is its number.
    const std::string expected =
        R"({"playedDay_":0,"coins":0,"counter":-1,"flag":false,"big":0,"small":0,"ratio":0.0,"precise":0.0,)"
        R"("name":"","tier":0,"dt":{"0":{"n":2,"ic":false}},"list":[],"groups":{},"maybe":null,)"
        R"("when":"0001-01-01T00:00:00","wait":"00:00:00","stars":[false,false,false],"flags":[]})";
    EXPECT_EQ(engine::ToJsonText(r), expected);
}

TEST_F(JsonRecordTest, IntegerMapKeysAreDecimalTextsInKeyOrder) {
    Record r;
    r.daily = {{10, {1, true}}, {2, {3, false}}};
    const engine::Json json = engine::ToJson(r);
    ASSERT_TRUE(json["dt"].is_object());
    std::vector<std::string> keys;
    for (auto it = json["dt"].begin(); it != json["dt"].end(); ++it) keys.push_back(it.key());
    // Sorted as text, "10" would come before "2". This order shows that the map's numeric order is
    // used and that the JSON object keeps the order of insertion.
    EXPECT_EQ(keys, (std::vector<std::string>{"2", "10"}));
}

TEST_F(JsonRecordTest, LocalDatesCarryTheLocalOffset) {
    DateTime::SetLocalOffset(TimeSpan(7, 0, 0));
    Record r;
    r.when = DateTime(2024, 1, 2, 3, 4, 5, 0, DateTimeKind::Local);
    EXPECT_EQ(engine::ToJson(r)["when"], "2024-01-02T03:04:05+07:00");
}

TEST_F(JsonRecordTest, RoundTripKeepsEveryValue) {
    const Record original = Filled();
    // An indent of -1 gives compact text, 2 gives one member per line; both must read back the
    // same.
    for (const int indent : {-1, 2}) {
        Record copy;
        ASSERT_TRUE(engine::ReadInto(engine::ToJsonText(original, indent), copy));
        EXPECT_EQ(copy, original) << "indent " << indent;
    }
    // A full round trip has no mismatches, so nothing may be logged.
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(JsonRecordTest, IndentedTextIsReadableAndOrdered) {
    const std::string text = engine::ToJsonText(Filled(), 2);
    EXPECT_NE(text.find("{\n  \"playedDay_\": 12,\n  \"coins\": 1500,"), std::string::npos) << text;
}

TEST_F(JsonRecordTest, FloatsAreWrittenShortestAndReadBackExactly) {
    const float samples[] = {0.1f,    0.3f,    1.0f / 3.0f, 123456.7f, FLT_MAX, FLT_MIN,
                             1e-45f, -2.5e-7f, 16777216.0f, 3.4e38f,   -0.0f,   7.0f};
    for (const float value : samples) {
        Record r;
        r.ratio = value;
        Record back;
        ASSERT_TRUE(engine::ReadInto(engine::ToJsonText(r), back));
        // The bits are compared because == treats -0.0 and 0.0 as equal and would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.ratio), std::bit_cast<std::uint32_t>(value)) << value;
    }
    Record r;
    r.ratio = 0.1f;
    // The comma in the search text shows that the digits end there; widened to a double first,
    // 0.1f would come out as 0.10000000149011612.
    EXPECT_NE(engine::ToJsonText(r).find("\"ratio\":0.1,"), std::string::npos);
    const double doubles[] = {0.1, 1e300, 5e-324, 1.0 / 3.0, -123.456e-200};
    for (const double value : doubles) {
        r.precise = value;
        Record back;
        ASSERT_TRUE(engine::ReadInto(engine::ToJsonText(r), back));
        EXPECT_EQ(back.precise, value);
    }
}

struct LenientCase {
    // It becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* text;
    std::function<void(Record&)> expect;  // turns the starting record into the expected one
    // Counts messages, not members: several mismatches in one read still give 1.
    int wrongTypeLogs;
};

class LenientReadTest : public JsonRecordTest, public ::testing::WithParamInterface<LenientCase> {};

TEST_P(LenientReadTest, ReadsWhatFitsAndKeepsTheRest) {
    const LenientCase& c = GetParam();
    // Starting from a filled record makes kept values visible; with a default one, keeping and
    // resetting would look alike.
    Record start = Filled();
    Record expected = start;
    c.expect(expected);
    ASSERT_TRUE(engine::ReadInto(std::string_view(c.text), start));
    EXPECT_EQ(start, expected);
    EXPECT_EQ(log_.Count("wrong type"), c.wrongTypeLogs);
}

// The cases fix what happens to each kind of mismatch. A whole 2.0 is accepted as an integer but
// 2.5 is not, and 300 does not fit the unsigned byte. Maps and vectors are replaced as a whole: a
// bad map key is skipped, while a bad vector element becomes 0 so that later elements keep their
// places. A fixed array is read in place, so a shorter list changes just its first elements.
INSTANTIATE_TEST_SUITE_P(
    Cases, LenientReadTest,
    ::testing::Values(
        LenientCase{"Empty", "{}", [](Record&) {}, 0},
        LenientCase{"MissingMembersKeep", R"({"coins":7})", [](Record& r) { r.coins = 7; }, 0},
        LenientCase{"UnknownMembersIgnored", R"({"zzz":[1,2],"coins":5,"nested":{"a":1}})",
                    [](Record& r) { r.coins = 5; }, 0},
        LenientCase{"MembersInAnyOrder", R"({"flag":false,"playedDay_":1})",
                    [](Record& r) {
                        r.flag = false;
                        r.playedDay_ = 1;
                    },
                    0},
        LenientCase{"TypeAnnotationsIgnored",
                    R"({"$type":"Game.Save, Assembly-CSharp","coins":5,)"
                    R"("dt":{"$type":"System.Collections.Generic.Dictionary","1":{"$type":"X","n":3}},)"
                    R"("list":{"$type":"System.Int32[]","$values":[9,8]}})",
                    [](Record& r) {
                        r.coins = 5;
                        // The $type entry is not taken as a key, and the missing "ic" leaves the
                        // new entry's flag at its default.
                        r.daily = {{1, {3, false}}};
                        // The list comes wrapped in an object here, and its elements are taken
                        // from $values.
                        r.list = {9, 8};
                    },
                    0},
        LenientCase{"WrongTypesKeepTheirValuesAndLogOnce",
                    R"({"coins":"many","flag":1,"name":5,"dt":[],"counter":4})",
                    [](Record& r) { r.counter = 4; }, 1},
        LenientCase{"IntegerOutOfRangeKeeps", R"({"coins":5000000000,"small":300})", [](Record&) {}, 1},
        LenientCase{"WholeDoubleIsAnInteger", R"({"coins":2.0})", [](Record& r) { r.coins = 2; }, 0},
        LenientCase{"FractionIsNotAnInteger", R"({"coins":2.5})", [](Record&) {}, 1},
        LenientCase{"NullKeepsAPlainMember", R"({"coins":null})", [](Record&) {}, 1},
        LenientCase{"NullEmptiesAnOptional", R"({"maybe":null})", [](Record& r) { r.maybe.reset(); }, 0},
        LenientCase{"EnumAsInteger", R"({"tier":1})", [](Record& r) { r.tier = Tier::Mid; }, 0},
        LenientCase{"BadDateKeeps", R"({"when":"2024-02-30T00:00:00"})", [](Record&) {}, 1},
        LenientCase{"UtcDateText", R"({"when":"2024-05-06T10:00:00Z"})",
                    [](Record& r) { r.when = DateTime(2024, 5, 6, 10, 0, 0, 0, DateTimeKind::Utc); }, 0},
        LenientCase{"MapReplacedAndBadKeySkipped", R"({"dt":{"abc":{"n":1},"7":{"n":8},"x1":{}}})",
                    [](Record& r) { r.daily = {{7, {8, false}}}; }, 1},
        LenientCase{"VectorElementOfWrongTypeBecomesDefault", R"({"list":[1,"two",3]})",
                    [](Record& r) { r.list = {1, 0, 3}; }, 1},
        LenientCase{"ArrayReadInPlace", R"({"stars":[false]})", [](Record& r) { r.stars[0] = false; }, 0},
        LenientCase{"NestedRecordMemberwise", R"({"groups":{"z":[{"ic":true}]}})",
                    [](Record& r) { r.groups = {{"z", {{0, true}}}}; }, 0}),
    [](const ::testing::TestParamInfo<LenientCase>& info) { return std::string(info.param.name); });

TEST_F(JsonRecordTest, WrongTypeLogNamesTheFirstMember) {
    Record r;
    // The text puts "list" first, but members are visited in the order of Fields, where "dt" comes
    // earlier. The message therefore names dt.3.n, a path through the map key to the inner member.
    ASSERT_TRUE(engine::ReadInto(R"({"list":["a"],"dt":{"3":{"n":"x"}}})", r));
    ASSERT_EQ(log_.Count("[Json]"), 1);
    EXPECT_TRUE(log_.Contains("2 members"));
    EXPECT_TRUE(log_.Contains("\"dt.3.n\""));
}

TEST_F(JsonRecordTest, MalformedTextLeavesTheRecordUntouched) {
    // The last three are valid JSON but not objects, so they are refused like broken text. The
    // first one holds a good member before it breaks off, and even that must not reach the record.
    const char* texts[] = {R"({"coins": 5,)", "", "not json", R"({"coins": 5} trailing)", "[1,2]", "42", "null"};
    for (const char* text : texts) {
        Record r = Filled();
        // Without this the count below would include the messages of earlier texts.
        log_.Clear();
        EXPECT_FALSE(engine::ReadInto(std::string_view(text), r)) << text;
        EXPECT_EQ(r, Filled()) << text;
        EXPECT_EQ(log_.Count("[Json]"), 1) << text;
    }
}

TEST_F(JsonRecordTest, ReadsFromAParsedValue) {
    const std::optional<engine::Json> json = engine::ParseJson(R"({"coins": 9})");
    ASSERT_TRUE(json.has_value());
    Record r;
    EXPECT_TRUE(engine::ReadInto(*json, r));
    EXPECT_EQ(r.coins, 9);
}

TEST_F(JsonRecordTest, ParseJsonLogsFailures) {
    EXPECT_FALSE(engine::ParseJson("{\"a\":").has_value());
    EXPECT_TRUE(log_.Contains("[Json] cannot parse"));
    // Any kind of value may stand at the top for ParseJson; it is ReadInto that insists on an
    // object.
    EXPECT_TRUE(engine::ParseJson("[1, {\"b\": null}]").has_value());
}

TEST_F(JsonRecordTest, DeepNestingParsesWithoutCrashing) {
    const std::string deep = std::string(50'000, '[') + std::string(50'000, ']');
    const std::optional<engine::Json> json = engine::ParseJson(deep);
    EXPECT_TRUE(json.has_value());  // the parser keeps its own stack
    Record r;
    // The text parses, but its outermost value is an array, so no record can be read from it.
    EXPECT_FALSE(engine::ReadInto(deep, r));
}

TEST_F(JsonRecordTest, InvalidUtf8TextIsWrittenWithReplacement) {
    Record r;
    // These two bytes cannot occur in valid UTF-8. Each is written as the replacement character
    // U+FFFD, so the text stays readable but the original bytes do not come back.
    r.name = "ok\xff\xfe";
    const std::string text = engine::ToJsonText(r);
    Record back;
    ASSERT_TRUE(engine::ReadInto(text, back));
    EXPECT_EQ(back.name, "ok\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
