/*
 * Keeps the list of toggles that exclude each other and switches them off through Toggle::SetIsOn,
 * so each one that changes raises its own event.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t == &toggle; }))
        toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Entries that have become empty are dropped on the way.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [&](const Ref<Toggle>& t) { return t && t.get() != &toggle && t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
    const bool old = allowSwitchOff;
    // Toggle::Set refuses to turn off the last toggle of a strict group, so the rule is lifted for
    // the loop.
    allowSwitchOff = true;
    auto copy = toggles_;
    for (auto& t : copy)
        if (t) t->SetIsOn(false);
    allowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // A copy, because listeners run by SetIsOn may change toggles_.
    auto copy = toggles_;
    for (auto& t : copy)
        if (t && t.get() != &toggle) t->SetIsOn(false);
}

}  // namespace engine
