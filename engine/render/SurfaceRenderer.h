#pragma once
// The Renderer both backends share: every draw goes through the software
// rasteriser into a frame surface (premultiplied ARGB8888). The window
// backend then shows that surface; the offscreen one keeps it.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/LookLibrary.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlPtr.h"
#include "engine/render/TextEngine.h"

namespace engine {

class RenderTextureRegistry;

class SurfaceRenderer : public Renderer {
public:
    SurfaceRenderer(int width, int height);
    ~SurfaceRenderer() override;

    [[nodiscard]] int Width() const override { return frame_ ? frame_->w : 0; }
    [[nodiscard]] int Height() const override { return frame_ ? frame_->h : 0; }

    void BeginFrame(Color clear) override;
    void DrawSprite(const SpriteDraw& sprite) override;
    void DrawText(const TextDraw& text) override;
    void DrawLine(Vec2 from, Vec2 to, float width, Color color) override;
    void FillRect(Rect rect, Color color) override;
    void PushClip(Rect rect) override;
    void PopClip() override;
    void EndFrame() override;
    [[nodiscard]] Vec2 MeasureText(std::string_view text, float fontSize, bool richText, float maxWidth) override;
    [[nodiscard]] Vec2 MeasureBoldText(std::string_view text, float fontSize, bool richText, float maxWidth) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    void ReleaseText(std::string_view text) override { (void)text_.ReleaseText(text); }

    // Where looks come from. Null: the renderer's own library, read from the
    // default asset folder on first use. Not owned; the render system points
    // this at the World's library.
    void SetLookLibrary(LookLibrary* looks) { externalLooks_ = looks; }
    [[nodiscard]] LookLibrary& looks();
    // Where "rt:NAME" looks come from (not owned; null: none).
    void SetRenderTextures(RenderTextureRegistry* textures) { renderTextures_ = textures; }

    // Draws into another surface (a render texture) until PopTarget; clips
    // start afresh there. False when the surface is null.
    bool PushTarget(SDL_Surface* surface);
    void PopTarget();
    // The surface draws go to now (the frame or a pushed target).
    [[nodiscard]] SDL_Surface* currentTarget() const { return canvas_.target(); }

    [[nodiscard]] TextEngine& text() { return text_; }
    // A pixel of the frame being drawn (or last finished), straight alpha.
    [[nodiscard]] Color ReadPixel(int x, int y) const;
    [[nodiscard]] SDL_Surface* frame() const { return frame_.get(); }

protected:
    // Remakes the frame at a new size (the window was resized).
    void ResizeFrame(int width, int height);

private:
    void DrawShapeLook(const SpriteDraw& sprite, const Look& look, Color color);
    void DrawLabel(const SpriteDraw& sprite, const std::string& label, Color color, float sizeShare);
    // The fighter's own figure inside the sprite's rect (`area`: where it may stand).
    void DrawFigure(const SpriteDraw& sprite, const LookFigure& figure, Rect area);
    void DrawPlaceholder(const SpriteDraw& sprite, std::string_view name);
    void DrawBlock(const TextBlock& block, Rect rect, TextAlign align, bool flipX, bool flipY);

    SurfacePtr frame_;
    PixelCanvas canvas_;
    struct SavedTarget {
        SDL_Surface* surface;
        std::vector<Rect> clips;
    };
    std::vector<SavedTarget> targets_;
    std::vector<Rect> clipRects_;  // as pushed, to restore after a target switch
    TextEngine text_;
    std::unique_ptr<LookLibrary> ownLooks_;
    LookLibrary* externalLooks_ = nullptr;
    RenderTextureRegistry* renderTextures_ = nullptr;
    std::set<std::string, std::less<>> reportedTextures_;
};

}  // namespace engine
