/*
 * Opens a desktop window and shows in it the frames that SurfaceRenderer draws in memory. Create
 * sizes the first frame, then Open brings up SDL video, the window and, through ChoosePresenter,
 * the SDL renderer that copies frames to it. Each BeginFrame first fits the frame and its
 * streaming texture to the window; each EndFrame uploads the frame, stretches it over the window,
 * runs the before-present callback and presents. The texture belongs to the renderer and the
 * renderer to the window, so they are released in that order.
 */
#include "engine/render/SdlWindowRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A GPU the platform's drivers can reach. Only Linux is asked (its device
// nodes); elsewhere a GPU is assumed and the GL check below still applies.
bool MachineHasGpu() {
#if defined(__linux__)
    std::error_code ec;
    // With an error_code, a missing /dev/dri gives an empty range instead of an exception, and the
    // search goes on to the NVIDIA node below.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

// The name the GL driver behind an OpenGL renderer gives itself, when it is one.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // The prefix test takes in the OpenGL ES renderers as well as "opengl". glGetString can only
    // answer while a context is current, hence the last check.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string_view(info.name).rfind("opengl", 0) != 0 || SDL_GL_GetCurrentContext() == nullptr)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

bool IsSoftwareGl(const std::string& glName) {
    // The match is case-sensitive and looks anywhere in the name, so a version or other text after
    // "llvmpipe" does no harm. An empty name, as from a renderer that is not OpenGL, counts as not
    // software.
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader", "software"})
        if (glName.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

SdlWindowRenderer::SdlWindowRenderer(int width, int height) : SurfaceRenderer(width, height) {}

SdlWindowRenderer::~SdlWindowRenderer() {
    // Released by hand because members are otherwise destroyed after this body, which would be too
    // late: the window must be gone before the video subsystem is shut down.
    texture_.reset();
    renderer_.reset();
    window_.reset();
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(int width, int height, const std::string& title,
                                                             bool vsync) {
    width = width > 0 ? width : 1280;
    height = height > 0 ? height : 720;
    int frameW = 0, frameH = 0;
    FrameSizeFor(width, height, frameW, frameH);
    // The window keeps the requested size while the frame gets the capped one. If Open fails part
    // way, destroying r releases whatever was already made.
    std::unique_ptr<SdlWindowRenderer> r(new SdlWindowRenderer(frameW, frameH));
    if (!r->Open(width, height, title, vsync)) return nullptr;
    return r;
}

bool SdlWindowRenderer::Open(int width, int height, const std::string& title, bool vsync) {
    // Video that was already running belongs to someone else; ownsVideo_ stays false and the
    // destructor leaves it up.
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
    // Compared with the requested name, so SDL_VIDEODRIVER=dummy set on purpose still gets its
    // window.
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
    std::string reason;
    if (!ChoosePresenter(vsync, reason)) {
        LogWarning(std::string("[Render] cannot draw in the window: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    presenterName_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && info.name != nullptr ? info.name : "?";
    // info starts zeroed, so a failed query reads as not accelerated.
    accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    LogInfo("[Render] window " + std::to_string(width) + "x" + std::to_string(height) + " presented through the " +
            presenterName_ + " renderer (" + reason + ")");
    // The real output size can differ from the one asked for, so the frame is fitted again here,
    // and the texture is made for the first time.
    FollowWindowSize();
    return true;
}

bool SdlWindowRenderer::ChoosePresenter(bool vsync, std::string& reason) {
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    auto software = [&] {
        // Left to itself SDL backs the window's surface with an accelerated
        // texture, which brings the very GL stack this avoids; the system's
        // own framebuffer (shared memory on X11) is the plain copy wanted.
        if (SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) == nullptr)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        return renderer_ != nullptr;
    };
    // An explicit request skips both the GPU search and the software GL test; the software
    // renderer is only the fallback when the requested one cannot be made.
    if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked != nullptr && *asked != '\0') {
        reason = std::string("SDL_RENDER_DRIVER asks for ") + asked;
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, sync));
        return renderer_ != nullptr || software();
    }
    if (!MachineHasGpu()) {
        reason = "no GPU found: the drawn frame is copied to the window";
        return software();
    }
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | sync));
    if (!renderer_) {
        reason = "no accelerated renderer";
        return software();
    }
    // Which GL driver is in use can only be asked once a renderer exists, so the accelerated one
    // is created first and judged afterwards.
    const std::string glName = GlRendererName(renderer_.get());
    if (IsSoftwareGl(glName)) {
        // SDL allows one renderer per window. This one must be destroyed before software() creates
        // its own, because reset() there evaluates the new renderer before it frees the old.
        renderer_.reset();
        reason = "the GL driver (" + glName + ") draws in software: the drawn frame is copied to the window";
        return software();
    }
    reason = glName.empty() ? "GPU" : "GPU: " + glName;
    return true;
}

void SdlWindowRenderer::SetVsync(bool on) {
    if (renderer_) SDL_RenderSetVSync(renderer_.get(), on ? 1 : 0);
}

void SdlWindowRenderer::FrameSizeFor(int windowWidth, int windowHeight, int& width, int& height) {
    width = std::max(1, windowWidth);
    height = std::max(1, windowHeight);
    const double pixels = static_cast<double>(width) * height;
    if (pixels <= kMaxFramePixels) return;
    // Both sides shrink by the square root of the pixel ratio, which keeps the shape. A 2560x1440
    // window has four times the allowed pixels, so the factor is 0.5 and the frame 1280x720.
    const double shrink = std::sqrt(kMaxFramePixels / pixels);
    // The small addition keeps a product that rounding left just under a whole number, such as
    // 1279.9999999, from being floored to 1279.
    width = std::max(1, static_cast<int>(std::floor(width * shrink + 1e-6)));
    height = std::max(1, static_cast<int>(std::floor(height * shrink + 1e-6)));
}

void SdlWindowRenderer::FollowWindowSize() {
    int outW = 0, outH = 0;
    // A window with no drawable area keeps its last frame and texture.
    if (SDL_GetRendererOutputSize(renderer_.get(), &outW, &outH) != 0 || outW <= 0 || outH <= 0) return;
    int w = 0, h = 0;
    FrameSizeFor(outW, outH, w, h);
    // The texture has to have the size of the frame that EndFrame uploads into it. A missing
    // texture is tried again on the next call even when the size has not changed.
    if (w != Width() || h != Height() || !texture_) {
        if (w != Width() || h != Height()) ResizeFrame(w, h);
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
        if (!texture_) LogError(std::string("[Render] cannot make the window texture: ") + SDL_GetError());
    }
}

void SdlWindowRenderer::BeginFrame(Color clear) {
    // Has to come before the base class starts the frame, since a resize replaces the surface and
    // drops the saved targets and clips.
    FollowWindowSize();
    SurfaceRenderer::BeginFrame(clear);
}

void SdlWindowRenderer::EndFrame() {
    // Runs first so that targets still pushed are unwound before the frame is uploaded.
    SurfaceRenderer::EndFrame();
    if (!renderer_) return;
    if (texture_ && frame() != nullptr) {
        SDL_UpdateTexture(texture_.get(), nullptr, frame()->pixels, frame()->pitch);
        // The two null rectangles mean the whole texture over the whole window, which is where a
        // capped frame is scaled up.
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    }
    if (beforePresent_) beforePresent_(*renderer_);
    SDL_RenderPresent(renderer_.get());
}

}  // namespace engine
