/*
 * Resolves the transform lazily: a null pointer marks the first call, and later calls reuse the
 * result.
 */
#include "game/core/CachedComponent.h"

#include "engine/core/Transform.h"

namespace game {

engine::Transform& CachedComponent::transform_() {
    if (cachedTransform == nullptr) cachedTransform = &transform();
    return *cachedTransform;
}

}  // namespace game
