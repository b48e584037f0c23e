#include "engine/render/ObjectClickable.h"

#include "engine/core/World.h"
#include "engine/render/ObjectClickSystem.h"

namespace engine {

// The first clickable brings the click hook into being.
void ObjectClickable::Awake() { (void)world().Service<ObjectClickSystem>(); }

}  // namespace engine
