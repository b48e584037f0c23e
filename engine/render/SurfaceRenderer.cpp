/*
 * Draws sprites, shapes, lines and text in software into a frame surface held in memory.
 * DrawSprite picks the way by look name: a plain rectangle, a render texture, or an entry of the
 * look library, which may add a figure and a label; shapes end in the pixel canvas and text is
 * rendered to a block first, then blitted. The canvas, the list of clips and the stack of saved
 * targets are shared by the drawing calls and must stay in step. Drawing belongs between
 * BeginFrame, which points the canvas at the frame, and EndFrame, which unwinds what was left
 * pushed.
 */
#include "engine/render/SurfaceRenderer.h"

#include <SDL_image.h>

#include <cstdlib>
#include <system_error>

#include "engine/anim/StickFigure.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTextureRegistry.h"

namespace engine {
namespace {

std::filesystem::path DefaultLooksFile() {
    std::filesystem::path root;
    // The environment variable wins over the directory built in at compile time, and one set to an
    // empty string counts as not set.
    if (const char* env = std::getenv("BRAWL_ASSET_DIR"); env != nullptr && *env != '\0') {
        root = env;
    } else {
#ifdef BRAWL_DEFAULT_ASSET_DIR
        root = BRAWL_DEFAULT_ASSET_DIR;
#else
        root = "assets";
#endif
    }
    return root / "looks.json";
}

ShapeKind KindOf(LookShape shape) {
    switch (shape) {
        case LookShape::Rounded: return ShapeKind::Rounded;
        case LookShape::Circle: return ShapeKind::Circle;
        case LookShape::Ring: return ShapeKind::Ring;
        case LookShape::Rect:
        // Glyph looks are drawn as text before KindOf is asked, so here the case only completes
        // the switch.
        case LookShape::Glyph: break;
    }
    return ShapeKind::Rect;
}

// Gives 0 for left, 1 for centre and 2 for right, the numbers DrawBlock works with; VAlignOf does
// the same for top, middle and bottom.
int HAlignOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft: case TextAlign::MiddleLeft: case TextAlign::LowerLeft: return 0;
        case TextAlign::UpperCenter: case TextAlign::MiddleCenter: case TextAlign::LowerCenter: return 1;
        default: return 2;
    }
}

int VAlignOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft: case TextAlign::UpperCenter: case TextAlign::UpperRight: return 0;
        case TextAlign::MiddleLeft: case TextAlign::MiddleCenter: case TextAlign::MiddleRight: return 1;
        default: return 2;
    }
}

}  // namespace

SurfaceRenderer::SurfaceRenderer(int width, int height) { ResizeFrame(width, height); }

SurfaceRenderer::~SurfaceRenderer() = default;

void SurfaceRenderer::ResizeFrame(int width, int height) {
    // The new surface is made before the old one is let go, so on failure the previous frame stays
    // in use.
    SurfacePtr next = MakeArgbSurface(std::max(1, width), std::max(1, height));
    if (!next) {
        LogError(std::string("[Render] cannot make a frame surface: ") + SDL_GetError());
        return;
    }
    SDL_FillRect(next.get(), nullptr, 0xFF000000u);
    frame_ = std::move(next);
    // Saved targets may point to the frame just freed and the clips were meant for its size, so
    // both are dropped. The canvas also still holds the old pointer until SetTarget below.
    targets_.clear();
    clipRects_.clear();
    canvas_.SetTarget(frame_.get());
}

LookLibrary& SurfaceRenderer::looks() {
    // An external library takes precedence; the own one is only made and loaded when a look is
    // first needed without it.
    if (externalLooks_ != nullptr) return *externalLooks_;
    if (!ownLooks_) {
        ownLooks_ = std::make_unique<LookLibrary>();
        ownLooks_->LoadFile(DefaultLooksFile());
    }
    return *ownLooks_;
}

void SurfaceRenderer::BeginFrame(Color clear) {
    targets_.clear();
    clipRects_.clear();
    canvas_.SetTarget(frame_.get());
    // Alpha is forced to 1 so that the frame starts opaque whatever clear colour is given.
    canvas_.Clear(clear.WithAlpha(1));
}

