#pragma once
// Comma-separated text as written by spreadsheet programs (RFC 4180): fields
// in double quotes may hold commas, line breaks and doubled quotes ("").
// A UTF-8 byte-order mark at the start is dropped; rows may end in CRLF, LF or
// CR, and line breaks inside quoted fields come out as "\n" whatever the file
// used, so a text reads the same from every editor.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CsvRow {
    std::vector<std::string> cells;
    int line = 0;               // 1-based line where the row starts
    bool unclosedQuote = false;  // a quoted field ran to the end of the text
};

// Every row of the text, blank lines included (as one empty cell). A row with
// an unclosed quote is returned flagged, holding what was read on its first
// line, and reading goes on from the next line, so one broken row does not
// swallow the rest of the file.
[[nodiscard]] std::vector<CsvRow> ParseCsv(std::string_view text);

}  // namespace engine
