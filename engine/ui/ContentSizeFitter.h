#pragma once
// Sizes its object to what the layout group on the same object needs (a
// scroll view's content growing with its items).
#include "engine/core/Component.h"

namespace engine {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Called by the UI system before the object's layout group arranges it.
    void Fit();
};

}  // namespace engine
