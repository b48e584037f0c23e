#pragma once
// Clips the drawing and the pointer of everything below this object to its
// rect. The object's own graphic is drawn unless showMaskGraphic is off (it
// still catches the pointer either way).
#include "engine/core/Component.h"

namespace engine {

class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine
