/*
 * Exercises a text table loaded from CSV, with keys in the first column and one language in each
 * further column. Load replaces the table when the header is usable, SetLanguage picks a column,
 * and Get and Format read from it, falling back to the first language and then to the key itself.
 * Problems go to the log, so the captured lines are checked along with the results. The last tests
 * run the CSV parser on its own.
 */
#include "engine/text/Localization.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/text/Csv.h"
#include "tests/support/TempDir.h"

namespace {

// Rows are filled up to six cells to match the header, because rows of another length are dropped.
// The 'a' after \x90 is written as \x61, since the hex escape would otherwise take it in as
// another digit.
const char* const kTable =
    "key,English,TBN,BDN,Japan,VietNam\n"
    "Other.Loading,Loading,Cargando,Carregando,\xE3\x83\xAD\xE3\x83\xBC\xE3\x83\x89,\xC4\x90\x61ng t\xe1\xba\xa3i\n"
    "Menu.Coins,\"{0} coins, {1:00} left\",\"{0} monedas\",,,\n"
    "Menu.Quote,\"Say \"\"hi\"\"\",\"Di \"\"hola\"\"\",,,\n"
    "Menu.Lines,\"one\ntwo\",,,,\n";

class LocalizationTest : public ::testing::Test {
protected:
    engine::LogCapture log_;
    engine::Localization table_;
};

TEST_F(LocalizationTest, FirstLoadSelectsTheFirstLanguage) {
    ASSERT_TRUE(table_.Load(kTable));
    EXPECT_EQ(table_.CurrentLanguage(), "English");
    EXPECT_EQ(table_.Languages(), (std::vector<std::string>{"English", "TBN", "BDN", "Japan", "VietNam"}));
    EXPECT_EQ(table_.Size(), 4u);
    EXPECT_EQ(table_.Get("Other.Loading"), "Loading");
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(LocalizationTest, QuotedCellsKeepCommasQuotesAndLineBreaks) {
    ASSERT_TRUE(table_.Load(kTable));
    EXPECT_EQ(table_.Get("Menu.Coins"), "{0} coins, {1:00} left");
    EXPECT_EQ(table_.Get("Menu.Quote"), "Say \"hi\"");
    EXPECT_EQ(table_.Get("Menu.Lines"), "one\ntwo");
}

TEST_F(LocalizationTest, SwitchingLanguageRaisesTheEventOnlyOnChange) {
    ASSERT_TRUE(table_.Load(kTable));
    int raised = 0;
    std::string seen;
    table_.OnLanguageChanged.Subscribe([&] {
        ++raised;
        seen = table_.Get("Other.Loading");
    });
    EXPECT_TRUE(table_.SetLanguage("VietNam"));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(seen, "\xC4\x90\x61ng t\xe1\xba\xa3i");  // handlers already see the new language
    // Choosing the current language again counts as success, yet raises nothing.
    EXPECT_TRUE(table_.SetLanguage("VietNam"));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(table_.SetLanguage("TBN"));
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(table_.Get("Menu.Quote"), "Di \"hola\"");
}

TEST_F(LocalizationTest, UnknownLanguageKeepsTheCurrentOne) {
    ASSERT_TRUE(table_.Load(kTable));
    ASSERT_TRUE(table_.SetLanguage("Japan"));
    int raised = 0;
    table_.OnLanguageChanged.Subscribe([&] { ++raised; });
    EXPECT_FALSE(table_.SetLanguage("Klingon"));
    EXPECT_FALSE(table_.SetLanguage("japan"));  // column names are exact
    EXPECT_EQ(table_.CurrentLanguage(), "Japan");
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(log_.Count("no language column \"Klingon\""), 1);
}

TEST_F(LocalizationTest, EmptyCellFallsBackToTheFirstLanguage) {
    ASSERT_TRUE(table_.Load(kTable));
    ASSERT_TRUE(table_.SetLanguage("BDN"));
    EXPECT_EQ(table_.Get("Other.Loading"), "Carregando");
    // The fallback works per cell: BDN has its own "Other.Loading" but an empty "Menu.Coins", so
    // this one comes out in English.
    EXPECT_EQ(table_.Get("Menu.Coins"), "{0} coins, {1:00} left");
}

TEST_F(LocalizationTest, MissingKeyReturnsTheKeyAndLogsOncePerKey) {
    ASSERT_TRUE(table_.Load(kTable));
    EXPECT_FALSE(table_.Has("Nope.Key"));
    EXPECT_TRUE(table_.Has("Menu.Coins"));
    EXPECT_EQ(table_.Get("Nope.Key"), "Nope.Key");
    EXPECT_EQ(table_.Get("Nope.Key"), "Nope.Key");
    EXPECT_EQ(table_.Get("Other.Key"), "Other.Key");
    EXPECT_EQ(log_.Count("missing key \"Nope.Key\""), 1);
    EXPECT_EQ(log_.Count("missing key"), 2);
}

TEST_F(LocalizationTest, FormatUsesTheLocalisedPattern) {
    ASSERT_TRUE(table_.Load(kTable));
    // The pattern {1:00} pads to two digits, so 7 becomes "07". The TBN pattern has no {1}, and
    // the spare argument is ignored.
    EXPECT_EQ(table_.Format("Menu.Coins", 250, 7), "250 coins, 07 left");
    ASSERT_TRUE(table_.SetLanguage("TBN"));
    EXPECT_EQ(table_.Format("Menu.Coins", 250, 7), "250 monedas");
}

TEST_F(LocalizationTest, ByteOrderMarkAndCrLf) {
    // A carriage return left on the header would turn the last column into "VietNam\r", and
    // SetLanguage would not find it. Inside quotes CRLF is reduced to \n, so "x\r\ny" reads back
    // as "x\ny".
    ASSERT_TRUE(table_.Load("\xEF\xBB\xBFkey,English,VietNam\r\nA,a,\"x\r\ny\"\r\nB,b,bb\r\n"));
    EXPECT_EQ(table_.Languages(), (std::vector<std::string>{"English", "VietNam"}));
    EXPECT_EQ(table_.Get("A"), "a");
    EXPECT_EQ(table_.Get("B"), "b");
    ASSERT_TRUE(table_.SetLanguage("VietNam"));
    EXPECT_EQ(table_.Get("A"), "x\ny");
    EXPECT_EQ(table_.Get("B"), "bb");
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(LocalizationTest, MalformedRowsAreSkippedAndTheRestLoads) {
    // The log counts lines of the text, so the blank fifth line takes a number though it is not
    // reported. Broken.Quote has to end with its own line, or the open quote would swallow
    // Good.Three.
    const char* text =
        "key,English,TBN\n"
        "Good.One,one,uno\n"
        "Short.Row,only\n"
        "Long.Row,a,b,c\n"
        "\n"
        ",no key,sin\n"
        "Good.Two,two,dos\n"
        "Good.One,again,otra\n"
        "Broken.Quote,\"never closed,x\n"
        "Good.Three,three,tres";
    ASSERT_TRUE(table_.Load(text));
    EXPECT_EQ(table_.Size(), 3u);
    EXPECT_EQ(table_.Get("Good.One"), "one");  // a repeated key keeps its first row
    EXPECT_EQ(table_.Get("Good.Two"), "two");
    EXPECT_EQ(table_.Get("Good.Three"), "three");
    EXPECT_FALSE(table_.Has("Short.Row"));
    EXPECT_FALSE(table_.Has("Long.Row"));
    EXPECT_FALSE(table_.Has("Broken.Quote"));
    EXPECT_TRUE(log_.Contains("line 3 (key \"Short.Row\") has 2 cells, expected 3"));
    EXPECT_TRUE(log_.Contains("line 4 (key \"Long.Row\") has 4 cells, expected 3"));
    EXPECT_TRUE(log_.Contains("line 6 has no key"));
    EXPECT_TRUE(log_.Contains("line 8 repeats key \"Good.One\""));
    EXPECT_TRUE(log_.Contains("line 9 has an unclosed quote"));
    EXPECT_EQ(log_.Count("[Localization]"), 5);
}

TEST_F(LocalizationTest, ReloadKeepsTheLanguageWhenItsColumnRemains) {
    ASSERT_TRUE(table_.Load(kTable));
    ASSERT_TRUE(table_.SetLanguage("Japan"));
    ASSERT_TRUE(table_.Load("key,English,Japan\nA,a,\xE3\x81\x82\n"));
    EXPECT_EQ(table_.CurrentLanguage(), "Japan");
    EXPECT_EQ(table_.Get("A"), "\xE3\x81\x82");
    // Without a Japan column the choice falls to the new first column, even though English, the
    // old first language, is still present.
    ASSERT_TRUE(table_.Load("key,Deutsch,English\nA,ah,a\n"));
    EXPECT_EQ(table_.CurrentLanguage(), "Deutsch");
}

TEST_F(LocalizationTest, TextWithoutAHeaderKeepsTheOldTable) {
    ASSERT_TRUE(table_.Load(kTable));
    // In order: no text, blank lines, a header without languages, a repeated language, a nameless
    // one, and an unclosed quote in the header. One table goes through all six and has to survive
    // each.
    const char* bad[] = {"", "\n\n", "key\nA\n", "key,English,English\nA,a,b\n", "key,,TBN\n", "\"key,English\n"};
    for (const char* text : bad) {
        log_.Clear();
        EXPECT_FALSE(table_.Load(text)) << text;
        EXPECT_TRUE(log_.Contains("[Localization]")) << text;
        EXPECT_EQ(table_.Get("Other.Loading"), "Loading") << text;
    }
}

TEST_F(LocalizationTest, LoadFile) {
    testsupport::TempDir dir("localization");
    const auto path = dir / "Localization.csv";
    {
        // Binary mode keeps the line ends as they are in kTable, and the inner scope closes the
        // file so that its content is written out before LoadFile reads it.
        std::ofstream file(path, std::ios::binary);
        file << kTable;
    }
    ASSERT_TRUE(table_.LoadFile(path));
    EXPECT_EQ(table_.Get("Menu.Quote"), "Say \"hi\"");
    EXPECT_FALSE(table_.LoadFile(dir / "absent.csv"));
    EXPECT_TRUE(log_.Contains("cannot open"));
    EXPECT_EQ(table_.Get("Menu.Quote"), "Say \"hi\"");
}

TEST_F(LocalizationTest, GetBeforeAnyLoadGivesTheKey) {
    EXPECT_EQ(table_.CurrentLanguage(), "");
    EXPECT_EQ(table_.Get("Other.Loading"), "Other.Loading");
    EXPECT_FALSE(table_.SetLanguage("English"));
}

TEST(CsvTest, RowsAndLines) {
    const std::vector<engine::CsvRow> rows = engine::ParseCsv("a,\"b\"\"c\",\"\"\r\n\"multi\nline\",x\rlast,");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"a", "b\"c", ""}));
    EXPECT_EQ(rows[0].line, 1);
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"multi\nline", "x"}));
    EXPECT_EQ(rows[1].line, 2);
    EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"last", ""}));
    EXPECT_EQ(rows[2].line, 4);
}

TEST(CsvTest, UnclosedQuoteResumesOnTheNextLine) {
    // The row with the open quote is still returned, flagged and with its line number, and reading
    // goes on at "b,c". The final line break adds no empty row.
    const std::vector<engine::CsvRow> rows = engine::ParseCsv("a,\"open\nb,c\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].unclosedQuote);
    EXPECT_EQ(rows[0].line, 1);
    EXPECT_FALSE(rows[1].unclosedQuote);
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(rows[1].line, 2);
}

}  // namespace
