/*
 * Changes the case of UTF-8 text one code point at a time. Transform does the decoding, copying
 * and encoding, and the three public functions differ only in the mapping they hand it. ToUpper
 * and ToLower pass a utf8proc function directly, while ToTitle passes a lambda that remembers
 * whether the previous characters belong to a word, so it depends on Transform visiting the text
 * in order.
 */
#include "engine/text/UnicodeCase.h"

#include <utf8proc.h>

namespace engine {
namespace {

template <class Map>
std::string Transform(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    utf8proc_ssize_t pos = 0;
    utf8proc_uint8_t encoded[4];
    while (pos < size) {
        utf8proc_int32_t codepoint = -1;
        const utf8proc_ssize_t length = utf8proc_iterate(bytes + pos, size - pos, &codepoint);
        // Only one byte is skipped, so decoding picks up again at the next valid character. The
        // mapping is not called for such a byte, so it does not end a word in ToTitle.
        if (length <= 0 || codepoint < 0) {
            out.push_back(text[static_cast<std::size_t>(pos)]);  // not UTF-8: keep the byte as it is
            ++pos;
            continue;
        }
        const utf8proc_int32_t mapped = map(codepoint);
        if (mapped == codepoint) {
            out.append(text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(length)));
        } else {
            const utf8proc_ssize_t written = utf8proc_encode_char(mapped, encoded);
            out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written));
        }
        pos += length;
    }
    return out;
}

// Digits count, so "3RD" becomes "3rd" and not "3Rd". Combining marks count as well, or the letter
// after a separately encoded accent would be capitalised.
bool IsWordPart(utf8proc_int32_t codepoint) {
    switch (utf8proc_category(codepoint)) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ME:
        case UTF8PROC_CATEGORY_ND:
        case UTF8PROC_CATEGORY_NL:
        case UTF8PROC_CATEGORY_NO: return true;
        default: return false;
    }
}

// The ASCII apostrophe and the typographic one, U+2019.
bool IsApostrophe(utf8proc_int32_t codepoint) { return codepoint == 0x27 || codepoint == 0x2019; }

}  // namespace

std::string ToUpper(std::string_view text) { return Transform(text, utf8proc_toupper); }

std::string ToLower(std::string_view text) { return Transform(text, utf8proc_tolower); }

std::string ToTitle(std::string_view text) {
    bool inWord = false;
    return Transform(text, [&inWord](utf8proc_int32_t codepoint) {
        if (IsWordPart(codepoint)) {
            // Read before inWord is set, as only the character that starts the word gets title
            // case: "DON'T stop" gives "Don't Stop".
            const bool first = !inWord;
            inWord = true;
            return first ? utf8proc_totitle(codepoint) : utf8proc_tolower(codepoint);
        }
        // An apostrophe inside a word keeps the word going ("l'été", "don't").
        if (!(inWord && IsApostrophe(codepoint))) inWord = false;
        return codepoint;
    });
}

}  // namespace engine
