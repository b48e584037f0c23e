/*
 * Turns a composite format text such as "Score {0,6:N0}" and a list of arguments into a string,
 * and also gives the default texts for floats and doubles. FormatList scans the text, and
 * FormatOne sends each item to the default text, a standard letter format or a custom digit
 * pattern. Numeric patterns bring the value into a decimal digit string, shift and round it there,
 * and only then write it out, so rounding has to come before the writers, which merely cut digits
 * off. A format that does not fit its argument comes back as nullopt, and FormatList then returns
 * the whole format text unchanged. The only state kept between calls is a per-thread set of
 * formats already logged.
 */
#include "engine/serial/Format.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A number as decimal digits: value = 0.DIGITS x 10^point, digits without
// leading or trailing zeros (empty for zero). Every number format works on
// this, so the output never goes through the C locale.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Position of the decimal point relative to the start of digits, which may lie outside them:
    // 1500 is "15" with point 4, and 0.0012 is "12" with point -2.
    int point = 0;

    // Relies on Normalize having stripped the zeros; the sign may still be set on a zero.
    [[nodiscard]] bool IsZero() const { return digits.empty(); }
};

// Restores the no-outer-zeros rule after digits were built or rounded. Each leading zero removed
// lowers point by one, while trailing zeros cost nothing: "00120" with point 3 becomes "12" with
// point 1, still 1.2.
void Normalize(Decimal& d) {
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Zero has a single form, with point 0, so no stale exponent survives in it.
    if (d.digits.empty()) d.point = 0;
}

Decimal FromInteger(std::int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Negating the smallest int64 directly would overflow, so one is added before the negation and
    // given back in unsigned arithmetic: -9223372036854775808 becomes 9223372036854775807, then
    // 9223372036854775808.
    const std::uint64_t magnitude =
        d.negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), magnitude);
    d.digits.assign(buffer, result.ptr);
    // An integer of n digits is 0.DIGITS x 10^n: 1500 starts as "1500" with point 4, and Normalize
    // shortens it to "15" with the same point.
    d.point = static_cast<int>(d.digits.size());
    Normalize(d);
    return d;
}

// Reads the "d.ddde+XX" text of std::to_chars' scientific form.
Decimal FromScientific(const char* begin, const char* end) {
    Decimal d;
    const char* p = begin;
    if (p < end && *p == '-') {
        d.negative = true;
        ++p;
    }
    while (p < end && *p != 'e') {
        if (*p != '.') d.digits.push_back(*p);
        ++p;
    }
    int exponent = 0;
    // std::from_chars accepts a minus but not a plus, so a '+' has to be stepped over or the
    // exponent would stay 0.
    if (p < end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    // The text has one digit before its point and Decimal has none, hence the extra one:
    // "1.25e+02" gives "125" with point 3.
    d.point = exponent + 1;
    Normalize(d);
    return d;
}

// Shortest digits that read back as the same value of the argument's own type.
Decimal FromShortest(double value, bool single) {
    char buffer[64];
    // A float must be narrowed back before printing. As a float 0.1f gives "0.1"; printed as a
    // double it would show digits such as 0.10000000149011612.
    const auto result = single ? std::to_chars(buffer, buffer + sizeof(buffer), static_cast<float>(value),
                                               std::chars_format::scientific)
                               : std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    Decimal d = FromScientific(buffer, result.ptr);
    d.negative = std::signbit(value);
    return d;
}

// Every digit of a float's exact binary value (a float has at most 112
// significant decimal digits).
Decimal FromExactFloat(float value) {
    char buffer[160];
    // Widening to double is exact, and 120 digits after the point give 121 significant ones,
    // enough that to_chars rounds nothing away. The padding zeros are removed by Normalize.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value),
                                      std::chars_format::scientific, 120);
    Decimal d = FromScientific(buffer, result.ptr);
    d.negative = std::signbit(value);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero.
void RoundTo(Decimal& d, int keep) {
    // With no digits to drop the value is already exact at this length; missing zeros are supplied
    // by the writers.
    if (keep >= static_cast<int>(d.digits.size())) return;
    // A negative count means the first digit lies at least one place beyond the rounding position,
    // so the value is below a tenth of the last kept unit and becomes zero. The sign is left
    // alone.
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    // Carries through a run of nines. For 9.96 kept to 2 digits, "99" turns into "00", a '1' goes
    // in front and point rises to 2, giving 10. With keep 0 the same path turns 0.006 at two
    // decimals into 0.01.
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    Normalize(d);
}

// Converts a count of decimals into a count of significant digits: 12.345 has point 2, so two
// decimals keep 4 digits and give 12.35. The sum may be zero or negative for small values, which
// RoundTo handles.
void RoundToFraction(Decimal& d, int fractionDigits) {
    if (!d.IsZero()) RoundTo(d, d.point + fractionDigits);
}

// Digits before the point, without leading zeros ("" below one).
std::string IntegerPart(const Decimal& d) {
    if (d.point <= 0) return {};
    std::string out = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), static_cast<std::size_t>(d.point)));
    // Puts back the zeros that Normalize removed: "15" with point 4 becomes "1500".
    out.append(static_cast<std::size_t>(d.point) - out.size(), '0');
    return out;
}

