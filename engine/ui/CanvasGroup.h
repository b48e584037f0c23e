#pragma once
// Fades and gates a whole subtree: alpha multiplies down the tree, and either
// flag switched off below a group applies to everything under it (unless a
// group below ignores its parent groups).
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    // Off: buttons and toggles below do nothing (their graphics still block the pointer).
    bool interactable = true;
    // Off: graphics below are not raycast targets, so the pointer reaches what lies beneath.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
