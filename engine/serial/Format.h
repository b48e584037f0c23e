#pragma once
// Composite formatting the way the game's texts are written: "{0}", "{1:00}",
// "{0,5}", "{0,-5:N2}", "{{" and "}}" for literal braces.
//
// Number formats: the standard ones (F, N, D, P, E, G, X, R, each with an
// optional precision, as in "N0", "F1", "D2") and custom patterns built from
// "0", "#", ".", ",", "%", quoted literals, "\" escapes and ";" sections (as in
// "00", "0.0", "#,##0"). An exponent inside a custom pattern ("0.0E+0") is not
// supported: its letters print as written. The output never depends on the
// machine's locale: the decimal separator is ".", the group separator ",",
// and percent is written "n %".
//
// Rounding is half away from zero on the number's shortest round-trip digits,
// so 2.675 with "F2" shows 2.68 and 0.45f with "0.0" shows 0.5, as a player
// would expect. A result that rounds to zero shows no minus sign.
//
// A bad format (an index with no argument, an unclosed or stray brace, an
// unknown standard format, "D" applied to a fraction) logs once per format text
// and returns the format text unchanged, so a broken localised string shows up
// as itself instead of stopping the game.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of Format, made implicitly (on purpose: arguments convert as
// they are passed) from an integer, bool, float, double or text. A single char
// is not accepted: pass a one-letter text.
class FormatArg {
public:
    enum class Type { Int, Float, Double, Text, Bool };

    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    FormatArg(T value)
        : type_(Type::Int), int_(static_cast<std::int64_t>(value)), wide_(sizeof(T) > 4) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (value > static_cast<T>(INT64_MAX)) {  // too big for the integer path
                type_ = Type::Double;
                double_ = static_cast<double>(value);
            }
        }
    }
    FormatArg(bool value) : type_(Type::Bool), int_(value ? 1 : 0) {}
    FormatArg(float value) : type_(Type::Float), double_(value) {}
    FormatArg(double value) : type_(Type::Double), double_(value) {}
    FormatArg(const char* value) : type_(Type::Text), text_(value != nullptr ? value : "") {}
    FormatArg(std::string_view value) : type_(Type::Text), text_(value) {}
    FormatArg(const std::string& value) : type_(Type::Text), text_(value) {}

    [[nodiscard]] Type GetType() const { return type_; }
    [[nodiscard]] std::int64_t Int() const { return int_; }
    [[nodiscard]] double Real() const { return double_; }
    [[nodiscard]] std::string_view Text() const { return text_; }
    // True for 64-bit integers (matters for "X" of negative numbers).
    [[nodiscard]] bool Wide() const { return wide_; }

private:
    Type type_ = Type::Int;
    std::int64_t int_ = 0;
    double double_ = 0.0;
    std::string_view text_;
    bool wide_ = false;
};

// The arguments are only borrowed for the call.
[[nodiscard]] std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
[[nodiscard]] std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatList(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(format, list);
    }
}

// The default text of a single-precision value: rounded to 7 significant
// digits, trailing zeros dropped, exponent form below 1E-04 and from 1E+07
// ("1", "0.5", "3.333333", "1E+07", "1.5E-05", "-0", "NaN", "Infinity").
[[nodiscard]] std::string FloatToString(float value);
// The shortest text that reads back as the same double ("0.1", "1E+15",
// "1.2345678901234567E-05"); exponent form below 1E-04 and from 1E+15.
[[nodiscard]] std::string DoubleToString(double value);

}  // namespace engine
