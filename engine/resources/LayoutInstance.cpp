/*
 * Finds the layout an object belongs to by climbing its parents, nearest first, and tells by
 * object identity, not name, whether that layout lets it overlap.
 */
#include "engine/resources/LayoutInstance.h"

#include "engine/core/GameObject.h"

namespace engine {

bool LayoutInstance::MayOverlap(const GameObject& object) const {
    for (const Ref<GameObject>& o : mayOverlap)
        if (o.get() == &object) return true;
    return false;
}

const LayoutInstance* LayoutInstance::Of(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent())
        if (const auto* instance = o->GetComponent<LayoutInstance>()) return instance;
    return nullptr;
}

}  // namespace engine
