#pragma once
// Named offscreen surfaces that a camera can draw into and a sprite or UI
// image can show through the look "rt:NAME". A World service:
// world.Service<RenderTextureRegistry>().
#include <map>
#include <string>
#include <string_view>

#include "engine/render/SdlPtr.h"

namespace engine {

struct RenderTexture {
    std::string name;
    SurfacePtr surface;  // premultiplied ARGB8888
    [[nodiscard]] int width() const { return surface ? surface->w : 0; }
    [[nodiscard]] int height() const { return surface ? surface->h : 0; }
};

class RenderTextureRegistry {
public:
    // The texture of that name, made (or remade at the new size) as needed;
    // null, with a log line, for a size that is not positive.
    RenderTexture* GetOrCreate(std::string_view name, int width, int height);
    [[nodiscard]] RenderTexture* Find(std::string_view name) const;
    void Remove(std::string_view name);
    [[nodiscard]] std::size_t size() const { return textures_.size(); }

private:
    std::map<std::string, std::unique_ptr<RenderTexture>, std::less<>> textures_;
};

}  // namespace engine