// Digit i after the point, counting from 0, with '0' for positions outside the stored digits. For
// 0.05 ("5", point -1) digit 0 has index -1 and reads '0', and digit 1 reads '5'. It cuts rather
// than rounds.
char FractionDigit(const Decimal& d, int i) {
    const int index = d.point + i;
    if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(index)];
}

// Commas are placed by the number of digits still to come, so "1234567" gets one after the 1 (six
// left) and one after the 4 (three left). Expects bare digits without a sign.
std::string Group(const std::string& integer) {
    std::string out;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        out.push_back(integer[i]);
        const std::size_t remaining = integer.size() - i - 1;
        if (remaining > 0 && remaining % 3 == 0) out.push_back(',');
    }
    return out;
}

// The value must already be rounded to fractionDigits, because the digits are simply read off
// here.
std::string Fixed(const Decimal& d, int fractionDigits, bool grouped) {
    std::string integer = IntegerPart(d);
    if (integer.empty()) integer.push_back('0');
    // A value that rounded to zero loses its minus: -0.004 with two decimals is "0.00".
    std::string out = (d.negative && !d.IsZero()) ? "-" : "";
    out += grouped ? Group(integer) : integer;
    if (fractionDigits > 0) {
        out.push_back('.');
        for (int i = 0; i < fractionDigits; ++i) out.push_back(FractionDigit(d, i));
    }
    return out;
}

// Pads the digits, not the sign, to minDigits: 5 with two digits is "+05", and -7 with three is
// "-007".
std::string Exponent(int exponent, int minDigits, bool alwaysSign) {
    std::string out;
    if (exponent < 0) {
        out.push_back('-');
        exponent = -exponent;
    } else if (alwaysSign) {
        out.push_back('+');
    }
    std::string digits = std::to_string(exponent);
    if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return out + digits;
}

// General form of already rounded digits: fixed between 1E-05 (exclusive)
// and 1E+threshold (exclusive), exponent form outside; no trailing zeros.
std::string General(const Decimal& d, int threshold, char exponentLetter) {
    std::string out = d.negative ? "-" : "";
    // Negative zero is written "-0" here; a caller that does not want that clears the sign first.
    if (d.IsZero()) return out + "0";
    const int exponent = d.point - 1;
    // With threshold 7, 1234567 has exponent 6 and stays fixed, while 10000000 has exponent 7 and
    // becomes "1E+07". At the low end 0.0001 (exponent -4) is still fixed and 0.00005 becomes
    // "5E-05".
    if (exponent >= threshold || exponent < -4) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out.push_back('.');
            out.append(d.digits, 1);
        }
        out.push_back(exponentLetter);
        return out + Exponent(exponent, 2, true);
    }
    if (d.point <= 0) {
        out += "0.";
        // A point of zero or less counts the zeros between the point and the first digit: "12"
        // with point -2 is "0.0012".
        out.append(static_cast<std::size_t>(-d.point), '0');
        return out + d.digits;
    }
    out += IntegerPart(d);
    if (static_cast<int>(d.digits.size()) > d.point) {
        out.push_back('.');
        out.append(d.digits, static_cast<std::size_t>(d.point));
    }
    return out;
}

// Has to run before a real value is made into a Decimal, since FromScientific would store the
// letters of "inf" or "nan" as digits. An empty result means the value is finite.
std::optional<std::string> NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return std::nullopt;
}

bool IsNumber(const FormatArg& arg) {
    return arg.GetType() == FormatArg::Type::Int || arg.GetType() == FormatArg::Type::Float ||
           arg.GetType() == FormatArg::Type::Double;
}

// Integers take their own path so that large 64-bit values do not lose digits through a double.
Decimal ToDecimal(const FormatArg& arg) {
    if (arg.GetType() == FormatArg::Type::Int) return FromInteger(arg.Int());
    return FromShortest(arg.Real(), arg.GetType() == FormatArg::Type::Float);
}

