#pragma once
// JSON values with their members kept in the order they were written: stored
// records must come out in the same order every time, and a person reading a
// save should find the members where the record declares them.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Parses a whole text. Malformed text logs the reason and gives nullopt; it
// never throws.
[[nodiscard]] std::optional<Json> ParseJson(std::string_view text);

// indent < 0 gives the compact form (no spaces, no line breaks). Text members
// that are not valid UTF-8 get U+FFFD in place of the bad bytes instead of
// stopping the write.
[[nodiscard]] std::string JsonToText(const Json& json, int indent = -1);

// Whether `value` can be read as a T without throwing or wrapping: a boolean,
// a text, an integer inside T's range, or a finite number inside a floating
// T's range. Readers of shipped or stored data test with it and fall back to
// their default, with a log line, when it says no.
template <class T>
[[nodiscard]] bool HoldsA(const Json& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value.is_boolean();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.is_string();
    } else if constexpr (std::is_integral_v<T>) {
        if (!value.is_number_integer()) return false;
        if (value.is_number_unsigned())
            return value.template get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        const std::int64_t v = value.template get<std::int64_t>();
        return v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
               (std::is_unsigned_v<T> || v <= static_cast<std::int64_t>(std::numeric_limits<T>::max()));
    } else {
        static_assert(std::is_floating_point_v<T>);
        if (!value.is_number()) return false;
        const double v = value.template get<double>();
        return std::isfinite(v) && std::abs(v) <= static_cast<double>(std::numeric_limits<T>::max());
    }
}

}  // namespace engine
