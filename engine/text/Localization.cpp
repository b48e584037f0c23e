/*
 * Turns CSV text into a map from key to one text per language and answers lookups in the selected
 * language. Load builds the new table in local variables and moves it into the members after the
 * last check that can fail, so a rejected text leaves the old table in use. languages_, the text
 * lists in rows_ and current_ share one index, the header column without the key column. Switching
 * language therefore only changes current_, which the next Get reads.
 */
#include "engine/text/Localization.h"

#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/Log.h"
#include "engine/text/Csv.h"

namespace engine {
namespace {

// A lasting object, because CurrentLanguage returns a reference even when there is no column to
// refer to.
const std::string kNoLanguage;

}  // namespace

bool Localization::Load(std::string_view csvText) {
    std::vector<CsvRow> rows = ParseCsv(csvText);
    // The header is the first row that is not blank.
    std::size_t headerIndex = 0;
    while (headerIndex < rows.size() && rows[headerIndex].cells.size() == 1 && rows[headerIndex].cells[0].empty()) {
        ++headerIndex;
    }
    if (headerIndex >= rows.size() || rows[headerIndex].unclosedQuote || rows[headerIndex].cells.size() < 2) {
        LogError("[Localization] table has no header row \"key,<language>,...\"; nothing loaded");
        return false;
    }
    const CsvRow& header = rows[headerIndex];
    std::vector<std::string> languages(header.cells.begin() + 1, header.cells.end());
    std::set<std::string_view> seen;
    for (const std::string& name : languages) {
        if (name.empty() || !seen.insert(name).second) {
            LogError("[Localization] header row has an empty or repeated language column \"" + name +
                     "\"; nothing loaded");
            return false;
        }
    }

    Table table;
    for (std::size_t i = headerIndex + 1; i < rows.size(); ++i) {
        CsvRow& row = rows[i];
        const std::string where = "[Localization] row at line " + std::to_string(row.line);
        // Has to come before cells[0] is used: a row whose very first field is unclosed has no
        // cells at all.
        if (row.unclosedQuote) {
            LogWarning(where + " has an unclosed quote; skipped");
            continue;
        }
        if (row.cells.size() == 1 && row.cells[0].empty()) continue;  // blank line
        // Under the header key,English,Japan a row needs three cells. This keeps each text list as
        // long as languages_, so an index valid for one fits the other.
        if (row.cells.size() != header.cells.size()) {
            LogWarning(where + " (key \"" + row.cells[0] + "\") has " + std::to_string(row.cells.size()) +
                       " cells, expected " + std::to_string(header.cells.size()) + "; skipped");
            continue;
        }
        if (row.cells[0].empty()) {
            LogWarning(where + " has no key; skipped");
            continue;
        }
        if (table.find(row.cells[0]) != table.end()) {
            LogWarning(where + " repeats key \"" + row.cells[0] + "\"; the first row is kept");
            continue;
        }
        // Moves out cells 1 onward and leaves the key in cell 0 for the emplace below.
        std::vector<std::string> texts(std::make_move_iterator(row.cells.begin() + 1),
                                       std::make_move_iterator(row.cells.end()));
        table.emplace(std::move(row.cells[0]), std::move(texts));
    }

    // A copy, since CurrentLanguage returns a reference into languages_, which is replaced below.
    const std::string previous = CurrentLanguage();
    std::size_t current = 0;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (languages[i] == previous) current = i;
    }
    languages_ = std::move(languages);
    rows_ = std::move(table);
    current_ = current;
    // Keys reported against the old table may be logged once more if the new one lacks them too.
    reportedMissing_.clear();
    return true;
}

bool Localization::LoadFile(const std::filesystem::path& path) {
    // Binary mode leaves the line ends as they are in the file; ParseCsv handles each kind.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        LogError("[Localization] cannot open " + path.string());
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        LogError("[Localization] cannot read " + path.string());
        return false;
    }
    return Load(text);
}

bool Localization::SetLanguage(std::string_view column) {
    for (std::size_t i = 0; i < languages_.size(); ++i) {
        if (languages_[i] == column) {
            const bool changed = i != current_;
            current_ = i;
            // Raised after current_ is set, so a handler that calls Get already reads the new
            // language. Selecting the current column again returns true without raising.
            if (changed) OnLanguageChanged.Raise();
            return true;
        }
    }
    LogWarning("[Localization] no language column \"" + std::string(column) + "\"; keeping \"" +
               CurrentLanguage() + "\"");
    return false;
}

const std::string& Localization::CurrentLanguage() const {
    return current_ < languages_.size() ? languages_[current_] : kNoLanguage;
}

std::string Localization::Get(std::string_view key) const {
    const auto it = rows_.find(key);
    if (it == rows_.end()) {
        // The size test comes first: once 4096 keys are recorded, further missing keys are neither
        // stored nor logged, which bounds the set.
        if (reportedMissing_.size() < 4096 && reportedMissing_.emplace(key).second) {
            LogWarning("[Localization] missing key \"" + std::string(key) + "\"");
        }
        return std::string(key);
    }
    const std::vector<std::string>& texts = it->second;
    // With the second language selected, the texts {"Yes", ""} give "Yes". If the first text is
    // empty too, the result is empty, not the key.
    if (current_ < texts.size() && !texts[current_].empty()) return texts[current_];
    return texts.empty() ? std::string() : texts.front();
}

// Unlike Get, a failed lookup here logs nothing and records nothing.
bool Localization::Has(std::string_view key) const { return rows_.find(key) != rows_.end(); }

}  // namespace engine
