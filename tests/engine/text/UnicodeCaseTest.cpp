/*
 * Checks upper, lower and title case conversion of UTF-8 text. A table gives the three expected
 * results for inputs in several scripts, and a second set feeds malformed bytes, which have to
 * come out unchanged while the letters around them are still converted.
 */
#include "engine/text/UnicodeCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CaseRow {
    const char* name;
    std::string input;
    std::string upper;
    std::string lower;
    std::string title;
};

TEST(UnicodeCaseTest, Table) {
    // Title case raises the first letter of a word and lowers the rest, so "ÁÉÍÓÚÜ" becomes
    // "Áéíóúü". A word can start after a space, a hyphen or "¿", but an apostrophe or a combining
    // mark stays inside it, as in "L'été".
    const CaseRow rows[] = {
        {"ascii", "hELLO wORLD 42", "HELLO WORLD 42", "hello world 42", "Hello World 42"},
        {"vietnamese", "đường phố hà nội", "ĐƯỜNG PHỐ HÀ NỘI", "đường phố hà nội", "Đường Phố Hà Nội"},
        {"vietnamese tones", "ế ự ỹ ậ ơ", "Ế Ự Ỹ Ậ Ơ", "ế ự ỹ ậ ơ", "Ế Ự Ỹ Ậ Ơ"},
        {"vietnamese upper input", "TIẾNG VIỆT", "TIẾNG VIỆT", "tiếng việt", "Tiếng Việt"},
        {"spanish", "ñandú ¿qué?", "ÑANDÚ ¿QUÉ?", "ñandú ¿qué?", "Ñandú ¿Qué?"},
        {"spanish accents", "ÁÉÍÓÚÜ", "ÁÉÍÓÚÜ", "áéíóúü", "Áéíóúü"},
        {"portuguese", "ação coração", "AÇÃO CORAÇÃO", "ação coração", "Ação Coração"},
        {"japanese", "こんにちは世界 カタカナ ｶﾀｶﾅ", "こんにちは世界 カタカナ ｶﾀｶﾅ", "こんにちは世界 カタカナ ｶﾀｶﾅ",
         "こんにちは世界 カタカナ ｶﾀｶﾅ"},
        {"full width latin", "ａｂｃ", "ＡＢＣ", "ａｂｃ", "Ａｂｃ"},
        {"decomposed marks stay", "e\xCC\x81te", "E\xCC\x81TE", "e\xCC\x81te", "E\xCC\x81te"},
        {"apostrophe inside a word", "l'été don't", "L'ÉTÉ DON'T", "l'été don't", "L'été Don't"},
        {"hyphen separates", "niño-pequeño", "NIÑO-PEQUEÑO", "niño-pequeño", "Niño-Pequeño"},
        {"empty", "", "", "", ""},
    };
    for (const CaseRow& row : rows) {
        EXPECT_EQ(engine::ToUpper(row.input), row.upper) << row.name;
        EXPECT_EQ(engine::ToLower(row.input), row.lower) << row.name;
        EXPECT_EQ(engine::ToTitle(row.input), row.title) << row.name;
    }
}

TEST(UnicodeCaseTest, InvalidUtf8PassesThroughByteForByte) {
    // The first literals are split after \xFE because the 'a' would be read as a further hex
    // digit. The explicit length 3 keeps the text that follows the NUL byte.
    const std::string cases[][2] = {
        {"\xFF\xFE" "abc", "\xFF\xFE" "ABC"},
        {"ab\xE1\xBA", "AB\xE1\xBA"},                 // truncated sequence at the end
        {"\xC0\xAF" "x", "\xC0\xAF" "X"},             // overlong form
        {"\xED\xA0\x80" "y", "\xED\xA0\x80" "Y"},     // encoded surrogate
        {"\x80\x80đ", "\x80\x80Đ"},                   // stray continuation bytes
        {std::string("a\0b", 3), std::string("A\0B", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::ToUpper(c[0]), c[1]);
        // The letters in the inputs are lower case, so converting back has to restore them.
        EXPECT_EQ(engine::ToLower(c[1]), c[0]);
        EXPECT_EQ(engine::ToTitle(c[0]).size(), c[0].size());
    }
}

}  // namespace