void SurfaceRenderer::EndFrame() {
    // Unbalanced pushes must not leak into the next frame.
    while (!targets_.empty()) PopTarget();
    clipRects_.clear();
    canvas_.ResetClips();
}

bool SurfaceRenderer::PushTarget(SDL_Surface* surface) {
    // Nothing is saved on false, so the caller must then leave out the matching PopTarget, which
    // would otherwise undo an outer push.
    if (surface == nullptr) return false;
    targets_.push_back(SavedTarget{canvas_.target(), clipRects_});
    // The outer clips are in the coordinates of the old surface, so the new target starts with
    // none.
    clipRects_.clear();
    canvas_.SetTarget(surface);
    return true;
}

void SurfaceRenderer::PopTarget() {
    if (targets_.empty()) return;
    SavedTarget saved = std::move(targets_.back());
    targets_.pop_back();
    canvas_.SetTarget(saved.surface);
    clipRects_ = std::move(saved.clips);
    // Pushed again from the outermost inwards, which rebuilds the canvas clips in their first
    // order.
    for (const Rect& r : clipRects_) canvas_.PushClip(r);
}

void SurfaceRenderer::PushClip(Rect rect) {
    clipRects_.push_back(rect);
    canvas_.PushClip(rect);
}

void SurfaceRenderer::PopClip() {
    // PushTarget leaves this list empty, so a surplus pop inside a target cannot take away a clip
    // of the surface outside it.
    if (clipRects_.empty()) return;
    clipRects_.pop_back();
    canvas_.PopClip();
}

void SurfaceRenderer::FillRect(Rect rect, Color color) { canvas_.FillRect(rect, color); }

void SurfaceRenderer::DrawLine(Vec2 from, Vec2 to, float width, Color color) {
    canvas_.DrawLine(from, to, width, color);
}

void SurfaceRenderer::DrawSprite(const SpriteDraw& sprite) {
    if (sprite.rect.width <= 0 || sprite.rect.height <= 0 || sprite.tint.a <= 0) return;
    const std::string_view name = sprite.look;
    if (name.empty()) {
        // No art at all: a plain rectangle of the tint, as an image without a sprite shows.
        ShapeSpec s;
        s.rect = sprite.rect;
        s.color = sprite.grey ? PixelCanvas::Greyed(sprite.tint) : sprite.tint;
        s.rotationDegrees = sprite.rotationDegrees;
        s.fillAmount = sprite.fillAmount;
        s.fillMethod = sprite.fillMethod;
        s.fillOrigin = sprite.fillOrigin;
        canvas_.FillShape(s);
        return;
    }
    if (name.substr(0, 3) == "rt:") {
        const std::string_view rtName = name.substr(3);
        RenderTexture* rt = renderTextures_ != nullptr ? renderTextures_->Find(rtName) : nullptr;
        if (rt == nullptr || !rt->surface) {
            // Each unknown name is logged once and remembered; without that, a sprite drawn every
            // frame would fill the log.
            if (reportedTextures_.find(rtName) == reportedTextures_.end()) {
                reportedTextures_.emplace(rtName);
                LogWarning("[Render] unknown render texture \"" + std::string(rtName) + "\": drawn as a placeholder");
            }
            DrawPlaceholder(sprite, name);
            return;
        }
        canvas_.Blit(*rt->surface, sprite.rect, BlitOptions{sprite.tint, sprite.flipX, sprite.flipY, sprite.grey});
        return;
    }
    const Look& look = looks().Resolve(name);
    if (look.placeholder) {
        DrawPlaceholder(sprite, name);
        return;
    }
    Color color = look.color * sprite.tint;
    // Grey is applied after the tint has been multiplied in, so the tint's hue is lost too.
    if (sprite.grey) color = PixelCanvas::Greyed(color);
    DrawShapeLook(sprite, look, color);
    Color lc = look.labelColor * sprite.tint;
    if (sprite.grey) lc = PixelCanvas::Greyed(lc);
    if (look.figure) {
        // The name goes in a band along the bottom, under the figure's feet or chest.
        // Too small a look for letters (a bracket slot) is the figure alone.
        const bool labelled = !look.label.empty() && sprite.rect.height >= 40;
        // A label takes the bottom 26 percent: a sprite 100 high gives 26 to the name and leaves
        // 74 for the figure. The letters are then sized at 0.8 of the band, not of the sprite.
        const float band = labelled ? sprite.rect.height * 0.26f : 0.0f;
        const Rect& r = sprite.rect;
        // A round look keeps the figure inside its circle.
        const float inset = look.shape == LookShape::Circle || look.shape == LookShape::Ring ? r.width * 0.15f : 0.0f;
        DrawFigure(sprite, *look.figure, Rect{r.x + inset, r.y, r.width - 2 * inset, r.height - band});
        if (labelled) {
            SpriteDraw strip = sprite;
            strip.rect = Rect{r.x + r.width * 0.06f, r.yMax() - band, r.width * 0.88f, band};
            DrawLabel(strip, look.label, lc, 0.8f);
        }
        return;
    }
    if (!look.label.empty()) DrawLabel(sprite, look.label, lc, 0.42f);
}