std::string DefaultText(const FormatArg& arg) {
    switch (arg.GetType()) {
        case FormatArg::Type::Int: return std::to_string(arg.Int());
        case FormatArg::Type::Float: return FloatToString(static_cast<float>(arg.Real()));
        case FormatArg::Type::Double: return DoubleToString(arg.Real());
        case FormatArg::Type::Bool: return arg.Int() != 0 ? "True" : "False";
        case FormatArg::Type::Text: return std::string(arg.Text());
    }
    return {};
}

// ---- standard formats ("N2", "F1", "D2", "P0", ...) ----

std::optional<std::string> FormatStandard(const FormatArg& arg, char letter, int precision, bool hasPrecision) {
    const bool integer = arg.GetType() == FormatArg::Type::Int;
    if (!integer) {
        if (auto text = NonFinite(arg.Real())) return text;
    }
    // Only the choice of format ignores case; the original letter still decides the case of hex
    // digits and of the exponent mark.
    const char upper = static_cast<char>(letter >= 'a' ? letter - 32 : letter);
    switch (upper) {
        case 'F':
        case 'N': {
            Decimal d = ToDecimal(arg);
            const int digits = hasPrecision ? precision : 2;
            RoundToFraction(d, digits);
            return Fixed(d, digits, upper == 'N');
        }
        case 'P': {
            Decimal d = ToDecimal(arg);
            // Multiplies by 100 by moving the point, so no binary rounding creeps in: 0.125 goes
            // from point 0 to point 2 and prints as "12.50 %".
            if (!d.IsZero()) d.point += 2;
            const int digits = hasPrecision ? precision : 2;
            RoundToFraction(d, digits);
            return Fixed(d, digits, true) + " %";
        }
        case 'D': {
            if (!integer) return std::nullopt;
            const Decimal d = FromInteger(arg.Int());
            std::string digits = IntegerPart(d);
            // Precision counts digits only, so the zeros go in before the sign does: -5 with D3 is
            // "-005".
            if (static_cast<int>(digits.size()) < precision) {
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            }
            // IntegerPart is empty for zero, so a plain "D" needs this digit.
            if (digits.empty()) digits.push_back('0');
            if (d.negative) digits.insert(digits.begin(), '-');
            return digits;
        }
        case 'X': {
            if (!integer) return std::nullopt;
            std::uint64_t bits = static_cast<std::uint64_t>(arg.Int());
            // Arguments not marked wide show their low 32 bits only, so -1 gives FFFFFFFF instead
            // of sixteen F digits.
            if (!arg.Wide()) bits &= 0xFFFFFFFFu;
            char buffer[24];
            const auto result = std::to_chars(buffer, buffer + sizeof(buffer), bits, 16);
            std::string digits(buffer, result.ptr);
            for (char& c : digits) {
                if (letter == 'X' && c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
            }
            if (static_cast<int>(digits.size()) < precision) {
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            }
            return digits;
        }
        case 'E': {
            Decimal d = ToDecimal(arg);
            const int digits = hasPrecision ? precision : 6;
            // Precision counts the digits after the point, so one more is kept for the digit
            // before it: 12345.678 with E2 keeps "123" and prints "1.23E+004".
            RoundTo(d, digits + 1);
            std::string out = (d.negative && !d.IsZero()) ? "-" : "";
            out.push_back(d.IsZero() ? '0' : d.digits[0]);
            if (digits > 0) {
                out.push_back('.');
                for (int i = 1; i <= digits; ++i) {
                    out.push_back(i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0');
                }
            }
            out.push_back(letter == 'e' ? 'e' : 'E');
            // Zero has point 0, which would otherwise come out as exponent -1.
            return out + Exponent(d.IsZero() ? 0 : d.point - 1, 3, true);
        }
        case 'G':
        case 'R': {
            if (upper == 'R' && integer) return std::nullopt;
            if (upper == 'R' || !hasPrecision || precision == 0) return DefaultText(arg);
            Decimal d = ToDecimal(arg);
            RoundTo(d, precision);
            // General would write "-0" for a negative zero; with an explicit precision the sign is
            // dropped.
            if (d.IsZero()) d.negative = false;
            // The precision is also the limit for fixed form: 1234.5 with G2 rounds to "12", its
            // exponent 3 is not below 2, and the result is "1.2E+03".
            return General(d, precision, letter == 'g' ? 'e' : 'E');
        }
        default: return std::nullopt;
    }
}

// ---- custom formats ("00", "0.0", "#,##0", "0.##%", "0;(0);zero") ----

// Splits at unquoted ';'.
std::vector<std::string_view> Sections(std::string_view format) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            out.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(format.substr(start));
    return out;
}

// Positions count placeholders, not characters. "#,##0.0#" has digitCount 6, decimalPos 4,
// firstZero 3, lastZero 5 and grouping set.
struct Layout {
    int digitCount = 0;    // all '0' and '#'
    int decimalPos = -1;   // placeholders before the point
    int firstZero = -1;    // index of the first '0'
    int lastZero = 0;      // index after the last '0'
    int scale = 0;         // powers of ten ('%' adds 2, a trailing ',' removes 3)
    bool grouping = false;
};

// First pass over a section: measures it so that the value can be scaled and rounded before Render
// walks the same text. Both passes must skip quoted and escaped characters alike, or their
// placeholder counts would differ.
Layout Analyse(std::string_view section) {
    Layout l;
    int thousandPos = -1;
    int thousandCount = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        switch (c) {
            case '#': ++l.digitCount; break;
            case '0':
                if (l.firstZero < 0) l.firstZero = l.digitCount;
                ++l.digitCount;
                l.lastZero = l.digitCount;
                break;
            case '.':
                if (l.decimalPos < 0) l.decimalPos = l.digitCount;
                break;
            case ',':
                // Commas before the first placeholder or after the point have no effect.
                if (l.digitCount > 0 && l.decimalPos < 0) {
                    if (thousandPos >= 0) {
                        // Commas in a row at the same place add up: "0,," counts two, so the scale
                        // is -6 and 12000000 prints as 12.
                        if (thousandPos == l.digitCount) {
                            ++thousandCount;
                            break;
                        }
                        // A later comma with placeholders in between proves the earlier one stood
                        // between digits. "#,##0," therefore both groups and divides by 1000:
                        // 1234567 gives "1,235".
                        l.grouping = true;
                    }
                    thousandPos = l.digitCount;
                    thousandCount = 1;
                }
                break;
            case '%': l.scale += 2; break;
            case '\\': ++i; break;
            case '\'':
            case '"': {
                const std::size_t close = section.find(c, i + 1);
                // Jumps to the closing quote, or past the end when it is absent, so placeholders
                // inside the quotes are not counted.
                i = close == std::string_view::npos ? section.size() : close;
                break;
            }
            default: break;
        }
    }
    if (l.decimalPos < 0) l.decimalPos = l.digitCount;
    if (thousandPos >= 0) {
        // Known only once the point's place is settled: a last comma directly before the point, or
        // after the last placeholder, scales; one further left groups.
        if (thousandPos == l.decimalPos) {
            l.scale -= 3 * thousandCount;
        } else {
            l.grouping = true;
        }
    }
    return l;
}

