#pragma once
// Clips the drawing and the pointer of everything below this object to its
// rect, without needing a graphic of its own.
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