void SurfaceRenderer::DrawFigure(const SpriteDraw& sprite, const LookFigure& figure, Rect area) {
    if (area.width <= 1 || area.height <= 1) return;
    // Solves the idle pose with fixed arguments, so the figure stands still. The joints are in a
    // space with y upwards and are only turned to screen coordinates by Mapped below.
    const StickFigure::Joints local = StickFigure::Solve(StickFigure::PoseFor(AnimationKind::Idle, 0, 0, 1), 0);
    const float headReach = local.headHalf * 1.15f * figure.head * 1.55f;  // the hair and its outline
    const Rect box = local.Bounds();
    float x0 = box.x, x1 = box.xMax(), y0 = box.y, y1 = box.yMax();
    y1 = std::max(y1, local.at[StickFigure::Head].y + headReach);
    float centreX = (x0 + x1) / 2;
    if (figure.frame == FigureFrame::Bust) {
        // Head and shoulders: from the chest up, centred on the neck.
        const Vec2 hip = local.at[StickFigure::Hip], neck = local.at[StickFigure::Neck];
        // The lower edge lies 40 percent of the way from hip to neck, and the width is set equal
        // to the height, so a bust is framed as a square.
        y0 = hip.y + (neck.y - hip.y) * 0.4f;
        centreX = neck.x;
        x0 = centreX - (y1 - y0) * 0.5f;
        x1 = centreX + (y1 - y0) * 0.5f;
    } else {
        x0 -= headReach;
        x1 += headReach;
    }
    const float margin = figure.frame == FigureFrame::Bust ? 1.0f : 0.9f;
    // The tighter of the two directions decides, so the framed part fits both ways. With 2 units
    // high by 1 wide in a 100x100 area, that is min(50, 100) * 0.9 = 45.
    const float scale = std::min(area.height / (y1 - y0), area.width / (x1 - x0)) * margin;
    const float facing = sprite.flipX ? -1.0f : 1.0f;
    // The screen point where y0 lands. A bust rests on the bottom edge; a full figure is centred,
    // so one scaled to 90 high in an area of 100 leaves 5 above and below.
    const Vec2 anchor{area.center().x, figure.frame == FigureFrame::Bust ? area.yMax() : area.center().y + (y1 - y0) * scale / 2};
    const StickFigure::Joints screen = local.Mapped(
        [&](Vec2 p) { return Vec2{anchor.x + (p.x - centreX) * scale * facing, anchor.y - (p.y - y0) * scale}; }, scale);
    StickFigure::Style style{figure.body, figure.accent, figure.build, figure.head};
    if (figure.shade) {
        // A fighter not met yet: a silhouette, its outline only hinted.
        style.body = Color{0.10f, 0.12f, 0.16f, 1};
        style.accent = Color{0.16f, 0.19f, 0.24f, 1};
        style.skin = Color{0.13f, 0.15f, 0.20f, 1};
    }
    // The tint comes after the silhouette colours have been set, so a faded sprite fades its
    // silhouette as well.
    style.body = style.body * sprite.tint;
    style.accent = style.accent * sprite.tint;
    style.skin = style.skin * sprite.tint;
    if (sprite.grey) {
        style.body = PixelCanvas::Greyed(style.body);
        style.accent = PixelCanvas::Greyed(style.accent);
        style.skin = PixelCanvas::Greyed(style.skin);
    }
    // In a bust the hips and legs map below the area's bottom edge; the clip is what cuts them
    // off.
    PushClip(area);
    StickFigure::Draw(*this, screen, style);
    PopClip();
}

