/*
 * Hands the frame size to the SurfaceRenderer base and adds nothing.
 */
#include "engine/render/OffscreenRenderer.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height) : SurfaceRenderer(width, height) {}

}  // namespace engine
