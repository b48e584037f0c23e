/*
 * Checks the text formatter that fills numbered items such as {0,5:0.0} from a list of arguments,
 * along with the plain float and double conversions beneath it. Most tests are tables of format,
 * arguments and expected text, run through one helper. Results must be the same whatever locale
 * the process uses, and halves round away from zero. A malformed format is not an error for the
 * caller: the format text itself comes back and one message is logged.
 */
#include "engine/serial/Format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::FormatArg;

// The position of an argument in the list is the index used inside the braces.
struct FormatCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

// The check is not fatal, so a failing row does not hide the rows after it, and the format is
// printed to tell them apart.
void ExpectTable(const std::vector<FormatCase>& cases) {
    for (const FormatCase& c : cases) {
        EXPECT_EQ(engine::FormatList(c.format, c.args), c.expected) << "format \"" << c.format << "\"";
    }
}

TEST(FormatTest, CompositeItems) {
    const std::string text = "owned";
    // Doubled braces stand for one literal brace, so {{{0}}} is a brace, the item and a brace. A
    // positive width pads on the left, a negative one on the right, and neither cuts a longer
    // value. A number format given for text is ignored. The largest unsigned 64-bit value prints
    // with a double's digits and exponent.
    ExpectTable({
        {"plain", {}, "plain"},
        {"{0}", {42}, "42"},
        {"{0} {0} {1}", {"a", "b"}, "a a b"},
        {"{1}-{0}", {1, 2}, "2-1"},
        {"{{{0}}}", {7}, "{7}"},
        {"{{}}", {}, "{}"},
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0,2}]", {12345}, "[12345]"},
        {"[{0,6:0.0}]", {2.25}, "[   2.3]"},
        {"{ 0 , -4 }|", {1}, "1   |"},
        {"{0}", {text}, "owned"},
        {"{0}", {std::string_view("view")}, "view"},
        {"{0}", {true}, "True"},
        {"{0}", {false}, "False"},
        {"{0:00}", {"text"}, "text"},
        {"{0}", {-9'000'000'000LL}, "-9000000000"},
        {"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        {"{0}", {std::numeric_limits<std::uint64_t>::max()}, "1.8446744073709552E+19"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {0.1}, "0.1"},
        {"{0}", {1.0f / 3.0f}, "0.3333333"},
        {"{0:}", {5}, "5"},
    });
}

TEST(FormatTest, GameCounters) {
    // Zeros in the format set a minimum of digits, so 123 stays whole under 00. The sign is not
    // counted among them: -5 becomes -05.
    ExpectTable({
        {"{0:00}:{1:00}", {5, 7}, "05:07"},
        {"{0:00}:{1:00}:{2:00}", {51, 0, 9}, "51:00:09"},
        {"{0:0}D {1:00}H {2:00}M", {2, 5, 7}, "2D 05H 07M"},
        {"{0:00}H {1:00}M {2:00}S", {-1, -5, 0}, "-01H -05M 00S"},
        {"{0}%", {50}, "50%"},
        {"{0,1:0.0}", {2.25f}, "2.3"},
        {"{0,1:0.0}", {99.94f}, "99.9"},
        {"{0:00}", {123}, "123"},
        {"{0:00}", {-5}, "-05"},
        {"x{0:00}", {0}, "x00"},
    });
}

TEST(FormatTest, StandardNumberFormats) {
    // Rounding follows the decimal digits as written: 2.675 gives 2.68 although the stored double
    // lies slightly below it. A negative value that rounds to zero loses its sign. P multiplies by
    // 100 first. The hexadecimal width of a negative number follows the argument's type, so -1
    // gives 8 digits as an int and 16 as a long long.
    ExpectTable({
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N0}", {1234567.5}, "1,234,568"},
        {"{0:N2}", {1234.5}, "1,234.50"},
        {"{0:N2}", {-1234.567}, "-1,234.57"},
        {"{0:N}", {0.125}, "0.13"},
        {"{0:N0}", {999}, "999"},
        {"{0:N0}", {-999999}, "-999,999"},
        {"{0:F1}", {2.45}, "2.5"},
        {"{0:F2}", {2.675}, "2.68"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F0}", {-2.5}, "-3"},
        {"{0:F0}", {0.4}, "0"},
        {"{0:F2}", {-0.001}, "0.00"},
        {"{0:F}", {3}, "3.00"},
        {"{0:F3}", {1e-10}, "0.000"},
        {"{0:F1}", {9.96f}, "10.0"},
        {"{0:D2}", {7}, "07"},
        {"{0:D2}", {-7}, "-07"},
        {"{0:D2}", {123}, "123"},
        {"{0:D}", {0}, "0"},
        {"{0:d5}", {42}, "00042"},
        {"{0:P0}", {0.5}, "50 %"},
        {"{0:P1}", {0.1234}, "12.3 %"},
        {"{0:P0}", {12.5}, "1,250 %"},
        {"{0:P}", {1}, "100.00 %"},
        {"{0:X}", {255}, "FF"},
        {"{0:x4}", {255}, "00ff"},
        {"{0:X}", {-1}, "FFFFFFFF"},
        {"{0:X}", {-1LL}, "FFFFFFFFFFFFFFFF"},
        {"{0:E2}", {12345.0}, "1.23E+004"},
        {"{0:e3}", {-0.00012345}, "-1.235e-004"},
        {"{0:E}", {0.0}, "0.000000E+000"},
        {"{0:G3}", {12345.0}, "1.23E+04"},
        {"{0:G3}", {0.5}, "0.5"},
        {"{0:G}", {2.5f}, "2.5"},
        {"{0:R}", {0.1}, "0.1"},
        {"{0:N1}", {std::nan("")}, "NaN"},
        {"{0:0.0}", {-std::numeric_limits<double>::infinity()}, "-Infinity"},
    });
}

