/*
 * Draws sprites, rectangles and lines into an offscreen renderer and judges them by reading pixels
 * back, either single colours, counts of bright pixels, or a comparison of the whole frame with a
 * coverage formula. The canvas fixture registers a few looks and starts a black frame, so a test
 * sees just what it drew; tests that draw several cases begin a new frame for each. The last tests
 * cover creating renderers through the factory and saving a frame as a PNG.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "RenderTestSupport.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderTextureRegistry.h"

using namespace engine;
using rendertest::CountPixels;
using rendertest::Near;

namespace {

class CanvasTest : public ::testing::Test {
protected:
    OffscreenRenderer r{200, 200};
    LookLibrary looks;
    void SetUp() override {
        looks.Define("white", Look{});
        Look red;
        red.color = Color::Red();
        looks.Define("red", red);
        Look circle;
        circle.shape = LookShape::Circle;
        looks.Define("circle", circle);
        Look letter;
        letter.shape = LookShape::Glyph;
        letter.glyph = "L";
        looks.Define("letter", letter);
        Look striped;
        striped.pattern = PatternKind::Stripes;
        looks.Define("striped", striped);
        r.SetLookLibrary(&looks);
        r.BeginFrame(Color::Black());
    }
    // Looks at the red channel alone, so red pixels count as white too, while blue, green and
    // black ones do not. A half covered edge pixel falls on one side of the threshold or the
    // other, which is why counts on slanted or round shapes need a margin.
    int White(Rect area) { return CountPixels(r, area, [](Color c) { return c.r > 0.5f; }); }
    SpriteDraw Sprite(std::string_view look, Rect rect) {
        SpriteDraw s;
        s.look = look;
        s.rect = rect;
        return s;
    }
};

TEST_F(CanvasTest, FillAmountShowsTheRightShare) {
    struct Case {
        FillMethod method;
        int origin;
        Rect lit;
        Rect dark;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {0, 0, 100, 200}, {100, 0, 100, 200}},
        {FillMethod::Horizontal, 1, {100, 0, 100, 200}, {0, 0, 100, 200}},
        {FillMethod::Vertical, 0, {0, 100, 200, 100}, {0, 0, 200, 100}},  // from the bottom
        {FillMethod::Vertical, 1, {0, 0, 200, 100}, {0, 100, 200, 100}},
    };
    // Half of 200 pixels ends exactly on a pixel boundary, so the counts can be exact: 20000 lit
    // and none dark. The new frame clears the previous case, whose lit half would otherwise show
    // up in this one's dark half.
    for (const Case& c : cases) {
        r.BeginFrame(Color::Black());
        SpriteDraw s = Sprite("white", {0, 0, 200, 200});
        s.fillAmount = 0.5f;
        s.fillMethod = c.method;
        s.fillOrigin = c.origin;
        r.DrawSprite(s);
        EXPECT_EQ(White(c.lit), 100 * 200) << static_cast<int>(c.method) << "/" << c.origin;
        EXPECT_EQ(White(c.dark), 0) << static_cast<int>(c.method) << "/" << c.origin;
    }
}

TEST_F(CanvasTest, RadialFillSweepsClockwiseFromItsOrigin) {
    SpriteDraw s = Sprite("white", {0, 0, 200, 200});
    s.fillMethod = FillMethod::Radial360;
    s.fillOrigin = 2;  // top
    s.fillAmount = 0.25f;
    r.DrawSprite(s);
    // The probes stay 5 pixels away from the axes, where the edges of the sweep are blended. Up to
    // 200 of the 8100 pixels may still miss the threshold.
    EXPECT_GT(White({105, 5, 90, 90}), 90 * 90 - 200);  // top right quarter
    EXPECT_EQ(White({5, 5, 90, 90}), 0);
    EXPECT_EQ(White({5, 105, 190, 90}), 0);
}

TEST_F(CanvasTest, GreyOutUsesLuminanceAndTintMultiplies) {
    SpriteDraw s = Sprite("red", {0, 0, 100, 100});
    s.grey = true;
    r.DrawSprite(s);
    // Pure red turns into its luminance weight, 0.299, in the three colour channels, and alpha
    // stays 1.
    EXPECT_TRUE(Near(r.ReadPixel(50, 50), Color(0.299f, 0.299f, 0.299f, 1), 0.01f));
    SpriteDraw t = Sprite("white", {100, 0, 100, 100});
    t.tint = Color(0, 1, 0, 1);
    r.DrawSprite(t);
    EXPECT_TRUE(Near(r.ReadPixel(150, 50), Color::Green()));
}

TEST_F(CanvasTest, AlphaBlendsOverWhatIsBelow) {
    SpriteDraw s = Sprite("white", {0, 0, 100, 100});
    s.tint = Color(1, 1, 1, 0.5f);
    r.DrawSprite(s);
    // Half white over black gives 0.5. Half red over that gives 0.5 + 0.5 * 0.5 = 0.75 in red and
    // 0.5 * 0.5 = 0.25 in the other two, and the frame itself stays opaque.
    EXPECT_TRUE(Near(r.ReadPixel(50, 50), Color(0.5f, 0.5f, 0.5f, 1), 0.01f));
    r.FillRect({0, 0, 100, 100}, Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(Near(r.ReadPixel(50, 50), Color(0.75f, 0.25f, 0.25f, 1), 0.01f));
}

TEST_F(CanvasTest, NestedClipsIntersectAndPopRestores) {
    r.PushClip({0, 0, 100, 100});
    // The two clips share the square from 50 to 100 on both axes, so a fill of the whole frame
    // leaves 50 * 50 pixels. After one pop the outer clip must apply again in full, not the inner
    // one or none.
    r.PushClip({50, 50, 100, 100});
    r.FillRect({0, 0, 200, 200}, Color::White());
    EXPECT_EQ(White({0, 0, 200, 200}), 50 * 50);
    r.PopClip();
    r.FillRect({0, 0, 200, 200}, Color::Red());
    EXPECT_EQ(CountPixels(r, {0, 0, 200, 200}, [](Color c) { return c.r > 0.5f; }), 100 * 100);
    r.PopClip();
    r.PopClip();  // one too many: harmless
    // This square lies outside the first clip, so it can be filled completely just when no clip is
    // left.
    r.FillRect({150, 150, 50, 50}, Color::White());
    EXPECT_EQ(White({150, 150, 50, 50}), 2500);
}

TEST_F(CanvasTest, RotationTurnsAboutTheCentre) {
    SpriteDraw s = Sprite("white", {50, 90, 100, 20});
    s.rotationDegrees = 90;
    r.DrawSprite(s);
    // The 100 by 20 bar is centred on (100, 100), so after a quarter turn it covers x 90 to 110
    // and y 50 to 150. The probe lies within that and holds 900 pixels; the next one looks where
    // the bar's left end was before the turn.
    EXPECT_GT(White({95, 55, 10, 90}), 850);  // now tall
    EXPECT_EQ(White({50, 90, 30, 20}), 0);
}

// Columns of different colours, so a blend that skips or doubles a pixel shows.
void PaintColumns(OffscreenRenderer& r) {
    for (int x = 0; x < r.Width(); ++x) {
        // Red steps through 0, 1/6 and so on up to 1 while green falls by the same amount.
        // Neighbouring columns thus differ by at least 1/6, far more than the tolerance of the
        // comparison below.
        const float k = static_cast<float>(x % 7) / 6.0f;
        r.FillRect({static_cast<float>(x), 0, 1, static_cast<float>(r.Height())}, Color(k, 1 - k, 0.3f, 1));
    }
}

// How many pixels differ from the background blended with `colour` at the
// coverage `share` gives each pixel centre (beyond rounding to 8 bits).
int CountOffShare(OffscreenRenderer& r, Color colour, const std::function<float(Vec2)>& share) {
    // The tested renderer has already been drawn over, so the background is painted again on a
    // second one of the same size to learn what lay below each pixel.
    OffscreenRenderer plain(r.Width(), r.Height());
    PaintColumns(plain);
    int off = 0;
    for (int y = 0; y < r.Height(); ++y) {
        for (int x = 0; x < r.Width(); ++x) {
            const float cov = share({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Coverage under 0.002 is taken as none, since it would change a colour by less than
            // one 8-bit step.
            const float k = cov < 0.002f ? 0 : colour.a * cov;
            const Color under = plain.ReadPixel(x, y), got = r.ReadPixel(x, y);
            const Color want{under.r + (colour.r - under.r) * k, under.g + (colour.g - under.g) * k,
                             under.b + (colour.b - under.b) * k, 1};
            if (!Near(got, want, 0.02f)) ++off;
        }
    }
    return off;
}

TEST_F(CanvasTest, TurnedRectanglesShadeEachPixelByItsCover) {
    struct Case {
        Rect rect;
        float degrees;
        float alpha;
    };
    // The cases include an angle just short of a right angle, a negative half turn, more than a
    // full turn (400 degrees acts as 40), rectangles reaching past the frame, and one thinner than
    // a pixel.
    const Case cases[] = {
        {{40.3f, 60.7f, 120.4f, 80.2f}, 45, 1},  {{40.3f, 60.7f, 120.4f, 80.2f}, 30, 0.6f},
        {{70, 20, 60, 160}, 89.99f, 1},          {{70.5f, 20.25f, 60, 160}, -180, 0.35f},
        {{-60, -30, 200, 120}, 400, 1},          {{90.2f, 95.1f, 1.6f, 0.7f}, 17, 1},
        {{20, 96.5f, 160, 3.2f}, 0.05f, 0.8f},   {{150, 150, 120, 120}, 45, 1},
    };
    for (const Case& c : cases) {
        r.BeginFrame(Color::Black());
        PaintColumns(r);
        const Color colour{0.95f, 0.2f, 0.6f, c.alpha};
        SpriteDraw s = Sprite("white", c.rect);
        s.tint = colour;
        s.rotationDegrees = c.degrees;
        r.DrawSprite(s);
        const float th = c.degrees * kDeg2Rad, hw = c.rect.width / 2, hh = c.rect.height / 2;
        const Vec2 centre = c.rect.center();
        const auto share = [&](Vec2 p) {
            const float dx = p.x - centre.x, dy = p.y - centre.y;
            // Turns the pixel centre back into the rectangle's own axes. With y pointing down, a
            // positive angle therefore turns the sprite counterclockwise on screen.
            const float lx = dx * std::cos(th) - dy * std::sin(th), ly = dx * std::sin(th) + dy * std::cos(th);
            // Coverage falls from 1 half a pixel inside an edge to 0 half a pixel outside it, and
            // is 0.5 on the edge itself. For the rectangle 0.7 high, the best possible value is
            // 0.35 + 0.5 = 0.85.
            return std::clamp(hw + 0.5f - std::fabs(lx), 0.0f, 1.0f) * std::clamp(hh + 0.5f - std::fabs(ly), 0.0f, 1.0f);
        };
        EXPECT_EQ(CountOffShare(r, colour, share), 0) << c.degrees << " degrees, rect at " << c.rect.x;
    }
}

TEST_F(CanvasTest, LinesShadeEachPixelByItsDistance) {
    struct Case {
        Vec2 from, to;
        float width;
        float alpha;
    };
    const Case cases[] = {
        {{20.2f, 100.4f}, {180.7f, 100.4f}, 10, 1},   {{100.5f, 10}, {100.5f, 190}, 7.3f, 0.5f},
        {{15, 20}, {185, 170}, 12, 1},               {{30, 160}, {160, 35.5f}, 3, 0.7f},
        {{100, 100}, {100, 100}, 20, 1},             {{90, 90}, {90.0004f, 130}, 9, 1},
        {{-40, 50}, {260, 120}, 25, 0.9f},           {{60, 60}, {140, 61}, 0.6f, 1},
    };
    for (const Case& c : cases) {
        r.BeginFrame(Color::Black());
        PaintColumns(r);
        const Color colour{0.1f, 0.3f, 0.95f, c.alpha};
        r.DrawLine(c.from, c.to, c.width, colour);
        // A line thinner than a pixel is shaped as if one pixel wide and made fainter instead.
        // Width 0.6 gives a half width of 0.5 and a peak coverage of 0.6.
        const float half = std::max(c.width, 1.0f) / 2;
        const Vec2 d = c.to - c.from;
        const auto share = [&](Vec2 p) {
            const Vec2 q = p - c.from;
            const float len2 = d.SqrMagnitude();
            // Clamping t to the segment makes the distance run to the nearest end point beyond the
            // ends, which gives round caps. A line of zero length has no direction to divide by,
            // so t is 0 and the expected shape is a disc, 20 pixels across in the case above.
            const float t = len2 > 0 ? std::clamp((q.x * d.x + q.y * d.y) / len2, 0.0f, 1.0f) : 0;
            return std::clamp(half + 0.5f - (q - d * t).Magnitude(), 0.0f, 1.0f) * std::min(c.width, 1.0f);
        };
        EXPECT_EQ(CountOffShare(r, colour, share), 0) << "line from " << c.from.x << "," << c.from.y;
    }
}

TEST_F(CanvasTest, CircleStaysInsideItsRect) {
    r.DrawSprite(Sprite("circle", {0, 0, 100, 100}));
    EXPECT_TRUE(Near(r.ReadPixel(50, 50), Color::White()));
    // This pixel is about 66 pixels from the centre, beyond the radius of 50, although it is
    // inside the sprite's rectangle.
    EXPECT_TRUE(Near(r.ReadPixel(3, 3), Color::Black()));
    const int area = White({0, 0, 100, 100});
    EXPECT_NEAR(area, 7854, 150);  // pi r^2
}

TEST_F(CanvasTest, FlipXMirrorsAGlyph) {
    // Returns the lit pixels of the left half minus those of the right half, so mirroring the
    // glyph has to change the sign.
    const auto leftShare = [this](bool flip) {
        r.BeginFrame(Color::Black());
        SpriteDraw s = Sprite("letter", {0, 0, 200, 200});
        s.flipX = flip;
        r.DrawSprite(s);
        return White({0, 0, 100, 200}) - White({100, 0, 100, 200});
    };
    EXPECT_GT(leftShare(false), 0);  // an L leans left
    EXPECT_LT(leftShare(true), 0);
}

TEST_F(CanvasTest, TextureOffsetScrollsThePattern) {
    const auto sample = [this](float offset) {
        r.BeginFrame(Color::Black());
        SpriteDraw s = Sprite("striped", {0, 0, 200, 200});
        s.textureOffset = {offset, 0};
        r.DrawSprite(s);
        return r.ReadPixel(10, 100);
    };
    const Color still = sample(0);
    EXPECT_FALSE(Near(still, sample(0.25f)));  // a quarter tile swaps the stripe
    // Half a tile brings back the same colour, so the pattern repeats at that offset.
    EXPECT_TRUE(Near(still, sample(0.5f)));
}

TEST_F(CanvasTest, RenderTextureLookShowsTheTexture) {
    RenderTextureRegistry textures;
    RenderTexture* rt = textures.GetOrCreate("mirror", 10, 10);
    ASSERT_NE(rt, nullptr);
    SDL_FillRect(rt->surface.get(), nullptr, 0xFF00FF00u);  // opaque green
    r.SetRenderTextures(&textures);
    // The part after "rt:" is the name given to the registry. The texture is 10 by 10, so green at
    // (50, 50) also shows that it is stretched over the sprite's rectangle.
    r.DrawSprite(Sprite("rt:mirror", {0, 0, 100, 100}));
    EXPECT_TRUE(Near(r.ReadPixel(50, 50), Color::Green()));
    EXPECT_EQ(textures.GetOrCreate("bad", 0, 10), nullptr);
}

TEST_F(CanvasTest, ThickLinesCoverTheirWidth) {
    r.DrawLine({20, 100}, {180, 100}, 10, Color::White());
    EXPECT_TRUE(Near(r.ReadPixel(100, 100), Color::White()));
    EXPECT_TRUE(Near(r.ReadPixel(100, 97), Color::White()));
    EXPECT_TRUE(Near(r.ReadPixel(100, 110), Color::Black()));
    // The body is 160 * 10 pixels, and the two round ends together make a disc of radius 5, about
    // 79 pixels more.
    EXPECT_NEAR(White({0, 0, 200, 200}), 160 * 10 + 80, 120);
}

TEST_F(CanvasTest, EmptyLookIsAPlainTintedRect) {
    SpriteDraw s = Sprite("", {0, 0, 50, 50});
    s.tint = Color::Blue();
    r.DrawSprite(s);
    EXPECT_TRUE(Near(r.ReadPixel(25, 25), Color::Blue()));
}

}  // namespace

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/RendererFactory.h"

namespace {

TEST(RendererFactory, NoDisplayGivesNoWindowAndALogLine) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // Copied at once, because changing the variable may invalidate the pointer that getenv
    // returned.
    const std::string saved = old != nullptr ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    // Capturing has to start before the call, or the line logged while it fails would be missed.
    LogCapture log;
    auto window = CreateWindowRenderer(640, 360, "test");
    // Puts the variable back, or removes it if it was not set, so later tests in this process find
    // the environment unchanged.
    if (old != nullptr) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(log.Contains("[Render] no display"));
}

TEST(RendererFactory, OffscreenNeedsNoDisplay) {
    auto r = CreateOffscreenRenderer(64, 32);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Width(), 64);
    EXPECT_EQ(r->Height(), 32);
    r->BeginFrame(Color::Red());
    r->EndFrame();
    // The cast to a reference throws if the factory returns another renderer type. Reading after
    // EndFrame shows that the finished frame stays available.
    EXPECT_EQ(dynamic_cast<OffscreenRenderer&>(*r).ReadPixel(10, 10), Color::Red());
}

}  // namespace

#include <SDL_image.h>

#include "support/TempDir.h"

namespace {

TEST(Screenshot, WritesAReadablePng) {
    testsupport::TempDir dir("shot");
    OffscreenRenderer r(40, 30);
    r.BeginFrame(Color::Blue());
    r.FillRect({0, 0, 20, 30}, Color::Red());
    r.EndFrame();
    const auto file = dir / "shot.png";
    ASSERT_TRUE(r.SaveScreenshot(file));
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(loaded);
    // The loaded image may use another pixel layout, so it is converted to make each pixel a
    // 32-bit value in the order alpha, red, green, blue.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    EXPECT_EQ(argb->w, 40);
    const auto* px = static_cast<const std::uint32_t*>(argb->pixels);
    // Both indices lie in the first row, so the row pitch does not matter. Column 5 is in the red
    // half, which ends at 20, and column 35 in the blue background.
    EXPECT_EQ(px[5], 0xFFFF0000u);
    EXPECT_EQ(px[35], 0xFF0000FFu);
    // A finished save must leave no partial file beside the picture.
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png.part"));
    LogCapture log;
    // The folder is not created on demand: the save reports false and logs the reason.
    EXPECT_FALSE(r.SaveScreenshot(dir / "missing-folder" / "x.png"));
    EXPECT_TRUE(log.Contains("cannot write screenshot"));
}

}  // namespace
