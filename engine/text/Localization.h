#pragma once
// The localisation table: texts by key, one column per language.
//
// The table is a CSV text whose first row names the columns: the key column
// first, then one column per language (key,English,TBN,BDN,Japan,VietNam).
// The first language column is the fallback: a cell left empty in the current
// language shows that column's text, so a half-translated language still
// shows something readable.
//
// Bad data never stops loading: a row with the wrong number of cells or an
// unclosed quote is skipped with a log line naming its line; a duplicated key
// keeps its first row. A key that is not in the table reads as the key itself
// (logged once per key), so a missing text is visible on screen and in the log.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serial/Format.h"

namespace engine {

class Localization {
public:
    Localization() = default;
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // Replaces the table. False (with a log line, the old table kept) when the
    // text has no usable header row. The current language is kept when the new
    // table has its column; otherwise the first language column is selected.
    // Loading never raises OnLanguageChanged.
    bool Load(std::string_view csvText);
    bool LoadFile(const std::filesystem::path& path);

    // Selects a language column by its header name. An unknown name logs and
    // keeps the current language (returns false). Raises OnLanguageChanged
    // when the language actually changes.
    bool SetLanguage(std::string_view column);
    [[nodiscard]] const std::string& CurrentLanguage() const;
    [[nodiscard]] const std::vector<std::string>& Languages() const { return languages_; }

    [[nodiscard]] std::string Get(std::string_view key) const;
    [[nodiscard]] bool Has(std::string_view key) const;
    [[nodiscard]] std::size_t Size() const { return rows_.size(); }

    // Get(key) used as a composite format ("{0}", "{1:00}", see Format.h).
    template <class... Args>
    [[nodiscard]] std::string Format(std::string_view key, const Args&... args) const {
        return engine::Format(Get(key), args...);
    }

    // Raised after SetLanguage switched to another column.
    Event<> OnLanguageChanged;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Table = std::unordered_map<std::string, std::vector<std::string>, KeyHash, std::equal_to<>>;

    std::vector<std::string> languages_;
    Table rows_;
    std::size_t current_ = 0;
    mutable std::unordered_set<std::string, KeyHash, std::equal_to<>> reportedMissing_;
};

}  // namespace engine
