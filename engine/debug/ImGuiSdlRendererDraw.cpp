/*
 * Uploads ImGui's font atlas as an SDL texture, then replays each frame's draw commands as
 * clipped, textured triangles. The constructor stores the texture pointer as the atlas's id, and
 * ImGui hands it back in the commands that draw text. Without a font texture Render does nothing,
 * so callers check ok() after construction.
 */
#include "engine/debug/ImGuiSdlRendererDraw.h"

#include <imgui.h>

#include <cstddef>

namespace engine {

ImGuiSdlRendererDraw::ImGuiSdlRendererDraw(SDL_Renderer* renderer) : renderer_(renderer) {
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "brawl_sdlrenderer";
    // Promises ImGui that Render adds each command's VtxOffset, so one list may hold more vertices
    // than a 16-bit index can reach.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // On a little-endian machine this packed format lies in memory as R, G, B, A, the byte order
    // ImGui delivers.
    font_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!font_) return;
    SDL_UpdateTexture(font_.get(), nullptr, pixels, 4 * width);
    SDL_SetTextureBlendMode(font_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(font_.get(), SDL_ScaleModeLinear);
    io.Fonts->SetTexID(static_cast<ImTextureID>(font_.get()));
}

ImGuiSdlRendererDraw::~ImGuiSdlRendererDraw() {
    // The texture dies right after this body, so the atlas must not keep its pointer. The context
    // may already be gone, and GetIO needs one.
    if (ImGui::GetCurrentContext() != nullptr) ImGui::GetIO().Fonts->SetTexID(nullptr);
}

void ImGuiSdlRendererDraw::Render(ImDrawData* data) {
    if (data == nullptr || !font_ || data->DisplaySize.x <= 0 || data->DisplaySize.y <= 0) return;
    // What the game drew stays as it was: keep and restore the renderer's state.
    SDL_Rect oldViewport;
    SDL_RenderGetViewport(renderer_, &oldViewport);
    const SDL_bool hadClip = SDL_RenderIsClipEnabled(renderer_);
    SDL_Rect oldClip;
    SDL_RenderGetClipRect(renderer_, &oldClip);
    SDL_RenderSetViewport(renderer_, nullptr);

    const ImVec2 origin = data->DisplayPos;
    const ImVec2 scale = data->FramebufferScale;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback != nullptr) {
                // ImDrawCallback_ResetRenderState is a marker value, not a function, so calling it
                // would crash.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            // ClipRect holds two corners, while SDL wants a corner and a size: 10, 20, 110, 70 at
            // origin 0 and scale 1 becomes 100 wide and 50 high.
            const float x0 = (cmd.ClipRect.x - origin.x) * scale.x, y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - origin.x) * scale.x, y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            if (x1 <= x0 || y1 <= y0) continue;
            const SDL_Rect clip{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                                static_cast<int>(y1 - y0)};
            SDL_RenderSetClipRect(renderer_, &clip);
            // Indices count from this vertex, so the vertex count passed below is what remains:
            // 100 vertices with an offset of 40 leave 60.
            const ImDrawVert* first = vertices + cmd.VtxOffset;
            constexpr int stride = static_cast<int>(sizeof(ImDrawVert));
            SDL_RenderGeometryRaw(renderer_, static_cast<SDL_Texture*>(cmd.GetTexID()),
                                  reinterpret_cast<const float*>(reinterpret_cast<const char*>(first) + offsetof(ImDrawVert, pos)),
                                  stride,
                                  reinterpret_cast<const SDL_Color*>(reinterpret_cast<const char*>(first) + offsetof(ImDrawVert, col)),
                                  stride,
                                  reinterpret_cast<const float*>(reinterpret_cast<const char*>(first) + offsetof(ImDrawVert, uv)),
                                  stride, list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), indices + cmd.IdxOffset,
                                  static_cast<int>(cmd.ElemCount), static_cast<int>(sizeof(ImDrawIdx)));
        }
    }
    SDL_RenderSetViewport(renderer_, &oldViewport);
    // Null switches clipping off again; passing the saved rectangle would switch it on.
    SDL_RenderSetClipRect(renderer_, hadClip == SDL_TRUE ? &oldClip : nullptr);
}

}  // namespace engine
