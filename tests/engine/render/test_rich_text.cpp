/*
 * Feeds markup strings to RichText::Parse and compares the styled runs it returns, field by field,
 * with a hand-written table. A single parameterised body serves the whole table, where a row holds
 * an input and the runs expected from it, and a naming function turns the row's label into a test
 * name. Two plain tests beside it cover parsing with markup switched off and the stripping of
 * tags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RichText.h"

using namespace engine;

namespace {

struct Expected {
    std::string text;
    Color color;
    bool bold;
    float size;
};

struct Case {
    const char* name;
    const char* input;
    std::vector<Expected> runs;
};

const Color kBase = Color::White();
const Color kRed = Color::FromBytes(255, 0, 0);
// Alpha 128 is the last hex pair of #00FF0080: 8 * 16 + 0 = 128.
const Color kGreenA = Color::FromBytes(0, 255, 0, 128);

class RichTextTable : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextTable, ParsesIntoStyledRuns) {
    const Case& c = GetParam();
    TextRun base;
    base.color = kBase;
    base.size = 20;
    const auto runs = RichText::Parse(c.input, base);
    // An assertion, not an expectation: with more runs than expected, the loop below would index
    // past the end of c.runs.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].text) << c.name << " run " << i;
        EXPECT_EQ(runs[i].color, c.runs[i].color) << c.name << " run " << i;
        EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.name << " run " << i;
        EXPECT_FLOAT_EQ(runs[i].size, c.runs[i].size) << c.name << " run " << i;
    }
}

// In the nested row "z" is bold from the outer tag, red from the middle one and 30 from the inner
// one, and "w" is back at the base style. In the crossed row </b> arrives while the colour is
// still open, so it counts as text, which leaves <b> without a closer and makes it text too.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTable,
    ::testing::Values(
        Case{"plain", "Hello", {{"Hello", kBase, false, 20}}},
        Case{"colour", "a<color=#FF0000>b</color>c", {{"a", kBase, false, 20}, {"b", kRed, false, 20}, {"c", kBase, false, 20}}},
        Case{"colour with alpha", "<color=#00FF0080>x</color>", {{"x", kGreenA, false, 20}}},
        Case{"named colour", "<color=red>x</color>", {{"x", kRed, false, 20}}},
        Case{"bold", "<b>B</b>n", {{"B", kBase, true, 20}, {"n", kBase, false, 20}}},
        Case{"size", "<size=40>big</size>", {{"big", kBase, false, 40}}},
        Case{"nested", "<b>x<color=#FF0000>y<size=30>z</size></color></b>w",
             {{"x", kBase, true, 20}, {"y", kRed, true, 20}, {"z", kRed, true, 30}, {"w", kBase, false, 20}}},
        Case{"unknown tag is text", "<i>x</i>", {{"<i>x</i>", kBase, false, 20}}},
        Case{"bad colour is text", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kBase, false, 20}}},
        Case{"short colour is text", "<color=#FFF>x</color>", {{"<color=#FFF>x</color>", kBase, false, 20}}},
        Case{"bad size is text", "<size=abc>x</size>", {{"<size=abc>x</size>", kBase, false, 20}}},
        Case{"unclosed opener is text", "<b>x", {{"<b>x", kBase, false, 20}}},
        Case{"stray closer is text", "x</b>", {{"x</b>", kBase, false, 20}}},
        Case{"crossed tags: inner pair kept", "<b><color=red>x</b></color>",
             {{"<b>", kBase, false, 20}, {"x</b>", kRed, false, 20}}},
        Case{"lone angle bracket", "a < b > c", {{"a < b > c", kBase, false, 20}}},
        Case{"empty", "", {}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // GoogleTest takes only letters, digits and underscores here, so "unknown tag is text"
        // becomes "unknown_tag_is_text". The results must also be unique, so labels may not differ
        // in punctuation alone.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(RichText, MarkupOffKeepsTagsAsText) {
    const auto runs = RichText::Parse("<b>x</b>", TextRun{}, false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x</b>");
    EXPECT_FALSE(runs[0].bold);
}

TEST(RichText, StripTagsKeepsMalformedOnes) {
    EXPECT_EQ(RichText::StripTags("<color=#FFFFFF>12</color> <b>coins</b> <x>"), "12 coins <x>");
}

}  // namespace
