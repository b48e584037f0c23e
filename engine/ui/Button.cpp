/*
 * Routes pointer clicks through Press, so one check of state covers both.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*event*/) { (void)Press(); }

bool Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
