#pragma once
// Base of the layout groups: they place (and may size) the active children of
// their object, every time the UI system lays the canvases out (before hit
// testing and before drawing, or on UiSystem::UpdateLayout). Placed children
// get top-left point anchors.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class RectTransform;

struct RectPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    RectPadding padding;
    TextAlign childAlignment = TextAlign::UpperLeft;

    // Places the children; called by the UI system.
    virtual void Arrange() = 0;
    // The size the children need with padding and spacing (for a content size fitter).
    [[nodiscard]] virtual Vec2 PreferredSize() const = 0;

protected:
    // Active children with a RectTransform, not marked to be left out, in sibling order.
    [[nodiscard]] std::vector<RectTransform*> LayoutChildren() const;
    // The alignment as fractions of the free room: x from the left, y from the top.
    [[nodiscard]] static Vec2 AlignmentFraction(TextAlign align);
    // Puts a child's rect at (x, y) from this rect's top-left corner (y down) with the size given.
    void PlaceChild(RectTransform& child, float x, float y, float width, float height) const;
    [[nodiscard]] Rect OwnRect() const;
};

}  // namespace engine
