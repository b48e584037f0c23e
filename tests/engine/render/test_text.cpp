/*
 * Draws text into an offscreen renderer and judges the result by counted pixels, measured sizes,
 * log lines and the text engine's cache counters, so no reference images are needed. The fixture
 * opens a black frame for its tests, which draw and then count ink in rectangles or compare
 * statistics taken before and after a draw. Two tests outside the fixture build a smaller renderer
 * of their own for extreme lengths and for a character the fonts lack.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/OffscreenRenderer.h"

using namespace engine;
using rendertest::CountPixels;

namespace {

// Looking at red alone is enough for white text, but blue text would count as no ink, so the
// coloured test brings its own predicates.
bool IsInk(Color c) { return c.r > 0.5f; }  // white text on black

class TextTest : public ::testing::Test {
protected:
    // The rectangles in the tests are written for this size, so changing it moves the corners they
    // look at.
    OffscreenRenderer r{320, 120};
    void SetUp() override { r.BeginFrame(Color::Black()); }
    int Ink(Rect area) { return CountPixels(r, area, IsInk); }
};

TEST_F(TextTest, JapaneseRendersThroughTheFallbackFont) {
    // Has to exist before the draw, or lines logged while the fonts are opened would be missed.
    LogCapture log;
    TextDraw t;
    t.text = "こんにちは世界";
    t.rect = {0, 0, 320, 120};
    t.fontSize = 32;
    r.DrawText(t);
    r.EndFrame();
    EXPECT_GT(Ink({0, 0, 320, 120}), 300);
    EXPECT_FALSE(log.Contains("font not found"));
    // The regular face lacks these characters: a box-only rendering would be far thinner.
    const Vec2 size = r.MeasureText("こんにちは世界", 32, false, 0);
    // Seven characters at 32 units, with a fifth allowed for narrower glyphs: 7 * 32 * 0.8 =
    // 179.2.
    EXPECT_GT(size.x, 7 * 32 * 0.8f);
}

TEST_F(TextTest, AlignmentPlacesTheTextInTheRect) {
    struct Case {
        TextAlign align;
        Rect inkExpected;
        Rect emptyExpected;
    };
    // The second rectangle of a row lies where a wrong alignment would put ink. LowerRight expects
    // it in the corner that ends at 220 + 100 = 320 and 80 + 40 = 120, and none at the upper left.
    const Case cases[] = {
        {TextAlign::UpperLeft, {0, 0, 100, 40}, {220, 80, 100, 40}},
        {TextAlign::LowerRight, {220, 80, 100, 40}, {0, 0, 100, 40}},
        {TextAlign::MiddleCenter, {110, 40, 100, 40}, {0, 0, 60, 120}},
    };
    for (const Case& c : cases) {
        // Clears the previous case's ink. The upper-left text would otherwise still be standing in
        // the area that LowerRight expects to be empty.
        r.BeginFrame(Color::Black());
        TextDraw t;
        t.text = "Hi";
        t.rect = {0, 0, 320, 120};
        t.fontSize = 30;
        t.align = c.align;
        r.DrawText(t);
        EXPECT_GT(Ink(c.inkExpected), 20) << static_cast<int>(c.align);
        EXPECT_EQ(Ink(c.emptyExpected), 0) << static_cast<int>(c.align);
    }
}

TEST_F(TextTest, WrapsAtWordsAndBetweenCjkCharacters) {
    // A width of 0 measures without wrapping, so this height serves as the unit of one line below.
    const Vec2 one = r.MeasureText("alpha beta gamma", 20, false, 0);
    const Vec2 wrapped = r.MeasureText("alpha beta gamma", 20, false, 80);
    EXPECT_LE(wrapped.x, 80);
    EXPECT_GE(wrapped.y, one.y * 2.5f);  // three lines
    // There are no spaces here, so only breaks between characters can keep the width within 50. At
    // about 20 units a character two fit on a line, and eight characters then need about four
    // lines.
    const Vec2 cjk = r.MeasureText("日本語の文章です", 20, false, 50);
    EXPECT_LE(cjk.x, 50);
    EXPECT_GE(cjk.y, one.y * 3);
    // A single word longer than the width stays whole on its line.
    const Vec2 longWord = r.MeasureText("Supercalifragilistic", 20, false, 40);
    // The word wins over the width limit: it sticks out past 40, and a height below one and a half
    // lines shows that it was not split.
    EXPECT_GT(longWord.x, 40);
    EXPECT_LT(longWord.y, one.y * 1.5f);
}

TEST_F(TextTest, ExplicitNewlinesMakeLines) {
    const Vec2 one = r.MeasureText("a", 20, false, 0);
    EXPECT_NEAR(r.MeasureText("a\nb\nc", 20, false, 0).y, one.y * 3, 1);
}

TEST_F(TextTest, RichTextColoursItsRuns) {
    TextDraw t;
    t.text = "<color=#FF0000>RRRR</color><color=#0000FF>BBBB</color>";
    t.rect = {0, 0, 320, 120};
    t.fontSize = 40;
    t.align = TextAlign::MiddleLeft;
    r.DrawText(t);
    // The two predicates cannot both match one pixel, since red must be above 0.6 in the first and
    // below 0.3 in the second.
    const int red = CountPixels(r, {0, 0, 320, 120}, [](Color c) { return c.r > 0.6f && c.b < 0.3f; });
    const int blue = CountPixels(r, {0, 0, 320, 120}, [](Color c) { return c.b > 0.6f && c.r < 0.3f; });
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 50);
    // Tags are not drawn: the text is as wide as its visible characters.
    EXPECT_NEAR(r.MeasureText(t.text, 40, true, 0).x, r.MeasureText("RRRRBBBB", 40, false, 0).x, 2);
}

TEST_F(TextTest, UnchangedLabelsComeFromTheCache) {
    TextDraw t;
    t.text = "Score: 100";
    t.rect = {0, 0, 320, 40};
    t.fontSize = 24;
    r.DrawText(t);
    // Taken after the first draw, which has already paid its miss, so the five repeats below must
    // add five hits and no miss. They also run in new frames, so cached images have to outlive a
    // frame.
    const auto first = r.text().cacheStats();
    for (int frame = 0; frame < 5; ++frame) {
        r.BeginFrame(Color::Black());
        r.DrawText(t);
        r.EndFrame();
    }
    const auto after = r.text().cacheStats();
    EXPECT_EQ(after.misses, first.misses);
    EXPECT_EQ(after.hits, first.hits + 5);
    // A changed label is drawn afresh.
    t.text = "Score: 101";
    r.DrawText(t);
    EXPECT_EQ(r.text().cacheStats().misses, first.misses + 1);
}

TEST_F(TextTest, CacheIsBounded) {
    r.text().SetCacheLimit(8);
    for (int i = 0; i < 40; ++i) {
        TextDraw t;
        const std::string s = "n" + std::to_string(i);
        t.text = s;
        t.rect = {0, 0, 100, 40};
        r.DrawText(t);
    }
    // Forty different labels were drawn against a limit of eight, so the cache must be exactly
    // full and not merely below the limit.
    EXPECT_EQ(r.text().cacheStats().entries, 8u);
}

TEST_F(TextTest, MissingFontDrawsBoxesAndLogsOnce) {
    LogCapture log;
    r.text().SetFontFiles("/nonexistent/regular.ttf", "/nonexistent/bold.ttf", "/nonexistent/fallback.ttf");
    TextDraw t;
    t.text = "Hello";
    t.rect = {0, 0, 320, 120};
    t.fontSize = 30;
    r.DrawText(t);
    // A different text, so the image cached for "Hello" cannot answer this draw. The missing file
    // is met again and must still give just one log line.
    t.text = "Again";
    r.DrawText(t);
    EXPECT_GT(Ink({0, 0, 320, 120}), 40);
    EXPECT_EQ(log.Count("font not found: /nonexistent/regular.ttf"), 1);
    EXPECT_GT(r.MeasureText("Hello", 30, false, 0).x, 0);
}

}  // namespace

namespace {

TEST(TextLimits, HugeTextIsDrawnWithoutExhaustingMemory) {
    OffscreenRenderer r(100, 50);
    r.BeginFrame(Color::Black());
    std::string manyWords;  // many words on one line
    for (int i = 0; i < 3000; ++i) manyWords += "word ";
    const std::string oneWord(30000, 'W');
    // The two strings differ in how they could be cut: 15000 characters with a space after every
    // fourth letter, and 30000 with no space at all. Both are drawn unwrapped, and the visible 100
    // by 50 area must still show ink.
    for (const std::string* text : std::vector<const std::string*>{&manyWords, &oneWord}) {
        r.BeginFrame(Color::Black());
        TextDraw t;
        t.text = *text;
        t.rect = {0, 0, 100, 50};
        t.fontSize = 20;
        t.wrap = false;
        t.align = TextAlign::UpperLeft;
        r.DrawText(t);
        r.EndFrame();
        EXPECT_GT(r.MeasureText(*text, 20, false, 0).x, 8192);
        EXPECT_GT(rendertest::CountPixels(r, {0, 0, 100, 50}, [](Color c) { return c.r > 0.5f; }), 100);
    }
    TextDraw huge;
    huge.text = "Big";
    huge.rect = {0, 0, 100, 50};
    huge.fontSize = 100000;  // clamped to the largest size
    r.DrawText(huge);
}

}  // namespace

namespace {

TEST(TextLimits, CharacterNoFontHasIsReportedOnce) {
    OffscreenRenderer r(100, 50);
    LogCapture log;
    (void)r.MeasureText("a\U0001F512b", 20, false, 0);
    (void)r.MeasureText("\U0001F512\U0001F512", 30, false, 0);
    // The character occurs three times, in two texts and at two sizes, so the report has to be
    // remembered by character rather than by text or size.
    EXPECT_EQ(log.Count("U+1F512"), 1);
}

}  // namespace

TEST_F(TextTest, ReleasingATextForgetsItsImagesAtEverySizeAndNothingElse) {
    for (float size : {18.0f, 24.0f, 30.0f}) {
        TextDraw t;
        t.text = "Shop";
        t.rect = {0, 0, 200, 40};
        t.fontSize = size;
        r.DrawText(t);
    }
    TextDraw other;
    other.text = "Shopping";  // shares the start of the text
    other.rect = {0, 0, 200, 40};
    r.DrawText(other);
    // Three sizes of "Shop" and one "Shopping" make four entries.
    ASSERT_EQ(r.text().cacheStats().entries, 4u);
    EXPECT_GE(r.text().ReleaseText("Shop"), 3u);
    EXPECT_EQ(r.text().cacheStats().entries, 1u);
    const auto before = r.text().cacheStats();
    // A hit here proves that the one entry left is "Shopping" and that the release matched whole
    // texts, not beginnings.
    r.DrawText(other);  // still kept
    EXPECT_EQ(r.text().cacheStats().hits, before.hits + 1);
    r.ReleaseText("Shopping");  // through the renderer
    EXPECT_EQ(r.text().cacheStats().entries, 0u);
}

TEST_F(TextTest, TheCacheKeepsNoMoreImageBytesThanItsBudgetAndAlwaysTheNewest) {
    TextDraw t;
    t.rect = {0, 0, 320, 120};
    t.fontSize = 48;
    t.text = "Label 0";
    r.DrawText(t);
    const std::size_t one = r.text().cacheStats().bytes;  // about what each label below takes
    ASSERT_GT(one, 0u);
    // Three and a half labels' worth, so about three fit and a fourth does not. The bounds of 2
    // and 4 entries below leave room for labels with two digits, which take a little more.
    const std::size_t kBudget = one * 7 / 2;
    r.text().SetCacheBytes(kBudget);
    // Lives outside the loop because the newest label is drawn again and released by name
    // afterwards.
    std::string last;
    for (int i = 0; i < 30; ++i) {
        last = "Label " + std::to_string(i);
        t.text = last;
        r.DrawText(t);
        const auto stats = r.text().cacheStats();
        EXPECT_TRUE(stats.bytes <= kBudget || stats.entries == 1) << i << ": " << stats.bytes;
        EXPECT_GT(stats.bytes, 0u);
    }
    EXPECT_GE(r.text().cacheStats().entries, 2u);  // the budget holds a few of these
    EXPECT_LE(r.text().cacheStats().entries, 4u);
    const auto before = r.text().cacheStats();
    r.DrawText(t);
    EXPECT_EQ(r.text().cacheStats().hits, before.hits + 1);
    // One image larger than the whole budget is still kept, alone.
    r.text().SetCacheBytes(1);
    // Lowering the budget trims at once, without waiting for the next draw.
    EXPECT_EQ(r.text().cacheStats().entries, 1u);
    r.DrawText(t);
    // Two hits since the snapshot: one draw before the budget was cut and one after it.
    EXPECT_EQ(r.text().cacheStats().hits, before.hits + 2);
    EXPECT_EQ(r.text().ReleaseText(last), 1u);
    EXPECT_EQ(r.text().cacheStats().bytes, 0u);
}

TEST_F(TextTest, ASizeSweepKeepsFewSizesOpenAndAClosedSizeDrawsAsBefore) {
    TextDraw t;
    t.text = "Fight";
    t.rect = {0, 0, 320, 120};
    t.fontSize = 20;
    r.DrawText(t);
    // Counted before the sweep, which draws larger sizes over the same frame.
    const int first = Ink({0, 0, 320, 120});
    ASSERT_GT(first, 0);
    for (int size = 21; size <= 60; ++size) {
        t.fontSize = static_cast<float>(size);
        r.DrawText(t);
        EXPECT_LE(r.text().OpenFontCount(), TextEngine::kSizesPerFace) << size;
    }
    // Drops the cached images. Without this the last draw could be answered from the cache and
    // would never reach a font size that had been closed.
    r.ReleaseText("Fight");
    const auto before = r.text().cacheStats();
    r.BeginFrame(Color::Black());
    t.fontSize = 20;
    r.DrawText(t);
    EXPECT_EQ(r.text().cacheStats().misses, before.misses + 1);  // drawn afresh, its size opened again
    // An exact match, not a tolerance: a reopened size has to give the same pixels as the first
    // time.
    EXPECT_EQ(Ink({0, 0, 320, 120}), first);
}