void SurfaceRenderer::DrawShapeLook(const SpriteDraw& sprite, const Look& look, Color color) {
    if (look.shape == LookShape::Glyph) {
        const float size = std::min(sprite.rect.width, sprite.rect.height) * 0.85f;
        TextRequest req;
        req.text = look.glyph;
        req.size = std::max(4.0f, size);
        req.color = color;
        // The glyph is taken literally, so a '<' in it is not read as markup.
        req.richText = false;
        auto block = text_.Render(req);
        if (block) DrawBlock(*block, sprite.rect, TextAlign::MiddleCenter, sprite.flipX, sprite.flipY);
        return;
    }
    ShapeSpec s;
    s.kind = KindOf(look.shape);
    s.rect = sprite.rect;
    s.color = color;
    // The look gives the radius as a share of the shorter side: 0.25 on a 100x40 sprite is 10
    // pixels.
    s.cornerRadius = look.cornerRadius * std::min(sprite.rect.width, sprite.rect.height);
    s.ringThickness = look.ringThickness;
    s.rotationDegrees = sprite.rotationDegrees;
    s.fillAmount = sprite.fillAmount;
    s.fillMethod = sprite.fillMethod;
    s.fillOrigin = sprite.fillOrigin;
    s.flipX = sprite.flipX;
    s.flipY = sprite.flipY;
    const bool scrolled = sprite.textureOffset != Vec2{} || sprite.textureScale != Vec2{1, 1};
    // A look's own pattern wins. A flat colour would show nothing of an offset or tiling, so such
    // a look gets stripes once either is set.
    s.pattern = look.pattern != PatternKind::None ? look.pattern : (scrolled ? PatternKind::Stripes : PatternKind::None);
    s.patternOffset = sprite.textureOffset;
    s.patternScale = sprite.textureScale;
    canvas_.FillShape(s);
}

void SurfaceRenderer::DrawLabel(const SpriteDraw& sprite, const std::string& label, Color color, float sizeShare) {
    const Rect& r = sprite.rect;
    float size = std::max(6.0f, r.height * sizeShare);
    // Measured in bold because it is drawn in bold; regular widths would be too small and the fit
    // below would be wrong.
    const Vec2 measured = text_.Measure(label, size, false, 0, true);
    // Shrinks the label to 90 percent of the width. A label that measures 180 at size 21 in a rect
    // 100 wide becomes 21 * 90 / 180 = 10.5. The minimum of 6 wins over the fit.
    if (measured.x > r.width * 0.9f && measured.x > 0) size = std::max(6.0f, size * r.width * 0.9f / measured.x);
    TextRequest req;
    req.text = label;
    req.size = size;
    req.color = color;
    req.bold = true;
    req.richText = false;
    req.hAlign = 1;
    auto block = text_.Render(req);
    if (block) DrawBlock(*block, r, TextAlign::MiddleCenter, sprite.flipX, sprite.flipY);
}

