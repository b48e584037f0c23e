#pragma once
// Plain records to and from JSON without per-record code.
//
// A record lists its members once, in the order they are to be written:
//
//     struct DailyTask {
//         int number_ = 0;
//         bool isClaimed_ = false;
//         template <class V> void Fields(V& v) { v("n", number_); v("ic", isClaimed_); }
//     };
//
// Supported member types: bool, every integer type, float, double,
// std::string, enums (written as their integer), DateTime (its round-trip
// text), TimeSpan (its text), other records, std::vector, std::array,
// std::map keyed by std::string or an integer type (a JSON object whose member
// names are the keys, integers in decimal), and std::optional (null when
// empty). Anything else fails to compile.
//
// Reading is lenient, because stored texts outlive the code that wrote them:
// a missing member keeps its current value, unknown members and type
// annotations ("$type" and friends) are ignored, a member of the wrong type (or
// an integer out of range) keeps its value and the read logs one line naming
// the first such member. Vectors and maps are replaced as a whole by what the
// text holds; std::array elements are read in place. No type is ever chosen by
// a name found in the text.
//
// Floats are written with their shortest text that reads back as the same
// float ("0.1", not "0.10000000149011612"); doubles likewise.
#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/serial/DateTime.h"
#include "engine/serial/Json.h"
#include "engine/serial/TimeSpan.h"

namespace engine {

namespace detail {
struct JsonFieldProbe {
    template <class F>
    void operator()(std::string_view, F&) {}
};
}  // namespace detail

template <class T>
concept JsonRecord = std::is_class_v<T> && requires(T& record, detail::JsonFieldProbe& probe) {
    record.Fields(probe);
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class E, std::size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class E, class C, class A>
struct IsMap<std::map<K, E, C, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupported = false;

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// Gathers what went wrong during one read so it is logged once.
class JsonReadReport {
public:
    void Push(std::string_view segment) { path_.push_back(segment); }
    void Pop() { path_.pop_back(); }
    void WrongType(std::string_view expected, const Json& found);
    void Flush() const;

private:
    std::vector<std::string_view> path_;
    int count_ = 0;
    std::string first_;
};

// Non-template pieces, in JsonRecord.cpp.
[[nodiscard]] Json FloatToJson(float value);
[[nodiscard]] bool ReadInt64(const Json& json, std::int64_t& out);
[[nodiscard]] bool ReadUInt64(const Json& json, std::uint64_t& out);
[[nodiscard]] bool ReadFloat(const Json& json, float& out);
[[nodiscard]] bool IsTypeAnnotation(std::string_view key);

template <class T>
Json ToJsonValue(const T& value);

template <JsonRecord T>
Json RecordToJson(const T& record);

struct JsonWriter {
    Json::object_t* object;
    template <class F>
    void operator()(std::string_view name, const F& field) {
        // Names are unique within a record, so skip the map's duplicate search.
        object->emplace_back(std::string(name), ToJsonValue(field));
    }
};

template <JsonRecord T>
Json RecordToJson(const T& record) {
    Json json = Json::object();
    JsonWriter writer{&json.get_ref<Json::object_t&>()};
    // Fields is written once for reading and writing; the writer only reads.
    const_cast<T&>(record).Fields(writer);
    return json;
}

template <class T>
Json ToJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (Integer<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatToJson(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return Json(value.ToRoundTripString());
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
        return Json(value.ToString());
    } else if constexpr (JsonRecord<T>) {
        return RecordToJson(value);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        Json array = Json::array();
        auto& elements = array.get_ref<Json::array_t&>();
        elements.reserve(value.size());
        for (const auto& element : value) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                elements.push_back(Json(static_cast<bool>(element)));  // vector<bool> hands out proxies
            } else {
                elements.push_back(ToJsonValue(element));
            }
        }
        return array;
    } else if constexpr (IsMap<T>::value) {
        using Key = typename T::key_type;
        static_assert(std::is_same_v<Key, std::string> || Integer<Key>, "map keys must be std::string or integers");
        Json object = Json::object();
        auto& members = object.get_ref<Json::object_t&>();
        for (const auto& [key, element] : value) {
            if constexpr (std::is_same_v<Key, std::string>) {
                members.emplace_back(key, ToJsonValue(element));
            } else {
                members.emplace_back(std::to_string(key), ToJsonValue(element));
            }
        }
        return object;
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToJsonValue(*value) : Json(nullptr);
    } else {
        static_assert(kUnsupported<T>, "this member type cannot be written as JSON");
        return Json();
    }
}

template <class T>
bool ReadValue(const Json& json, T& value, JsonReadReport& report);

struct JsonReader {
    const Json* object;
    JsonReadReport* report;
    template <class F>
    void operator()(std::string_view name, F& field) {
        const auto it = object->find(name);
        if (it == object->end()) return;
        report->Push(name);
        ReadValue(*it, field, *report);
        report->Pop();
    }
};