// Second pass: writes the section with the digits of d, which must already be scaled and rounded
// by this layout. The number is lined up with the placeholders from the point outwards.
std::string Render(std::string_view section, const Layout& l, const Decimal& d, bool sign) {
    // Every integer place from the first '0' to the point is filled: "#00" needs 2 digits. With no
    // '0' before the point nothing is forced, so 0.5 in "#.00" is ".50".
    const int minInteger = l.firstZero >= 0 && l.firstZero < l.decimalPos ? l.decimalPos - l.firstZero : 0;
    const int maxFraction = l.digitCount - l.decimalPos;
    // Decimals up to the last '0' stay even when zero, and those after it are trimmed: "0.0##"
    // keeps at least one.
    const int minFraction = std::max(0, l.lastZero - l.decimalPos);

    std::string integer = IntegerPart(d);
    if (static_cast<int>(integer.size()) < minInteger) {
        integer.insert(0, static_cast<std::size_t>(minInteger) - integer.size(), '0');
    }
    std::string fraction;
    for (int i = 0; i < maxFraction; ++i) fraction.push_back(FractionDigit(d, i));
    while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0') fraction.pop_back();

    std::string out = sign ? "-" : "";
    const int integerSize = static_cast<int>(integer.size());
    int placeholder = 0;  // index among all placeholders
    bool pointSeen = false;
    bool leadingWritten = false;
    auto emitIntegerDigit = [&](int pos) {
        out.push_back(integer[static_cast<std::size_t>(pos)]);
        const int remaining = integerSize - pos - 1;
        if (l.grouping && remaining > 0 && remaining % 3 == 0) out.push_back(',');
    };
    // Digits beyond the placeholders all go at the first integer placeholder
    // (or at the point when the pattern has none before it).
    auto emitLeading = [&]() {
        if (leadingWritten) return;
        leadingWritten = true;
        // For 123 in the pattern "0" there are 3 - 1 = 2 surplus digits, so "12" is written here
        // and the placeholder itself adds the "3".
        for (int pos = 0; pos < integerSize - l.decimalPos; ++pos) emitIntegerDigit(pos);
    };
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        switch (c) {
            case '0':
            case '#': {
                if (!pointSeen && placeholder < l.decimalPos) {
                    emitLeading();
                    const int pos = integerSize - (l.decimalPos - placeholder);
                    // A negative position is a '#' with no digit to show, as with the first two of
                    // "###" for 5. Places required by '0' were padded earlier.
                    if (pos >= 0) emitIntegerDigit(pos);
                } else {
                    const int index = placeholder - l.decimalPos;
                    if (index < static_cast<int>(fraction.size())) out.push_back(fraction[static_cast<std::size_t>(index)]);
                }
                ++placeholder;
                break;
            }
            case '.':
                if (!pointSeen) {
                    pointSeen = true;
                    // Needed for patterns that open with the point: 12.5 in ".00" still prints
                    // "12.50".
                    emitLeading();
                    // The point disappears with its decimals: 3 in "0.##" is "3".
                    if (!fraction.empty()) out.push_back('.');
                }
                break;
            case ',': break;
            case '\\':
                if (i + 1 < section.size()) out.push_back(section[++i]);
                break;
            case '\'':
            case '"': {
                const std::size_t close = section.find(c, i + 1);
                const std::size_t end = close == std::string_view::npos ? section.size() : close;
                out.append(section.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            // Other characters are copied as they are, including '%', whose scaling was already
            // applied through the layout.
            default: out.push_back(c); break;
        }
    }
    return out;
}

// Picks a section by sign, then scales, rounds and renders. The sections are for positive,
// negative and zero values in that order, and a missing or empty one falls back to the first.
std::string FormatCustom(const FormatArg& arg, std::string_view format) {
    if (arg.GetType() != FormatArg::Type::Int) {
        if (auto text = NonFinite(arg.Real())) return *text;
    }
    const Decimal original = ToDecimal(arg);
    const std::vector<std::string_view> sections = Sections(format);
    auto usable = [&](std::size_t i) { return i < sections.size() && !sections[i].empty(); };

    std::size_t index = 0;
    if (original.negative && !original.IsZero() && usable(1)) index = 1;
    if (original.IsZero() && usable(2)) index = 2;

    auto shape = [&](std::size_t which, Decimal& d) {
        const Layout layout = Analyse(sections[which]);
        // Scaling must precede rounding: 0.456 in "0%" becomes 45.6 and then 46, whereas rounding
        // first would give 0.
        if (!d.IsZero()) d.point += layout.scale;
        RoundToFraction(d, layout.digitCount - layout.decimalPos);
        return layout;
    };
    Decimal d = original;
    Layout layout = shape(index, d);
    // A nonzero value may round to zero, and then belongs in the zero section: 0.004 in
    // "0.00;(0.00);none" prints "none". The work restarts from the original because that section
    // has its own scale and decimals.
    if (d.IsZero() && !original.IsZero() && usable(2)) {
        index = 2;
        d = original;
        layout = shape(index, d);
    }
    // Only the first section writes the minus sign; the others carry their own.
    const bool sign = index == 0 && d.negative && !d.IsZero();
    return Render(sections[index], layout, d, sign);
}

// nullopt = a bad format for this argument.
std::optional<std::string> FormatOne(const FormatArg& arg, std::string_view format) {
    // Text and bool arguments ignore any format given, without counting as an error.
    if (format.empty() || !IsNumber(arg)) return DefaultText(arg);
    const char letter = format[0];
    const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    // A letter alone or with one or two digits is a standard format, so precision is at most 99.
    // Anything else, such as "0.0" or "N123", is read as a custom pattern.
    if (isLetter && format.size() <= 3) {
        bool digitsOnly = true;
        int precision = 0;
        for (std::size_t i = 1; i < format.size(); ++i) {
            if (format[i] < '0' || format[i] > '9') {
                digitsOnly = false;
                break;
            }
            precision = precision * 10 + (format[i] - '0');
        }
        if (digitsOnly) return FormatStandard(arg, letter, precision, format.size() > 1);
    }
    return FormatCustom(arg, format);
}

// One set per thread, so no lock is needed; the same bad format can be logged once by each thread.
thread_local std::set<std::string> t_reportedFormats;

// Returns the whole format text, so callers drop what they had built so far. Once the set holds
// 1024 texts, further bad formats are returned without a log line.
std::string BadFormat(std::string_view format, std::string_view why) {
    // Once per format text: a broken string shown every frame must not flood the log.
    if (t_reportedFormats.size() < 1024 && t_reportedFormats.emplace(format).second) {
        LogWarning("[Format] bad format \"" + std::string(format) + "\": " + std::string(why) +
                   "; shown unformatted");
    }
    return std::string(format);
}

// Reads unsigned digits and moves pos past them; false when there are none or the value exceeds
// 1000000. Testing after each digit keeps a long run from overflowing. After a failure pos may
// stand among the digits, so callers give up.
bool ReadInt(std::string_view text, std::size_t& pos, int& out) {
    const std::size_t start = pos;
    long long value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        if (value > 1'000'000) return false;
        ++pos;
    }
    out = static_cast<int>(value);
    return pos > start;
}

