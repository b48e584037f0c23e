#pragma once
// The desktop window: frames are drawn by the shared software rasteriser and
// shown through an SDL_Renderer (accelerated, else software). The window is
// resizable and the frame follows its size. The app's debug overlay (Dear
// ImGui) draws through sdlRenderer() in the before-present callback.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/SurfaceRenderer.h"

namespace engine {

class SdlWindowRenderer : public SurfaceRenderer {
public:
    // Null, with a log line, when there is no display to open a window on.
    [[nodiscard]] static std::unique_ptr<SdlWindowRenderer> Create(int width, int height, const std::string& title,
                                                                   bool vsync = true);
    ~SdlWindowRenderer() override;

    void BeginFrame(Color clear) override;
    void EndFrame() override;

    [[nodiscard]] SDL_Window* window() const { return window_.get(); }
    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return renderer_.get(); }
    [[nodiscard]] bool accelerated() const { return accelerated_; }
    void SetVsync(bool on);
    // Called after the frame is copied to the window and before it is shown.
    void SetBeforePresent(std::function<void(SDL_Renderer&)> callback) { beforePresent_ = std::move(callback); }

private:
    SdlWindowRenderer(int width, int height);
    bool Open(int width, int height, const std::string& title, bool vsync);
    void FollowWindowSize();

    WindowPtr window_;
    SdlRendererPtr renderer_;
    TexturePtr texture_;
    bool accelerated_ = false;
    bool ownsVideo_ = false;
    std::function<void(SDL_Renderer&)> beforePresent_;
};

}  // namespace engine