template <class Element>
bool ReadElement(const Json& json, Element& element, JsonReadReport& report, std::string_view segment) {
    report.Push(segment);
    const bool ok = ReadValue(json, element, report);
    report.Pop();
    return ok;
}

// Returns false (and reports) when the value has the wrong type; the target is
// then left as it was.
template <class T>
bool ReadValue(const Json& json, T& value, JsonReadReport& report) {
    auto wrong = [&](std::string_view expected) {
        report.WrongType(expected, json);
        return false;
    };
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return wrong("a boolean");
        value = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        using Underlying = std::underlying_type_t<T>;
        Underlying raw{};
        if (!ReadValue(json, raw, report)) return false;
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (Integer<T>) {
        if constexpr (std::is_signed_v<T>) {
            std::int64_t raw = 0;
            if (!ReadInt64(json, raw) || !std::in_range<T>(raw)) return wrong("an integer in range");
            value = static_cast<T>(raw);
        } else {
            std::uint64_t raw = 0;
            if (!ReadUInt64(json, raw) || !std::in_range<T>(raw)) return wrong("an integer in range");
            value = static_cast<T>(raw);
        }
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        if (!ReadFloat(json, value)) return wrong("a number");
        return true;
    } else if constexpr (std::is_same_v<T, double>) {
        if (!json.is_number()) return wrong("a number");
        value = json.get<double>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return wrong("a text");
        value = json.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan>) {
        if (!json.is_string()) return wrong("a date text");
        const auto parsed = T::Parse(json.get_ref<const std::string&>());
        if (!parsed) return wrong(std::is_same_v<T, DateTime> ? "a valid date" : "a valid time span");
        value = *parsed;
        return true;
    } else if constexpr (JsonRecord<T>) {
        if (!json.is_object()) return wrong("an object");
        JsonReader reader{&json, &report};
        value.Fields(reader);
        return true;
    } else if constexpr (IsVector<T>::value) {
        const Json* array = &json;
        // An array written with its type annotation: {"$type": ..., "$values": [...]}.
        if (json.is_object()) {
            const auto it = json.find("$values");
            if (it != json.end()) array = &*it;
        }
        if (!array->is_array()) return wrong("an array");
        T result;
        result.reserve(array->size());
        for (const Json& item : *array) {
            typename T::value_type element{};
            ReadElement(item, element, report, "[]");
            result.push_back(std::move(element));
        }
        value = std::move(result);
        return true;
    } else if constexpr (IsStdArray<T>::value) {
        if (!json.is_array()) return wrong("an array");
        for (std::size_t i = 0; i < value.size() && i < json.size(); ++i) ReadElement(json[i], value[i], report, "[]");
        return true;
    } else if constexpr (IsMap<T>::value) {
        using Key = typename T::key_type;
        static_assert(std::is_same_v<Key, std::string> || Integer<Key>, "map keys must be std::string or integers");
        if (!json.is_object()) return wrong("an object");
        T result;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& name = it.key();
            const Json& item = it.value();
            if (IsTypeAnnotation(name)) continue;
            typename T::mapped_type element{};
            if constexpr (std::is_same_v<Key, std::string>) {
                ReadElement(item, element, report, name);
                result.insert_or_assign(name, std::move(element));
            } else {
                Key key{};
                const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), key);
                if (error != std::errc() || end != name.data() + name.size()) {
                    report.Push(name);
                    report.WrongType("an integer key", Json(name));
                    report.Pop();
                    continue;
                }
                ReadElement(item, element, report, name);
                result.insert_or_assign(key, std::move(element));
            }
        }
        value = std::move(result);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        typename T::value_type element = value ? *value : typename T::value_type{};
        if (!ReadValue(json, element, report)) return false;
        value = std::move(element);
        return true;
    } else {
        static_assert(kUnsupported<T>, "this member type cannot be read from JSON");
        return false;
    }
}

}  // namespace detail

template <JsonRecord T>
[[nodiscard]] Json ToJson(const T& record) {
    return detail::RecordToJson(record);
}

// indent < 0: compact, as the records are stored; >= 0: pretty, for people.
template <JsonRecord T>
[[nodiscard]] std::string ToJsonText(const T& record, int indent = -1) {
    return JsonToText(ToJson(record), indent);
}

// Reads a JSON object into an existing record (see the top of this file).
// Returns false, logs, and leaves the record untouched when `json` is not an
// object. (Constrained to Json itself so a text argument picks the overload
// below.)
template <JsonRecord T>
bool ReadInto(const std::same_as<Json> auto& json, T& record) {
    if (!json.is_object()) {
        LogWarning(std::string("[Json] expected an object to read a record from, found ") + json.type_name());
        return false;
    }
    detail::JsonReadReport report;
    detail::ReadValue(json, record, report);
    report.Flush();
    return true;
}

// Parses the text first: malformed text logs, returns false and leaves the
// record untouched.
template <JsonRecord T>
bool ReadInto(std::string_view text, T& record) {
    const std::optional<Json> json = ParseJson(text);
    if (!json) return false;
    return ReadInto(*json, record);
}

}  // namespace engine
