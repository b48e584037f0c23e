#pragma once
// Upper, lower and title case of UTF-8 text by the Unicode character tables,
// the same on every machine whatever its locale: Vietnamese "đường" becomes
// "ĐƯỜNG", Spanish "ñ" "Ñ", Portuguese "ç" "Ç"; kana and kanji have no case and
// pass unchanged. Each character maps to one character (no locale-specific
// rules such as Turkish dotted i, no "ß" to "SS"), so the byte length changes
// only where a letter's cased form has a different UTF-8 length.
//
// Bytes that are not valid UTF-8 are copied through unchanged.
#include <string>
#include <string_view>

namespace engine {

[[nodiscard]] std::string ToUpper(std::string_view text);
[[nodiscard]] std::string ToLower(std::string_view text);
// The first letter of each word in title case, every other letter lower case.
// A word is a run of letters, digits, combining marks and apostrophes within
// it ("l'été" stays one word); anything else separates words.
[[nodiscard]] std::string ToTitle(std::string_view text);

}  // namespace engine