TEST(FormatTest, CustomNumberFormats) {
    // A 0 forces a digit and a # shows one only if it is significant, so 0 under # is empty. A
    // comma between digit places groups thousands, but one after the last place divides by 1000:
    // 1234567 under #,##0,K gives 1,235K. Semicolons separate positive, negative and zero
    // sections. The section is settled after rounding, so 0.2 under 0;(0);zero prints zero, and
    // the negative section adds no minus of its own.
    ExpectTable({
        {"{0:#,##0}", {1234567}, "1,234,567"},
        {"{0:#,##0}", {0}, "0"},
        {"{0:#,##0}", {-1234}, "-1,234"},
        {"{0:#,##0}", {12}, "12"},
        {"{0:#,##0.00}", {1234.5}, "1,234.50"},
        {"{0:0.00}", {2.675}, "2.68"},
        {"{0:0.0}", {-0.04}, "0.0"},
        {"{0:0.0}", {0.45f}, "0.5"},
        {"{0:0}", {2.5}, "3"},
        {"{0:0}", {-2.5}, "-3"},
        {"{0:0.##}", {3.1}, "3.1"},
        {"{0:0.##}", {3.0}, "3"},
        {"{0:0.##}", {3.14159}, "3.14"},
        {"{0:#.#}", {0.5}, ".5"},
        {"{0:#}", {0}, ""},
        {"{0:00.0}", {3.14159}, "03.1"},
        {"{0:000}", {-5}, "-005"},
        {"{0:0%}", {0.25}, "25%"},
        {"{0:0.0%}", {0.1234}, "12.3%"},
        {"{0:#,##0,K}", {1234567}, "1,235K"},
        {"{0:0,,}M", {25'000'000}, "25M"},
        {"{0:0;(0);zero}", {-5}, "(5)"},
        {"{0:0;(0);zero}", {0}, "zero"},
        {"{0:0;(0);zero}", {5}, "5"},
        {"{0:0;(0);zero}", {0.2}, "zero"},
        {"{0:0;(0)}", {-5}, "(5)"},
        {"{0:'#'0}", {5}, "#5"},
        {"{0:\\#0}", {5}, "#5"},
        {"{0:x 0 y}", {5}, "x 5 y"},
        {"{0:Lv 0}", {12}, "Lv 12"},
        {"{0:0.0}", {1e20}, "100000000000000000000.0"},
    });
}

// Decimal comma and dot grouping, as many players' machines have.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds one character whose value is 3, which means groups of three digits; the
    // digit '3' would mean groups of 51.
    std::string do_grouping() const override { return "\3"; }
};

