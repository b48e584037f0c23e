/*
 * Holds the type-independent half of record reading and writing: number conversions that refuse
 * rather than wrap, and the report that collects mismatches. The templates push a path segment
 * before descending into a member and pop it afterwards, so a mismatch can be named by where it
 * sits. Each Read function returns false without touching its output, which is how a member keeps
 * its value.
 */
#include "engine/serial/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::detail {

// Each call is counted but the message is built for the first alone. The segments "items", "[]"
// and "n" become items[].n, and long values are cut short to keep the log line readable.
void JsonReadReport::WrongType(std::string_view expected, const Json& found) {
    if (count_++ > 0) return;
    std::string path;
    for (const std::string_view segment : path_) {
        if (segment == "[]") {
            path += "[]";
            continue;
        }
        if (!path.empty()) path.push_back('.');
        path += segment;
    }
    if (path.empty()) path = "(record)";
    std::string message(1, '"');
    message.append(path).append("\": expected ").append(expected).append(", found ");
    if (found.is_string()) {
        message.push_back('"');
        message.append(found.get_ref<const std::string&>().substr(0, 40)).push_back('"');
    } else {
        message.append(found.dump().substr(0, 60));
    }
    first_ = std::move(message);
}

void JsonReadReport::Flush() const {
    if (count_ == 0) return;
    LogWarning("[Json] " + std::to_string(count_) + (count_ == 1 ? " member" : " members") +
               " of the wrong type kept their values; first " + first_);
}

Json FloatToJson(float value) {
    if (!std::isfinite(value)) return Json(static_cast<double>(value));  // written as null
    // The double nearest to the float's shortest text prints as that text and
    // converts back to the same float.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double shortest = 0.0;
    std::from_chars(buffer, written.ptr, shortest);
    // If narrowing does not give the same float back, the plain widening is used, putting the
    // exact value before the short text.
    if (static_cast<float>(shortest) != value) shortest = value;
    return Json(shortest);
}

bool ReadInt64(const Json& json, std::int64_t& out) {
    // Unsigned must be tested first: is_number_integer() is also true for unsigned values, and
    // reading one above the signed maximum as int64 would wrap.
    if (json.is_number_unsigned()) {
        const auto raw = json.get<std::uint64_t>();
        if (raw > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(raw);
        return true;
    }
    if (json.is_number_integer()) {
        out = json.get<std::int64_t>();
        return true;
    }
    if (json.is_number_float()) {
        // 2.0 is an integer written by a tool that only knows doubles; 2.5 is not.
        const double raw = json.get<double>();
        // The bounds differ because -2^63 fits in an int64 while 2^63 does not. NaN fails the
        // trunc comparison, and the infinities fail the range test.
        if (std::trunc(raw) != raw || raw < -9223372036854775808.0 || raw >= 9223372036854775808.0) return false;
        out = static_cast<std::int64_t>(raw);
        return true;
    }
    return false;
}

bool ReadUInt64(const Json& json, std::uint64_t& out) {
    if (json.is_number_unsigned()) {
        out = json.get<std::uint64_t>();
        return true;
    }
    if (json.is_number_integer()) {
        const auto raw = json.get<std::int64_t>();
        if (raw < 0) return false;
        out = static_cast<std::uint64_t>(raw);
        return true;
    }
    if (json.is_number_float()) {
        const double raw = json.get<double>();
        if (std::trunc(raw) != raw || raw < 0 || raw >= 18446744073709551616.0) return false;
        out = static_cast<std::uint64_t>(raw);
        return true;
    }
    return false;
}

bool ReadFloat(const Json& json, float& out) {
    if (!json.is_number()) return false;
    const double raw = json.get<double>();
    // From FLT_MAX plus half a step on, the conversion would give infinity.
    constexpr double kFloatOverflow = 340282356779733661637539395458142568448.0;
    // A double slightly above FLT_MAX but below this bound still rounds to FLT_MAX and is
    // accepted. Infinity or NaN passes through as it is.
    if (std::isfinite(raw) && std::fabs(raw) >= kFloatOverflow) return false;
    out = static_cast<float>(raw);
    return true;
}

// Map reading skips these names so they do not become entries.
bool IsTypeAnnotation(std::string_view key) {
    return key == "$type" || key == "$id" || key == "$ref" || key == "$values";
}

}  // namespace engine::detail
