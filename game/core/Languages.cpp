/*
 * Holds the fixed table of languages and finds rows by index, code or table name; an unknown value
 * leads to row 0.
 */
#include "game/core/Languages.h"

#include <array>

namespace game {
namespace {

// The order matters: a row's position is the id LanguageRowById takes and the searches return, so
// code 22 gives 2, and the first row is the fallback.
constexpr std::array<LanguageRow, 5> kRows = {{
    {10, "English", "English", "flag_en"},
    {39, "VietNam", "Vietnamese", "flag_vi"},
    {22, "Japan", "日本語", "flag_ja"},
    {28, "BDN", "Português", "flag_pt"},
    {34, "TBN", "Español", "flag_es"},
}};

}  // namespace

std::span<const LanguageRow> LanguageRows() { return kRows; }

const LanguageRow& LanguageRowById(int id) {
    return id >= 0 && id < static_cast<int>(kRows.size()) ? kRows[static_cast<std::size_t>(id)] : kRows[0];
}

int LanguageRowOfCode(int code) {
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (kRows[i].code == code) return static_cast<int>(i);
    return 0;
}

int LanguageRowOfTable(std::string_view table) {
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (table == kRows[i].table) return static_cast<int>(i);
    return 0;
}

}  // namespace game
