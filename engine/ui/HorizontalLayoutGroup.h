#pragma once
// Lines the children up left to right (see HorizontalOrVerticalLayoutGroup).
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace engine
