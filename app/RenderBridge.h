#pragma once
// The app's few uses of the render and UI facilities, in one place, so the
// loop and the headless runner read the same whichever of them are built.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Renderer;
class SdlEventPump;
class World;
}  // namespace engine

namespace app {

// A window of that size, or null when there is no display.
[[nodiscard]] std::unique_ptr<engine::Renderer> OpenWindow(int width, int height, const std::string& title);
[[nodiscard]] std::unique_ptr<engine::Renderer> OpenOffscreen(int width, int height);
// Hands the renderer to the World's render system, which draws every frame.
void AttachRenderer(engine::World& world, std::unique_ptr<engine::Renderer> renderer);
[[nodiscard]] bool HasRenderer(engine::World& world);
// From now on the World's steps draw nothing by themselves; DrawFrame does.
void DrawOnlyWhenAsked(engine::World& world);
// Draws the World as it stands now (and, in a window, shows it).
void DrawFrame(engine::World& world);
// Frames drawn so far.
[[nodiscard]] std::uint64_t FramesDrawn(engine::World& world);
// The state dump's "render" section: the frames drawn.
void AddRenderDump(engine::World& world);

struct WindowHandles {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};
// The SDL handles of the World's window renderer (null ones when it has none).
[[nodiscard]] WindowHandles HandlesOf(engine::World& world);
// The device's screen is the window's frame (which may be smaller than the
// window), now and after every resize; the pump scales the mouse to it.
void TieScreenToFrame(engine::World& world, engine::SdlEventPump& pump);
// Runs `draw` after each frame reaches the window and before it is shown
// (where the developer panel draws). False when the renderer has no such point.
bool DrawBeforePresent(engine::World& world, std::function<void()> draw);
// Draws over the game after the cameras, at `order` among the overlay passes.
bool AddOverlay(engine::World& world, int order, std::function<void(engine::Renderer&)> draw);

// The last finished frame as a PNG; false with a reason.
bool SaveScreenshot(engine::World& world, const std::filesystem::path& file, std::string& error);
// Clicks a widget through the UI's event path; false with a reason.
bool ClickPath(engine::World& world, std::string_view path, std::string& error);

}  // namespace app
