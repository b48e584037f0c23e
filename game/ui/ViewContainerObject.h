#pragma once
// The object the views are placed under; it only caches its transform.
#include "game/core/CachedComponent.h"

namespace game {

class ViewContainerObject : public CachedComponent {};

}  // namespace game