void SkipSpaces(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
}

}  // namespace

// Doubled braces give one literal brace, and everything else in braces must be a complete item.
// The first error ends the call through BadFormat, so the result is either fully formatted or the
// untouched format text.
std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            return BadFormat(format, "a '}' without its '{'");
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // {index[,alignment][:format]}
        std::size_t pos = i + 1;
        SkipSpaces(format, pos);
        int index = 0;
        if (!ReadInt(format, pos, index)) return BadFormat(format, "a '{' without an argument number");
        SkipSpaces(format, pos);
        int width = 0;
        bool left = false;
        if (pos < format.size() && format[pos] == ',') {
            ++pos;
            SkipSpaces(format, pos);
            if (pos < format.size() && format[pos] == '-') {
                left = true;
                ++pos;
            }
            if (!ReadInt(format, pos, width) || width > 10'000) return BadFormat(format, "a bad alignment");
            SkipSpaces(format, pos);
        }
        std::string_view itemFormat;
        if (pos < format.size() && format[pos] == ':') {
            // The item ends at the first '}', even a quoted or doubled one, so an item format
            // cannot contain a closing brace.
            const std::size_t close = format.find('}', pos + 1);
            if (close == std::string_view::npos) return BadFormat(format, "an unclosed '{'");
            itemFormat = format.substr(pos + 1, close - pos - 1);
            if (itemFormat.find('{') != std::string_view::npos) return BadFormat(format, "a '{' inside an item");
            pos = close;
        }
        if (pos >= format.size() || format[pos] != '}') return BadFormat(format, "an unclosed '{'");
        // The index cannot be negative, since ReadInt takes digits only, so the upper bound is the
        // only check needed.
        if (index >= static_cast<int>(args.size())) {
            return BadFormat(format, "argument " + std::to_string(index) + " of " + std::to_string(args.size()));
        }
        std::optional<std::string> text = FormatOne(args[static_cast<std::size_t>(index)], itemFormat);
        if (!text) {
            std::string why = "\"";
            why.append(itemFormat).append("\" does not apply to argument ").append(std::to_string(index));
            return BadFormat(format, why);
        }
        // Width counts bytes; the padded texts are digits and Latin labels.
        const std::size_t pad = text->size() < static_cast<std::size_t>(width) ? width - text->size() : 0;
        // Longer text is kept whole and padding only fills up: "42" in {0,5} gets three spaces
        // before it, and in {0,-5} three after it.
        if (!left) out.append(pad, ' ');
        out += *text;
        if (left) out.append(pad, ' ');
        i = pos + 1;
    }
    return out;
}

// Rounds once from the exact binary value to 7 digits; starting from the shortest digits could
// round twice. 16777216 becomes "1677722" with exponent 7 and prints as "1.677722E+07".
std::string FloatToString(float value) {
    if (auto text = NonFinite(value)) return *text;
    Decimal d = FromExactFloat(value);
    RoundTo(d, 7);
    return General(d, 7, 'E');
}

// Keeps every digit needed to read the same double back, up to 17, so 0.1 + 0.2 shows as
// 0.30000000000000004. The 15 only sets where exponent form starts: 1E+15 and above.
std::string DoubleToString(double value) {
    if (auto text = NonFinite(value)) return *text;
    return General(FromShortest(value, false), 15, 'E');
}

}  // namespace engine
