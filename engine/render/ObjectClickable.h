#pragma once
// Makes a scene object clickable: a press on it (not over the UI) through the
// main camera calls onClick. Its area is the bounds provider's answer when
// one is set (for example from physics colliders), else its sprite's bounds.
#include <functional>

#include "engine/core/Component.h"

namespace engine {

class ObjectClickable : public Component {
public:
    ObjectClickable() = default;
    explicit ObjectClickable(std::function<void()> handler) : onClick(std::move(handler)) {}
    std::function<void()> onClick;

protected:
    void Awake() override;
};

}  // namespace engine
