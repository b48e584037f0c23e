/*
 * Searches recursively and returns at the first match, so a name deep below the first child wins
 * over a direct child later in the list.
 */
#include "game/core/AExtentionMethod.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game::AFramework {

engine::Transform* AExtentionMethod::FindDeepChild(engine::Transform& parent, std::string_view name) {
    for (engine::GameObject* child : parent.gameObject().children()) {
        if (child->name() == name) return &child->transform();
        if (engine::Transform* found = FindDeepChild(child->transform(), name)) return found;
    }
    return nullptr;
}

}  // namespace game::AFramework