TEST(FormatTest, ResultDoesNotDependOnTheProcessLocale) {
    // The locale object takes over the facet and deletes it, so nothing here frees it. The
    // previous global locale is kept for the end of the test.
    const std::locale savedGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // The C locale too, when the machine has one with a decimal comma.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    // The first locale installed on the machine is used. If none is, the C locale stays as it was
    // and the test still covers the C++ one.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) break;
    }
    EXPECT_EQ(engine::Format("{0:N2}|{1}|{2:0.0}|{3:P0}|{4:#,##0}", 1234.5, 0.25f, 2.5, 0.5, 1234567),
              "1,234.50|0.25|2.5|50 %|1,234,567");
    EXPECT_EQ(engine::FloatToString(1.5f), "1.5");
    EXPECT_EQ(engine::DoubleToString(-0.125), "-0.125");
    // Both settings are process-wide and would leak into later tests. The checks above are not
    // fatal, so these lines are reached even when one fails.
    std::setlocale(LC_ALL, savedC.c_str());
    std::locale::global(savedGlobal);
}

TEST(FormatTest, BadFormatsReturnTheTextAndLogOncePerText) {
    // The expected column is left empty because the loop compares with the format itself. Some
    // rows are well formed but do not suit their argument, such as D2 or X with a fraction.
    const std::vector<FormatCase> cases = {
        {"unclosed {0", {1}, ""},
        {"index {1}", {1}, ""},
        {"no args {0}", {}, ""},
        {"stray } brace", {1}, ""},
        {"letter {a}", {1}, ""},
        {"width {0,x}", {1}, ""},
        {"fraction {0:D2}", {2.5}, ""},
        {"unknown {0:Q}", {1}, ""},
        {"hex of real {0:X}", {2.5}, ""},
        {"nested {0:{1}}", {1, 2}, ""},
        {"unclosed format {0:00", {1}, ""},
    };
    // Each format gets a fresh capture and is used twice, so a count of 1 shows that the repeat
    // returned the text again without logging again.
    for (const FormatCase& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(engine::FormatList(c.format, c.args), c.format);
        EXPECT_EQ(engine::FormatList(c.format, c.args), c.format);
        EXPECT_EQ(log.Count("[Format] bad format"), 1) << c.format;
    }
}

TEST(FormatTest, FloatToStringTable) {
    struct Case {
        float value;
        const char* text;
    };
    // At most seven significant digits are kept, with halves going up: 1234566.5 gives 1234567,
    // not the even neighbour. Plain notation is used from 0.0001 up to below 1E+07, and the
    // exponent has at least two digits. Negative zero keeps its sign here, unlike in the fixed
    // formats.
    const Case cases[] = {
        {1.0f, "1"},
        {0.5f, "0.5"},
        {-2.25f, "-2.25"},
        {100.0f, "100"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {10.0f / 3.0f, "3.333333"},
        {2.0f / 3.0f, "0.6666667"},
        {123456.7f, "123456.7"},
        {9999999.0f, "9999999"},
        {1234567.5f, "1234568"},
        {1234566.5f, "1234567"},
        {1e7f, "1E+07"},
        {16777216.0f, "1.677722E+07"},
        {9999999.5f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.000015f, "1.5E-05"},
        {1e-5f, "1E-05"},
        {-3.5e-6f, "-3.5E-06"},
        {FLT_MAX, "3.402823E+38"},
        {FLT_MIN, "1.175494E-38"},
        {1e-45f, "1.401298E-45"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::FloatToString(c.value), c.text) << c.text;
}

TEST(FormatTest, DoubleToStringTable) {
    struct Case {
        double value;
        const char* text;
    };
    // Doubles get as many digits as it takes to read the same value back, up to 17, which is why
    // 0.1 + 0.2 does not print as 0.3. The exponent form begins at 1E+15, so the 15-digit integer
    // above that row stays plain.
    const Case cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {2.5, "2.5"},
        {-7.0, "-7"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1.234567890123456E+15"},
        {0.0001, "0.0001"},
        {1e-5, "1E-05"},
        {1.2345678901234568e-5, "1.2345678901234568E-05"},
        {5e-324, "5E-324"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::DoubleToString(c.value), c.text) << c.text;
}

}  // namespace
