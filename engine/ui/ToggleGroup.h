#pragma once
// Makes its toggles exclusive: turning one on turns the others off. Without
// allowSwitchOff, clicking the toggle that is on leaves it on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    [[nodiscard]] bool AnyTogglesOn() const;
    // The first toggle of the group that is on, or null.
    [[nodiscard]] Toggle* ActiveToggle() const;
    void SetAllTogglesOff();
    // Some toggle of the group other than this one is on.
    [[nodiscard]] bool AnyOtherOn(const Toggle& toggle) const;

    // Called by Toggle when it joins or leaves, and when it turns on.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
