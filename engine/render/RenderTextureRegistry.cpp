/*
 * Keeps offscreen surfaces by name, making each on first request and replacing its surface when
 * another size is asked for. The map owns the entries, so a RenderTexture pointer holds until
 * Remove, but its surface may change on any GetOrCreate.
 */
#include "engine/render/RenderTextureRegistry.h"

#include "engine/core/Log.h"

namespace engine {

RenderTexture* RenderTextureRegistry::GetOrCreate(std::string_view name, int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        LogWarning("[Render] render texture \"" + std::string(name) + "\" needs a size from 1 to 8192, not " +
                   std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    auto it = textures_.find(name);
    if (it == textures_.end()) {
        auto rt = std::make_unique<RenderTexture>();
        rt->name = std::string(name);
        it = textures_.emplace(std::string(name), std::move(rt)).first;
    }
    RenderTexture& rt = *it->second;
    // A new entry measures 0x0, so it takes the same path as a resize; old contents are not
    // carried over.
    if (rt.width() != width || rt.height() != height) {
        rt.surface = MakeArgbSurface(width, height);
        if (rt.surface) SDL_FillRect(rt.surface.get(), nullptr, 0);
    }
    // After a failed allocation the entry stays without a surface, and the next call tries again.
    return rt.surface ? &rt : nullptr;
}

RenderTexture* RenderTextureRegistry::Find(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void RenderTextureRegistry::Remove(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) textures_.erase(it);
}

}  // namespace engine
