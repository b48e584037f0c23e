/*
 * Drops render textures by name from the registry and cached label text from the renderer and, as
 * a separate call, has the resource system unload what is unused. ReleaseTextures must run while
 * the screen's labels still exist, because it reads their text to find the images.
 */
#include "game/ui/ScreenResources.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTextureRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"

namespace game {

void ScreenResources::ReleaseTextures(engine::World& world, const engine::GameObject& screen,
                                      const std::vector<std::string>& textures) {
    if (auto* registry = world.FindService<engine::RenderTextureRegistry>()) {
        for (const std::string& name : textures) {
            if (name.empty()) continue;
            std::string_view bare = name;
            // The registry is asked for the bare name, so "rt:hero" and "hero" both remove "hero".
            if (bare.starts_with("rt:")) bare.remove_prefix(3);
            registry->Remove(bare);
        }
    }
    auto* render = world.FindService<engine::RenderSystem>();
    engine::Renderer* renderer = render != nullptr ? render->renderer() : nullptr;
    if (renderer == nullptr) return;
    for (const engine::Text* label : screen.GetComponentsInChildren<engine::Text>(true)) renderer->ReleaseText(label->text);
}

void ScreenResources::UnloadUnusedAssets(engine::World& world) {
    (void)world.Service<engine::Resources>().UnloadUnusedAssets();
}

}  // namespace game
