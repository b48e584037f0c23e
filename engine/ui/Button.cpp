#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
