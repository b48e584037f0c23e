/*
 * Gives the layout groups their shared steps: choosing which children take part, turning an
 * alignment into fractions, and placing a child by its top-left corner.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    const auto* own = gameObject().GetComponent<RectTransform>();
    if (own == nullptr) return out;
    for (RectTransform* rt : own->childRects()) {
        // childRects keeps a null entry for a child without a rect. Only the child's own active
        // flag is tested, not its parents'.
        if (rt == nullptr || !rt->gameObject().activeSelf()) continue;
        const LayoutElement* le = rt->parts().element;
        if (le != nullptr && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

Vec2 LayoutGroup::AlignmentFraction(TextAlign align) {
    switch (align) {
        case TextAlign::UpperLeft: return {0, 0};
        case TextAlign::UpperCenter: return {0.5f, 0};
        case TextAlign::UpperRight: return {1, 0};
        case TextAlign::MiddleLeft: return {0, 0.5f};
        case TextAlign::MiddleCenter: return {0.5f, 0.5f};
        case TextAlign::MiddleRight: return {1, 0.5f};
        case TextAlign::LowerLeft: return {0, 1};
        case TextAlign::LowerCenter: return {0.5f, 1};
        case TextAlign::LowerRight: return {1, 1};
    }
    return {0, 0};
}

// An object without a RectTransform gives an empty rect.
Rect LayoutGroup::OwnRect() const {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) return rt->rect();
    return {};
}

// Converts from y down to the rect's y up, and from corner to pivot. A 100 by 40 child with a
// centred pivot at (10, 20) gets the anchored position (60, -40).
void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, float width, float height) const {
    // Anchored at this rect's top-left corner, so the offsets read as laid out.
    child.SetLayout({0, 1}, {0, 1}, {width, height}, {x + child.pivot.x * width, -(y + (1 - child.pivot.y) * height)});
}

}  // namespace engine
