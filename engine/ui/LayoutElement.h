#pragma once
// Sizes a child for the layout groups: a preferred size to use when the group
// controls its children's size, a flexible weight for sharing spare room, or
// leaving the child out of the layout altogether. Negative values: unset.
#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

}  // namespace engine
