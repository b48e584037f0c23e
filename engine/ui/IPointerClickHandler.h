#pragma once
// Implemented by a component that wants clicks: a press and a release over the
// same handler, without a drag in between.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    // Called in the input phase by the UI event system.
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace engine
