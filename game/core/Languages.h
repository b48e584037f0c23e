#pragma once
// The five languages the game is written in: the stored "language" code (the
// platform's system-language number), the localisation table's column, the
// name the pickers show and the flag's look, in the pickers' row order.
#include <span>
#include <string_view>

namespace game {

struct LanguageRow {
    int code;
    const char* table;
    const char* displayName;
    const char* flag;
};

[[nodiscard]] std::span<const LanguageRow> LanguageRows();
// Row `id` of the pickers; any id outside them is English (row 0).
[[nodiscard]] const LanguageRow& LanguageRowById(int id);
// The row of a stored code; a code of another language is English.
[[nodiscard]] int LanguageRowOfCode(int code);
// The row of a localisation column; another column is English.
[[nodiscard]] int LanguageRowOfTable(std::string_view table);

}  // namespace game
