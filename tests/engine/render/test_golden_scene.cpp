/*
 * Draws one fixed scene into a 320 x 200 offscreen frame and compares it, pixel by pixel, with a
 * PNG kept in the source tree. The looks are registered first, then sprites, clips, a line and
 * rich text are issued between BeginFrame and EndFrame. With no stored PNG the test writes one and
 * still fails, so a fresh image cannot pass on the run that made it. Otherwise both pictures are
 * brought to one pixel format and compared with some tolerance per channel and for the picture as
 * a whole.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlPtr.h"
#include "support/SourceTree.h"

using namespace engine;

namespace {

const std::filesystem::path kGoldenDir = (test_support::SourceTree() / "tests/engine/render") / "golden";

Look MakeLook(Color c, LookShape shape, std::string label = {}, std::string glyph = {}) {
    Look l;
    l.color = c;
    l.shape = shape;
    l.label = std::move(label);
    l.glyph = std::move(glyph);
    return l;
}

// A small scene with one of everything the game draws most.
void DrawScene(OffscreenRenderer& r, LookLibrary& looks) {
    // The pattern is not a parameter of MakeLook, so a lambda called on the spot sets it before
    // the look is stored.
    looks.Define("bg", [] {
        Look l = MakeLook(Color::FromBytes(40, 60, 90), LookShape::Rect);
        l.pattern = PatternKind::Stripes;
        return l;
    }());
    looks.Define("red", MakeLook(Color::FromBytes(220, 50, 50), LookShape::Rect));
    looks.Define("button", MakeLook(Color::FromBytes(50, 160, 80), LookShape::Rounded, "PLAY"));
    looks.Define("coin", MakeLook(Color::FromBytes(245, 197, 24), LookShape::Circle, "$"));
    looks.Define("ring", MakeLook(Color::FromBytes(80, 200, 230), LookShape::Ring));
    looks.Define("star", MakeLook(Color::FromBytes(250, 215, 30), LookShape::Glyph, {}, "★"));
    looks.Define("bar", MakeLook(Color::FromBytes(230, 57, 53), LookShape::Rounded));
    looks.Define("bar_bg", MakeLook(Color::FromBytes(20, 20, 20), LookShape::Rounded));
    // The library is handed over by pointer, so it has to stay alive while the scene is drawn.
    r.SetLookLibrary(&looks);

    r.BeginFrame(Color::FromBytes(16, 16, 24));
    SpriteDraw bg;
    bg.look = "bg";
    bg.rect = {0, 0, 320, 60};
    bg.textureOffset = {0.1f, 0};
    r.DrawSprite(bg);

    SpriteDraw s;
    s.look = "red";
    s.rect = {10, 70, 50, 30};
    r.DrawSprite(s);
    // The struct is reused, so the look carries over and only the position and the rotation differ
    // from the upright one.
    s.rect = {70, 70, 50, 30};
    s.rotationDegrees = 30;
    r.DrawSprite(s);

    SpriteDraw button;
    button.look = "button";
    button.rect = {130, 70, 80, 36};
    r.DrawSprite(button);
    button.rect = {220, 70, 80, 36};
    button.grey = true;
    r.DrawSprite(button);

    SpriteDraw coin;
    coin.look = "coin";
    coin.rect = {10, 115, 40, 40};
    r.DrawSprite(coin);
    coin.look = "ring";
    coin.rect = {60, 115, 40, 40};
    r.DrawSprite(coin);
    coin.look = "star";
    coin.rect = {110, 115, 40, 40};
    r.DrawSprite(coin);
    // The partly filled coin comes last because the fill fields stay set in the struct and would
    // cut any later sprite drawn from it. An amount of 0.7 is 252 of the 360 degrees.
    coin.look = "coin";
    coin.rect = {160, 115, 40, 40};
    coin.fillMethod = FillMethod::Radial360;
    coin.fillAmount = 0.7f;
    coin.fillOrigin = 2;
    r.DrawSprite(coin);

    SpriteDraw bar;
    bar.look = "bar_bg";
    bar.rect = {210, 125, 100, 16};
    r.DrawSprite(bar);
    // The rect is kept, so the bar lies on its own background, which stays visible where the 0.6
    // fill does not reach.
    bar.look = "bar";
    bar.fillAmount = 0.6f;
    r.DrawSprite(bar);

    // Nested clips cut a big circle to the intersection.
    r.PushClip({10, 165, 80, 30});
    // The first clip spans x 10 to 90 and y 165 to 195, this one x 30 to 130 and y 160 to 200,
    // which leaves x 30 to 90 and y 165 to 195 open.
    r.PushClip({30, 160, 100, 40});
    SpriteDraw big;
    big.look = "ring";
    big.rect = {10, 160, 80, 80};
    r.DrawSprite(big);
    // Both clips must be gone before the line and the text, which start at x 100 and x 160,
    // outside the open area.
    r.PopClip();
    r.PopClip();

    r.DrawLine({100, 190}, {150, 165}, 3, Color::White());
    TextDraw label;
    label.text = "Hi <color=#FFCC00>世界</color> <b>bold</b>";
    label.rect = {160, 160, 150, 36};
    label.fontSize = 16;
    r.DrawText(label);
    r.EndFrame();
}

// Gives null when the file cannot be read or converted. A PNG may load in another layout, and the
// comparison needs one 32-bit value per pixel.
SurfacePtr LoadArgb(const std::filesystem::path& file) {
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    if (!loaded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

TEST(GoldenScene, MatchesTheStoredImage) {
    OffscreenRenderer r(320, 200);
    LookLibrary looks;
    DrawScene(r, looks);
    const auto golden = kGoldenDir / "scene.png";
    if (!std::filesystem::exists(golden)) {
        std::filesystem::create_directories(kGoldenDir);
        ASSERT_TRUE(r.SaveScreenshot(golden));
        // FAIL leaves the test here, so the new image is not compared with the frame it was just
        // made from.
        FAIL() << "no golden image yet: wrote " << golden.string()
               << "; look at it and, if it shows the scene right, keep it (run the test again to pass)";
    }
    SurfacePtr expected = LoadArgb(golden);
    ASSERT_TRUE(expected) << "cannot read " << golden.string();
    // The loops below index both surfaces with the size of the stored one, so a mismatch has to
    // stop the test first.
    ASSERT_EQ(expected->w, r.Width());
    ASSERT_EQ(expected->h, r.Height());
    SurfacePtr actual(SDL_ConvertSurfaceFormat(r.frame(), SDL_PIXELFORMAT_ARGB8888, 0));
    int differing = 0;
    for (int y = 0; y < expected->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width x
        // 4.
        const auto* e = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(expected->pixels) +
                                                                y * expected->pitch);
        const auto* a = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(actual->pixels) +
                                                                y * actual->pitch);
        for (int x = 0; x < expected->w; ++x) {
            // Shifts of 0, 8, 16 and 24 take blue, green, red and alpha in turn.
            for (int shift = 0; shift < 32; shift += 8) {
                const int de = static_cast<int>((e[x] >> shift) & 255), da = static_cast<int>((a[x] >> shift) & 255);
                // A channel at 200 against 224 still passes, 225 does not. The break counts a
                // pixel once, however many of its channels are off.
                if (std::abs(de - da) > 24) {
                    ++differing;
                    break;
                }
            }
        }
    }
    // For 320 x 200 this gives 640, and exactly 640 differing pixels still pass.
    const int allowed = expected->w * expected->h / 100;  // 1%: font hinting may move a few pixels
    if (differing > allowed) {
        // The failing picture goes to the temp directory, so the stored image is left as it was
        // for a side by side look.
        const auto out = std::filesystem::temp_directory_path() / "render_scene_actual.png";
        (void)r.SaveScreenshot(out);
        FAIL() << differing << " pixels differ from " << golden.string() << " (allowed " << allowed
               << "); this run's picture: " << out.string();
    }
}

}  // namespace
