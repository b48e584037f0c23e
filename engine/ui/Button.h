#pragma once
// A pressable widget: a click (press and release over the button, no drag in
// between) runs onClick's listeners, unless the button is not interactable.
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // A press from the keyboard or a gamepad (the focused button): the same
    // as a click; false, doing nothing, when inactive or not interactable.
    bool Press();

    void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace engine
