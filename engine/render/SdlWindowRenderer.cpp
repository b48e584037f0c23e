#include "engine/render/SdlWindowRenderer.h"

#include "engine/core/Log.h"

namespace engine {

SdlWindowRenderer::SdlWindowRenderer(int width, int height) : SurfaceRenderer(width, height) {}

SdlWindowRenderer::~SdlWindowRenderer() {
    texture_.reset();
    renderer_.reset();
    window_.reset();
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(int width, int height, const std::string& title,
                                                             bool vsync) {
    width = width > 0 ? width : 1280;
    height = height > 0 ? height : 720;
    std::unique_ptr<SdlWindowRenderer> r(new SdlWindowRenderer(width, height));
    if (!r->Open(width, height, title, vsync)) return nullptr;
    return r;
}

bool SdlWindowRenderer::Open(int width, int height, const std::string& title, bool vsync) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            LogWarning(std::string("[Render] no display for a window: ") + SDL_GetError());
            return false;
        }
        ownsVideo_ = true;
    }
    // With no display SDL may fall back to a driver that shows nothing; unless
    // someone asked for it by name, that is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string name = driver != nullptr ? driver : "";
    if ((name == "offscreen" || name == "dummy") && (asked == nullptr || name != asked)) {
        LogWarning("[Render] no display for a window (only the \"" + name + "\" video driver is available)");
        return false;
    }
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE));
    if (!window_) {
        LogWarning(std::string("[Render] cannot open a window: ") + SDL_GetError());
        return false;
    }
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | sync));
    accelerated_ = renderer_ != nullptr;
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) {
        LogWarning(std::string("[Render] cannot draw in the window: ") + SDL_GetError());
        return false;
    }
    LogInfo(std::string("[Render] window ") + std::to_string(width) + "x" + std::to_string(height) +
            (accelerated_ ? " (accelerated)" : " (software)"));
    FollowWindowSize();
    return true;
}

void SdlWindowRenderer::SetVsync(bool on) {
    if (renderer_) SDL_RenderSetVSync(renderer_.get(), on ? 1 : 0);
}

void SdlWindowRenderer::FollowWindowSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0) return;
    if (w != Width() || h != Height() || !texture_) {
        if (w != Width() || h != Height()) ResizeFrame(w, h);
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
        if (!texture_) LogError(std::string("[Render] cannot make the window texture: ") + SDL_GetError());
    }
}

void SdlWindowRenderer::BeginFrame(Color clear) {
    FollowWindowSize();
    SurfaceRenderer::BeginFrame(clear);
}

void SdlWindowRenderer::EndFrame() {
    SurfaceRenderer::EndFrame();
    if (!renderer_) return;
    if (texture_ && frame() != nullptr) {
        SDL_UpdateTexture(texture_.get(), nullptr, frame()->pixels, frame()->pitch);
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    }
    if (beforePresent_) beforePresent_(*renderer_);
    SDL_RenderPresent(renderer_.get());
}

}  // namespace engine
