#pragma once
// Implemented by a component that follows a drag that began over its object
// (or over a child raycast target without a drag handler of its own). A drag
// begins once a press has moved farther than the event system's threshold;
// from then on the press gives no click.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // Once, when the pointer has moved past the threshold while held.
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    // Every frame the held pointer moves during the drag (event.delta is the move).
    virtual void OnDrag(const PointerEventData& event) = 0;
    // Once, when the pointer is released (or the press is abandoned).
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

}  // namespace engine
