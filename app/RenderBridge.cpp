/*
 * Gives both run loops one set of drawing and clicking functions, whichever engine parts are
 * built. The preprocessor checks which engine headers exist and compiles either the real functions
 * or stubs that return null, false or zero, so callers test results and never the macros. The real
 * ones reach the renderer through the World's RenderSystem, so AttachRenderer must come before
 * anything that needs a window or a picture. SaveScreenshot does not draw; callers run DrawFrame
 * first.
 */
#include "app/RenderBridge.h"

#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "engine/input/SdlEventPump.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"

#if __has_include("engine/render/RenderSystem.h") && __has_include("engine/render/RendererFactory.h")
// Defined only when both headers exist. An undefined macro counts as 0 in the #if tests below,
// which then select the stubs.
#define BRAWL_HAS_RENDER_SYSTEM 1
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererFactory.h"
#endif
#if __has_include("engine/render/SdlWindowRenderer.h")
#define BRAWL_HAS_WINDOW_RENDERER 1
#include "engine/render/SdlWindowRenderer.h"
#endif
#if __has_include("engine/ui/UiSystem.h")
#define BRAWL_HAS_UI_SYSTEM 1
#include "engine/ui/UiSystem.h"
#endif

namespace app {

#if BRAWL_HAS_RENDER_SYSTEM
std::unique_ptr<engine::Renderer> OpenWindow(int width, int height, const std::string& title) {
    std::unique_ptr<engine::Renderer> window = engine::CreateWindowRenderer(width, height, title);
    // SDL falls back to its invisible drivers when there is no display; a
    // window nobody can see or close is no window, unless asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver in use is compared with the one asked for: SDL_VIDEODRIVER=dummy with the dummy
    // driver keeps the window, while an unset variable with the offscreen driver drops it and
    // returns null.
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (window && invisible && (wanted == nullptr || SDL_strcmp(wanted, driver) != 0)) {
        engine::LogInfo(std::string("[Desktop] only the invisible \"") + driver + "\" video driver is available");
        // The window goes before the video subsystem it was created on is shut down.
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return window;
}
std::unique_ptr<engine::Renderer> OpenOffscreen(int width, int height) {
    return engine::CreateOffscreenRenderer(width, height);
}
// The renderer may be null: RunHeadless attaches whatever OpenOffscreen gave it and asks
// HasRenderer afterwards.
void AttachRenderer(engine::World& world, std::unique_ptr<engine::Renderer> renderer) {
    world.Service<engine::RenderSystem>().SetRenderer(std::move(renderer));
}
bool HasRenderer(engine::World& world) {
    auto* rs = world.FindService<engine::RenderSystem>();
    return rs != nullptr && rs->renderer() != nullptr;
}
void DrawOnlyWhenAsked(engine::World& world) { world.Service<engine::RenderSystem>().SetDrawEveryStep(false); }
void DrawFrame(engine::World& world) {
    // Both loops call this outside World::Step, so the World's scope is opened here for the length
    // of the draw.
    engine::World::Scope scope(world);
    world.Service<engine::RenderSystem>().RenderFrame();
}
std::uint64_t FramesDrawn(engine::World& world) {
    auto* rs = world.FindService<engine::RenderSystem>();
    return rs != nullptr ? rs->framesDrawn() : 0;
}
void AddRenderDump(engine::World& world) {
    // The count is read when the dump is built, so it includes frames drawn after this call, such
    // as a final screenshot's.
    world.Service<engine::StateDump>().AddSection("render", [&world] {
        return nlohmann::ordered_json{{"framesDrawn", FramesDrawn(world)}};
    });
}
bool AddOverlay(engine::World& world, int order, std::function<void(engine::Renderer&)> draw) {
    world.Service<engine::RenderSystem>().AddOverlayPass(order, std::move(draw));
    return true;
}
bool SaveScreenshot(engine::World& world, const std::filesystem::path& file, std::string& error) {
    auto* rs = world.FindService<engine::RenderSystem>();
    if (rs == nullptr || rs->renderer() == nullptr) {
        error = "there is no renderer";
        return false;
    }
    // The renderer reports only success or failure, so the reason can name the file but not the
    // cause.
    if (!rs->renderer()->SaveScreenshot(file)) {
        error = "the renderer cannot write " + file.string();
        return false;
    }
    return true;
}
#else
// Stubs for a build without the render system. The null window sends RunDesktop down its headless
// path.
std::unique_ptr<engine::Renderer> OpenWindow(int, int, const std::string&) { return nullptr; }
std::unique_ptr<engine::Renderer> OpenOffscreen(int, int) { return nullptr; }
// The renderer is taken by value, so one passed here is destroyed on return.
void AttachRenderer(engine::World&, std::unique_ptr<engine::Renderer>) {}
bool HasRenderer(engine::World&) { return false; }
void DrawOnlyWhenAsked(engine::World&) {}
void DrawFrame(engine::World&) {}
std::uint64_t FramesDrawn(engine::World&) { return 0; }
// Keeps the section in the dump with a count of 0, so its layout is the same in both builds.
void AddRenderDump(engine::World& world) {
    world.Service<engine::StateDump>().AddSection("render", [] { return nlohmann::ordered_json{{"framesDrawn", 0}}; });
}
bool AddOverlay(engine::World&, int, std::function<void(engine::Renderer&)>) { return false; }
bool SaveScreenshot(engine::World&, const std::filesystem::path&, std::string& error) {
    error = "this build has no renderer";
    return false;
}
#endif

#if BRAWL_HAS_RENDER_SYSTEM && BRAWL_HAS_WINDOW_RENDERER
namespace {
// The World's renderer as a window renderer, or null when there is no render system, no renderer,
// or one of another type. The window functions below all start from this and do nothing without
// it.
engine::SdlWindowRenderer* WindowOf(engine::World& world) {
    auto* rs = world.FindService<engine::RenderSystem>();
    return rs != nullptr ? dynamic_cast<engine::SdlWindowRenderer*>(rs->renderer()) : nullptr;
}
}  // namespace
// The handles are plain pointers that pass no ownership; they must not be used once the renderer
// is gone.
WindowHandles HandlesOf(engine::World& world) {
    engine::SdlWindowRenderer* w = WindowOf(world);
    return w != nullptr ? WindowHandles{w->window(), w->sdlRenderer()} : WindowHandles{};
}
void TieScreenToFrame(engine::World& world, engine::SdlEventPump& pump) {
    engine::SdlWindowRenderer* w = WindowOf(world);
    if (w == nullptr) return;
    // Sets the size for the frame as it is now; the rule given to the pump next covers later
    // resizes. A World without a Device still gets the rule.
    if (auto* device = world.FindService<engine::Device>()) device->SetScreenSize(w->Width(), w->Height());
    pump.SetScreenSizeRule(&engine::SdlWindowRenderer::FrameSizeFor);
}
bool DrawBeforePresent(engine::World& world, std::function<void()> draw) {
    engine::SdlWindowRenderer* w = WindowOf(world);
    if (w == nullptr) return false;
    // The wrapper only drops the SDL_Renderer argument. The renderer keeps `draw`, so whatever it
    // captures must live as long as frames are being drawn.
    w->SetBeforePresent([draw = std::move(draw)](SDL_Renderer&) { draw(); });
    return true;
}
#else
WindowHandles HandlesOf(engine::World&) { return {}; }
void TieScreenToFrame(engine::World&, engine::SdlEventPump&) {}
bool DrawBeforePresent(engine::World&, std::function<void()>) { return false; }
#endif

#if BRAWL_HAS_UI_SYSTEM
bool ClickPath(engine::World& world, std::string_view path, std::string& error) {
    if (world.Service<engine::UiSystem>().ClickPath(path)) return true;
    // The reason is worked out only after a failed click: if Find sees no object the path is
    // wrong, otherwise the object exists but did not take the click. On success `error` is left as
    // it was.
    error = world.Find(path) == nullptr ? "no active object has that path"
                                        : "it is not a clickable, interactable widget, or something covers it";
    return false;
}
#else
bool ClickPath(engine::World&, std::string_view, std::string& error) {
    error = "this build has no UI system";
    return false;
}
#endif

}  // namespace app
