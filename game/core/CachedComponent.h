#pragma once
// A component that looks its transform up once, on first use, and keeps it
// (the base of the dialogs and of the view container).
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class CachedComponent : public engine::Component {
public:
    [[nodiscard]] engine::Transform& transform_();

private:
    engine::Transform* cachedTransform = nullptr;
};

}  // namespace game
