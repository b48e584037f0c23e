/*
 * Keeps a toggle's state, its graphic and its group in step; clicks and both setters end in Set,
 * where a strict group can refuse the change.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

void Toggle::OnEnable() {
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = group;
    if (group != nullptr) {
        group->Register(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    // Stops the group's SetIsOn(false) from raising events on toggles already off.
    if (isOn_ == value) return;
    ToggleGroup* g = group_.get();
    // The last toggle on in a strict group stays on.
    if (!value && g != nullptr && !g->allowSwitchOff && !g->AnyOtherOn(*this)) return;
    // Stored before the group is told: in a strict group the others may go off because this one
    // already counts as on.
    isOn_ = value;
    if (graphic) graphic->SetEnabled(value);
    if (value && g != nullptr) g->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(const PointerEventData& /*event*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
