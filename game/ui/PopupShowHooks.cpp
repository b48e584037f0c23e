/*
 * Keeps one hook per template path in a service of the world; registering a path again replaces
 * its hook.
 */
#include "game/ui/PopupShowHooks.h"

#include "engine/core/World.h"

namespace game {

void PopupShowHooks::Register(engine::World& world, const std::string& path, Hook hook) {
    world.Service<PopupShowHooks>().hooks_[path] = std::move(hook);
}

void PopupShowHooks::Run(const std::string& path, engine::GameObject& popup) const {
    auto found = hooks_.find(path);
    if (found != hooks_.end() && found->second) found->second(popup);
}

}  // namespace game
