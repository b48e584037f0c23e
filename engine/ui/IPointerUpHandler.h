#pragma once
// Implemented by a component that wants to know when a press it took ends: the
// release goes to the object that took the press, wherever the pointer is then.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    // Called in the input phase by the UI event system.
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

}  // namespace engine
