#pragma once
// The generic keyed design table: an ordered list of records and the name of
// the record field that is the key. Seven of the eight design tables are built
// on it; each is a JSON asset under "DataTable/":
//
//     {"primaryKeyName": "id", "records": [ {...}, {...} ]}
//
// GetRecord finds the key field through the record's own Fields visitor (the
// same list of members that reads it from JSON), so a record needs no extra
// code to be looked up by any of its fields.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

// Design data is read-only and read often: a bad row or a bad stored index
// would flood the log if every read reported it. Each distinct problem (the
// text itself) is logged once per World; a fresh World reports it again.
inline void LogDesignDataOnce(const std::string& problem) {
    struct Reported {
        std::set<std::string, std::less<>> problems;
    };
    static thread_local Reported noWorld;  // plain tests may run without a World
    engine::World* world = engine::World::CurrentOrNull();
    Reported& reported = world != nullptr ? world->Service<Reported>() : noWorld;
    if (reported.problems.insert(problem).second) engine::LogWarning(problem);
}

// A key to look up: a number or a text.
using TableKey = std::variant<std::int64_t, double, std::string>;

template <class TRecord>
class BNDataTable {
public:
    std::vector<TRecord> records;
    std::string primaryKeyName;

    template <class V>
    void Fields(V& v) {
        v("primaryKeyName", primaryKeyName);
        v("records", records);
    }

    // The first record, in list order, whose key field equals the key; null when
    // none does (or when the records have no field of that name, logged once).
    // Numbers compare as numbers (an enum as its integer), texts as texts; a
    // number and a text compare equal when the text reads as that number.
    [[nodiscard]] const TRecord* GetRecord(const TableKey& key) const {
        bool fieldFound = false;
        for (const TRecord& record : records) {
            KeyMatcher matcher{primaryKeyName, &key};
            // Fields is written once for reading and writing; the matcher only reads.
            const_cast<TRecord&>(record).Fields(matcher);
            fieldFound = fieldFound || matcher.found;
            if (matcher.equal) return &record;
        }
        if (!records.empty() && !fieldFound)
            LogDesignDataOnce("[BNDataTable] the records have no key field \"" + primaryKeyName + "\"");
        return nullptr;
    }
    template <class K>
        requires(std::is_arithmetic_v<K> || std::is_enum_v<K>)
    [[nodiscard]] const TRecord* GetRecord(K key) const {
        if constexpr (std::is_enum_v<K>) {
            return GetRecord(TableKey{static_cast<std::int64_t>(static_cast<std::underlying_type_t<K>>(key))});
        } else if constexpr (std::is_floating_point_v<K>) {
            return GetRecord(TableKey{static_cast<double>(key)});
        } else {
            return GetRecord(TableKey{static_cast<std::int64_t>(key)});
        }
    }
    [[nodiscard]] const TRecord* GetRecord(std::string_view key) const { return GetRecord(TableKey{std::string(key)}); }
    [[nodiscard]] const TRecord* GetRecord(const char* key) const { return GetRecord(std::string_view(key)); }

private:
    struct KeyMatcher {
        std::string_view name;
        const TableKey* key;
        bool found = false;
        bool equal = false;

        template <class F>
        void operator()(std::string_view fieldName, F& field) {
            if (found || fieldName != name) return;
            found = true;
            equal = Matches(field);
        }

        template <class F>
        [[nodiscard]] bool Matches(const F& field) const {
            if constexpr (std::is_enum_v<F>) {
                return MatchesNumber(static_cast<double>(static_cast<std::underlying_type_t<F>>(field)));
            } else if constexpr (std::is_same_v<F, bool>) {
                return MatchesNumber(field ? 1.0 : 0.0);
            } else if constexpr (std::is_arithmetic_v<F>) {
                return MatchesNumber(static_cast<double>(field));
            } else if constexpr (std::is_same_v<F, std::string>) {
                if (const auto* text = std::get_if<std::string>(key)) return *text == field;
                const std::optional<double> number = ReadNumber(field);
                return number && MatchesNumber(*number);
            } else {
                return false;  // records, arrays: never a key
            }
        }
        [[nodiscard]] bool MatchesNumber(double value) const {
            if (const auto* i = std::get_if<std::int64_t>(key)) return static_cast<double>(*i) == value;
            if (const auto* d = std::get_if<double>(key)) return *d == value;
            const std::optional<double> number = ReadNumber(std::get<std::string>(*key));
            return number && *number == value;
        }
        [[nodiscard]] static std::optional<double> ReadNumber(std::string_view text) {
            double value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
            return value;
        }
    };
};

}  // namespace game
