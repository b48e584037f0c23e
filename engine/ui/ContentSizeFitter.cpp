/*
 * Asks the layout group on the same object for its preferred size and writes it to the rect on
 * each axis set to PreferredSize. Without a group or a rect nothing changes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit() {
    auto* group = gameObject().GetComponent<LayoutGroup>();
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (group == nullptr || rt == nullptr) return;
    const Vec2 size = group->PreferredSize();
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
}

}  // namespace engine
