#pragma once
// Base of the widgets the player presses (buttons, toggles): interactable or
// not, and a tint on the target graphic that shows it (darker while pressed,
// faded while not interactable).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // The graphic to tint; the object's own graphic when left empty.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The tint of the button that the keyboard or a gamepad would press.
    Color highlightedColor{1.0f, 0.9f, 0.45f, 1.0f};

    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag, and no canvas group above switches interaction off.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool IsPressed() const { return pressed_; }
    // Focus from the keyboard or a gamepad, shown by its tint.
    void SetHighlighted(bool value);
    [[nodiscard]] bool IsHighlighted() const { return highlighted_; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

    // Puts the tint for the current state on the target graphic.
    void RefreshTint();

protected:
    void Awake() override;
    void OnDisable() override;
    // Keeps the tint in step with canvas groups that change above.
    void LateUpdate() override { RefreshTint(); }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool highlighted_ = false;
};

}  // namespace engine
