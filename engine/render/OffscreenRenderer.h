#pragma once
// The renderer without a window: a software surface that needs no video
// driver, for the headless runner, screenshots and tests.
#include "engine/render/SurfaceRenderer.h"

namespace engine {

class OffscreenRenderer : public SurfaceRenderer {
public:
    OffscreenRenderer(int width, int height);
    // Starts the next frame at a new size (the headless runner's --size).
    void Resize(int width, int height) { ResizeFrame(width, height); }
};

}  // namespace engine
