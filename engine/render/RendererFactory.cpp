/*
 * Hides the concrete renderer classes behind Renderer pointers; the offscreen path replaces a
 * non-positive width or height on its own, so 0x600 becomes 1280x600.
 */
#include "engine/render/RendererFactory.h"

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlWindowRenderer.h"

namespace engine {

std::unique_ptr<Renderer> CreateWindowRenderer(int width, int height, std::string title) {
    return SdlWindowRenderer::Create(width, height, title);
}

std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height) {
    return std::make_unique<OffscreenRenderer>(width > 0 ? width : 1280, height > 0 ? height : 720);
}

}  // namespace engine
