#pragma once
// An on/off widget: a click flips it and raises onValueChanged with the new
// value; the checkmark graphic is shown while it is on.
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    // Enabled while on, disabled while off.
    Ref<Graphic> graphic;

    ~Toggle() override;

    [[nodiscard]] bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    [[nodiscard]] ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnEnable() override;

private:
    void Set(bool value, bool notify);
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
