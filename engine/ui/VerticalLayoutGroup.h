#pragma once
// Stacks the children top to bottom (see HorizontalOrVerticalLayoutGroup).
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
