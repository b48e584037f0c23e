#pragma once
// Lifts its object above its canvas: at its first step it gives the object a
// canvas of its own that overrides sorting, with sorting order 2.
#include "engine/core/Component.h"

namespace game {

class Test : public engine::Component {
public:
    static constexpr int kSortingOrder = 2;

protected:
    void Start() override;
};

}  // namespace game
