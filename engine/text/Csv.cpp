/*
 * Splits text into rows and cells in a forward pass, with a byte position and a line counter that
 * must move together. Each turn of the outer loop makes one row; the inner loop reads quoted
 * fields whole and plain text one character at a time, until a line end or the end of the text
 * closes the row. An unclosed quote makes the pass go back: the row is stored flagged, and
 * position and counter return to the line after its start.
 */
#include "engine/text/Csv.h"

namespace engine {
namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Position just past the line break that ends the line starting at `pos`.
std::size_t NextLine(std::string_view text, std::size_t pos) {
    while (pos < text.size() && !IsLineEnd(text[pos])) ++pos;
    if (pos < text.size()) {
        // CRLF has to be taken as one break; stepping over the "\r" alone would leave the "\n" to
        // be read as an extra blank row.
        const bool crlf = text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n';
        pos += crlf ? 2 : 1;
    }
    return pos;
}

}  // namespace

std::vector<CsvRow> ParseCsv(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<CsvRow> rows;
    std::size_t pos = 0;
    int line = 1;
    while (pos < text.size()) {
        CsvRow row;
        row.line = line;
        const std::size_t rowStart = pos;
        std::string cell;
        bool cellStart = true;
        bool rowDone = false;
        while (!rowDone) {
            // A quote opens a quoted field only as the first character of a cell; in a"b it is
            // kept as text.
            if (pos < text.size() && text[pos] == '"' && cellStart) {
                // Quoted field.
                ++pos;
                cellStart = false;
                bool closed = false;
                while (pos < text.size()) {
                    const char c = text[pos];
                    if (c == '"') {
                        // Two quotes inside a quoted field stand for one: "a""b" gives a"b.
                        if (pos + 1 < text.size() && text[pos + 1] == '"') {
                            cell.push_back('"');
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        closed = true;
                        break;
                    }
                    if (c == '\r') {
                        cell.push_back('\n');
                        pos += (pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
                        ++line;
                        continue;
                    }
                    if (c == '\n') ++line;
                    cell.push_back(c);
                    ++pos;
                }
                if (!closed) {
                    // Keep the cells of the first line only, for the log line.
                    CsvRow broken;
                    broken.line = row.line;
                    broken.unclosedQuote = true;
                    broken.cells = std::move(row.cells);
                    rows.push_back(std::move(broken));
                    // Counted from rowStart, because pos has already run to the end of the text.
                    pos = NextLine(text, rowStart);
                    line = row.line + 1;
                    rowDone = true;
                    cell.clear();
                    row.cells.clear();
                    // Leaves the row loop at once; the code below would go on filling the row just
                    // given up.
                    break;
                }
                // Anything after the closing quote up to the separator is kept
                // as written (lenient, like spreadsheet programs).
            }
            if (pos >= text.size()) {
                // A last row without a line break ends here, so "a," still gives two cells, "a"
                // and an empty one.
                row.cells.push_back(std::move(cell));
                rows.push_back(std::move(row));
                rowDone = true;
                break;
            }
            const char c = text[pos];
            if (c == ',') {
                row.cells.push_back(std::move(cell));
                cell.clear();
                cellStart = true;
                ++pos;
            } else if (IsLineEnd(c)) {
                pos += (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
                ++line;
                row.cells.push_back(std::move(cell));
                rows.push_back(std::move(row));
                rowDone = true;
            } else {
                cell.push_back(c);
                cellStart = false;
                ++pos;
            }
        }
    }
    return rows;
}

}  // namespace engine
