/*
 * Lines children up along a main axis, which is y when vertical_ is set and x otherwise; the other
 * axis is the cross axis. Arrange first measures each child into an Item and adds up sizes and
 * flexible weights, then walks the items, shares out spare room and places them. PreferredSize
 * measures through the same Preferred helper, so a fitter and the arrangement agree on controlled
 * sizes.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Item {
    RectTransform* rt;
    float main, cross;          // sizes used
    float prefMain, prefCross;  // preferred sizes
    float flexible;
};

// A size the group controls comes from the layout element alone (none: 0), so
// laying out twice gives the same result; a size it leaves alone is the current one.
float Preferred(const RectTransform& rt, bool vertical, const LayoutElement* le, bool controlled) {
    // A disabled layout element counts as none. Zero is a real size here; only a negative value
    // means unset.
    const float set = (le == nullptr || !le->enabled()) ? -1 : (vertical ? le->preferredHeight : le->preferredWidth);
    if (set >= 0) return set;
    if (controlled) return 0;
    const Rect r = rt.rect();
    return vertical ? r.height : r.width;
}

}  // namespace

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const auto children = LayoutChildren();
    float main = 0, cross = 0;
    for (RectTransform* rt : children) {
        const auto* le = rt->gameObject().GetComponent<LayoutElement>();
        main += Preferred(*rt, vertical_, le, vertical_ ? childControlHeight : childControlWidth);
        // The cross size is that of the largest child, while main sizes add up. Passing !vertical_
        // makes the helper read the other axis.
        cross = std::max(cross, Preferred(*rt, !vertical_, le, vertical_ ? childControlWidth : childControlHeight));
    }
    // Gaps lie between children only; the check also keeps size() - 1 from wrapping round when
    // there are none.
    if (!children.empty()) main += spacing * static_cast<float>(children.size() - 1);
    if (vertical_) return {cross + padding.left + padding.right, main + padding.top + padding.bottom};
    return {main + padding.left + padding.right, cross + padding.top + padding.bottom};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    const auto children = LayoutChildren();
    if (children.empty()) return;
    const Rect own = OwnRect();
    const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    const float innerMain = vertical_ ? own.height - padding.top - padding.bottom : own.width - padding.left - padding.right;
    const float innerCross = vertical_ ? own.width - padding.left - padding.right : own.height - padding.top - padding.bottom;
    const Vec2 align = AlignmentFraction(childAlignment);
    const float alignMain = vertical_ ? align.y : align.x;
    const float alignCross = vertical_ ? align.x : align.y;

    std::vector<Item> items;
    items.reserve(children.size());
    float total = spacing * static_cast<float>(children.size() - 1);
    float flexSum = 0;
    for (RectTransform* rt : children) {
        const auto* le = rt->gameObject().GetComponent<LayoutElement>();
        const Rect r = rt->rect();
        Item it{rt, vertical_ ? r.height : r.width, vertical_ ? r.width : r.height, Preferred(*rt, vertical_, le, controlMain),
                Preferred(*rt, !vertical_, le, controlCross), 0};
        if (controlMain) it.main = it.prefMain;
        if (controlCross) it.cross = (expandCross ? innerCross : it.prefCross);
        const float flexSet = le == nullptr ? -1 : (vertical_ ? le->flexibleHeight : le->flexibleWidth);
        // A weight of zero or less falls back to 1 with force-expand and to 0 without it.
        it.flexible = flexSet > 0 ? flexSet : (expandMain ? 1.0f : 0.0f);
        flexSum += it.flexible;
        total += it.main;
        items.push_back(it);
    }
    const float spare = innerMain - total;
    float pos = vertical_ ? padding.top : padding.left;
    if (!(spare > 0 && flexSum > 0)) pos += spare * alignMain;
    for (Item& it : items) {
        float slot = it.main;
        // Inner size 300, children of 100 and 50 and spacing 10 leave 140 spare. Weights 1 and 3
        // give slots of 135 and 155, which with the gap fill the 300.
        if (spare > 0 && flexSum > 0) slot += spare * it.flexible / flexSum;
        // A controlled child grows to its slot; any other keeps its size and is aligned inside the
        // slot by the next line.
        if (controlMain) it.main = slot;
        const float along = pos + (slot - it.main) * alignMain;
        const float across = (vertical_ ? padding.left : padding.top) + (innerCross - it.cross) * alignCross;
        if (vertical_) {
            PlaceChild(*it.rt, across, along, it.cross, it.main);
        } else {
            PlaceChild(*it.rt, along, across, it.main, it.cross);
        }
        pos += slot + spacing;
    }
}

}  // namespace engine
