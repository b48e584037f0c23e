#pragma once
// Marks an object that survives scene loads and keeps one such object per
// name: a newcomer replaces the older object of its name, except for the
// object carrying the UI input event system, where the older one stays.
#include "engine/core/Component.h"

namespace game {

class GlobalData : public engine::Component {
public:
    static constexpr const char* kEventSystemName = "!EventSystem";

protected:
    void Awake() override;
};

}  // namespace game
