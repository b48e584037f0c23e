#pragma once
// Draws Dear ImGui's frame through an SDL_Renderer. The ImGui build we link
// carries the SDL2 platform half but not the SDL_Renderer drawing half, so
// the panel draws its triangles itself with SDL_RenderGeometryRaw.
#include <SDL.h>

#include <memory>

struct ImDrawData;

namespace engine {

class ImGuiSdlRendererDraw {
public:
    // Makes the font texture on `renderer`; needs a current ImGui context.
    explicit ImGuiSdlRendererDraw(SDL_Renderer* renderer);
    ~ImGuiSdlRendererDraw();
    ImGuiSdlRendererDraw(const ImGuiSdlRendererDraw&) = delete;
    ImGuiSdlRendererDraw& operator=(const ImGuiSdlRendererDraw&) = delete;

    [[nodiscard]] bool ok() const { return font_ != nullptr; }
    void Render(ImDrawData* data);

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    SDL_Renderer* renderer_;  // not owning: the window's
    std::unique_ptr<SDL_Texture, TextureDeleter> font_;
};

}  // namespace engine