void SurfaceRenderer::DrawPlaceholder(const SpriteDraw& sprite, std::string_view name) {
    ShapeSpec s;
    s.rect = sprite.rect;
    // The alpha of the tint is kept in the checker and the name, so a placeholder fades like the
    // sprite it stands for.
    s.color = Color::FromBytes(255, 0, 255).WithAlpha(sprite.tint.a);
    s.pattern = PatternKind::Checker;
    s.useAltColor = true;
    s.altColor = Color::Black().WithAlpha(sprite.tint.a);
    s.rotationDegrees = sprite.rotationDegrees;
    s.fillAmount = sprite.fillAmount;
    s.fillMethod = sprite.fillMethod;
    s.fillOrigin = sprite.fillOrigin;
    canvas_.FillShape(s);
    SpriteDraw plain = sprite;
    // Mirroring is dropped so that the name stays readable.
    plain.flipX = plain.flipY = false;
    DrawLabel(plain, std::string(name), Color::White().WithAlpha(sprite.tint.a), 0.2f);
}

void SurfaceRenderer::DrawBlock(const TextBlock& block, Rect rect, TextAlign align, bool flipX, bool flipY) {
    if (!block.surface) return;
    const int h = HAlignOf(align), v = VAlignOf(align);
    const float bw = static_cast<float>(block.surface->w), bh = block.size.y;
    // A block wider than its rect gets a negative offset when centred and so sticks out equally on
    // both sides.
    const float x = h == 0 ? rect.x : (h == 1 ? rect.x + (rect.width - bw) / 2 : rect.xMax() - bw);
    const float y = v == 0 ? rect.y : (v == 1 ? rect.y + (rect.height - bh) / 2 : rect.yMax() - bh);
    BlitOptions o;
    o.flipX = flipX;
    o.flipY = flipY;
    // The target has the surface's own width and height and starts on a whole pixel, so the
    // letters are copied one to one and not resampled. A block 33 wide centred in 100 from x 10
    // starts at 43.5, rounded to 44.
    canvas_.Blit(*block.surface, Rect{std::round(x), std::round(y), bw, static_cast<float>(block.surface->h)}, o);
}

void SurfaceRenderer::DrawText(const TextDraw& t) {
    // Written as a negation so that a NaN font size is turned away along with zero and negative
    // ones.
    if (t.text.empty() || t.color.a <= 0 || !(t.fontSize > 0)) return;
    TextRequest req;
    req.text = t.text;
    req.size = t.fontSize;
    req.color = t.color;
    req.bold = t.bold;
    req.richText = t.richText;
    // Wrapping needs a width to wrap at; 0 asks for unbroken lines.
    req.wrapWidth = t.wrap && t.rect.width > 0 ? t.rect.width : 0;
    req.hAlign = HAlignOf(t.align);
    auto block = text_.Render(req);
    if (block) DrawBlock(*block, t.rect, t.align, false, false);
}

Vec2 SurfaceRenderer::MeasureText(std::string_view text, float fontSize, bool richText, float maxWidth) {
    // Regular weight only. Text that will be drawn bold has to be measured with MeasureBoldText,
    // or its box comes out for the wrong letters.
    return text_.Measure(text, fontSize, richText, maxWidth);
}

Vec2 SurfaceRenderer::MeasureBoldText(std::string_view text, float fontSize, bool richText, float maxWidth) {
    return text_.Measure(text, fontSize, richText, maxWidth, true);
}

bool SurfaceRenderer::SaveScreenshot(const std::filesystem::path& file) {
    if (!frame_) return false;
    // Write beside the file, then rename: a reader never sees half a picture.
    std::filesystem::path temp = file;
    // The suffix is added to the full name, so the temporary file lies in the same directory and
    // the rename stays within one file system.
    temp += ".part";
    if (IMG_SavePNG(frame_.get(), temp.string().c_str()) != 0) {
        LogError("[Render] cannot write screenshot " + file.string() + ": " + IMG_GetError());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        LogError("[Render] cannot write screenshot " + file.string() + ": " + ec.message());
        // Reuses ec, so the message of the failed rename has to be logged first.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

Color SurfaceRenderer::ReadPixel(int x, int y) const {
    // A canvas of its own reads from the frame even while another target is pushed, and leaves the
    // drawing state untouched.
    PixelCanvas reader;
    reader.SetTarget(frame_.get());
    return reader.ReadPixel(x, y);
}

}  // namespace engine
