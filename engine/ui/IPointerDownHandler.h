#pragma once
// Implemented by a component that wants to know when the pointer goes down over
// its object (or over a child raycast target that has no down handler of its own).
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    // Called in the input phase by the UI event system.
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

}  // namespace engine
