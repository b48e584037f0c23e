/*
 * Keeps the target graphic's tint in step with the interactable, pressed and highlighted states.
 * The setters and pointer handlers change their flag first and then call RefreshTint, which picks
 * the colour afresh from the current state.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    RefreshTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    RefreshTint();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    if (!value) pressed_ = false;
    RefreshTint();
}

void Selectable::SetHighlighted(bool value) {
    highlighted_ = value;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // Walks upwards, so nearer groups decide first: one that isn't interactable ends the search
    // with false, and one that ignores its parents ends it with true before higher groups are
    // asked.
    for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

void Selectable::OnPointerDown(const PointerEventData& /*event*/) {
    if (!IsInteractable()) return;
    pressed_ = true;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData& /*event*/) {
    pressed_ = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    if (!targetGraphic && !IsDestroyed()) targetGraphic = gameObject().GetComponent<Graphic>();
    Graphic* g = targetGraphic.get();
    if (g == nullptr) return;
    // The first match wins, so a widget both pressed and highlighted shows pressedColor.
    if (!IsInteractable()) {
        g->stateTint = disabledColor;
    } else if (pressed_) {
        g->stateTint = pressedColor;
    } else if (highlighted_) {
        g->stateTint = highlightedColor;
    } else {
        g->stateTint = normalColor;
    }
}

}  // namespace engine
