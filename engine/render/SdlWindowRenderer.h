#pragma once
// The desktop window: frames are drawn by the shared software rasteriser and
// shown through an SDL_Renderer. The frame is already drawn, so presenting is
// a copy; on a machine without a GPU an OpenGL renderer would only add a
// software GL stack (threads and tens of MB) to do that copy, so there the
// window uses SDL's software renderer, which copies into the window's own
// surface. The choice is made once at start and logged:
//   - SDL_RENDER_DRIVER set: SDL's choice by that hint;
//   - no GPU device on the machine: the software renderer;
//   - else the accelerated renderer, unless it turns out to be a software GL
//     driver, which is swapped for the software renderer.
// The window is resizable and the frame follows its shape, but not beyond
// kMaxFramePixels: a larger window gets a frame of its shape with that many
// pixels, which the present scales up, so drawing costs no more in a large
// window than at 1280x720. The app's debug overlay (Dear ImGui) draws through
// sdlRenderer() in the before-present callback, over the scaled frame, with
// either renderer.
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

    static constexpr int kMaxFramePixels = 1280 * 720;
    // The frame drawn for a window of that size: the same, or the same shape with kMaxFramePixels.
    static void FrameSizeFor(int windowWidth, int windowHeight, int& width, int& height);

    void BeginFrame(Color clear) override;
    void EndFrame() override;

    [[nodiscard]] SDL_Window* window() const { return window_.get(); }
    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return renderer_.get(); }
    [[nodiscard]] bool accelerated() const { return accelerated_; }
    // SDL's name of the renderer in use ("software", "opengl", ...).
    [[nodiscard]] const std::string& presenterName() const { return presenterName_; }
    void SetVsync(bool on);
    // Called after the frame is copied to the window and before it is shown.
    void SetBeforePresent(std::function<void(SDL_Renderer&)> callback) { beforePresent_ = std::move(callback); }

private:
    SdlWindowRenderer(int width, int height);
    bool Open(int width, int height, const std::string& title, bool vsync);
    // Makes renderer_ the way the class comment says; the reason goes to the log.
    bool ChoosePresenter(bool vsync, std::string& reason);
    void FollowWindowSize();

    WindowPtr window_;
    SdlRendererPtr renderer_;
    TexturePtr texture_;
    bool accelerated_ = false;
    bool ownsVideo_ = false;
    std::string presenterName_;
    std::function<void(SDL_Renderer&)> beforePresent_;
};

}  // namespace engine
