#pragma once
// How the app picks a backend: a window when there is a display, else the
// offscreen surface (headless runs and tests).
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// Null, with a log line, when no window can be opened (no display).
[[nodiscard]] std::unique_ptr<Renderer> CreateWindowRenderer(int width, int height, std::string title);
[[nodiscard]] std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height);

}  // namespace engine
