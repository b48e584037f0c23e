/*
 * Passes pointer presses on to TouchControls, with held_ pairing each press with one release.
 * Letting go and being disabled end a hold by the same path, and Show refreshes the look after
 * each change.
 */
#include "engine/input/OnScreenButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

void OnScreenButton::Awake() {
    if (image == nullptr) image = GetComponent<Image>();
}

// Its first frame: the fields a layout or a caller set are in place.
void OnScreenButton::Start() { Show(); }

void OnScreenButton::OnPointerDown(const PointerEventData& event) {
    (void)event;
    // A second press while held is ignored, so a single release is enough.
    if (held_ || button.empty()) return;
    held_ = true;
    world().Service<TouchControls>().PressButton(button, InputSource::OnScreen);
    Show();
}

void OnScreenButton::OnPointerUp(const PointerEventData& event) {
    (void)event;
    if (!held_) return;
    held_ = false;
    world().Service<TouchControls>().ReleaseButton(button, InputSource::OnScreen);
    Show();
}

void OnScreenButton::OnDisable() {
    // A hidden button must not stay held.
    if (held_) OnPointerUp({});
}

void OnScreenButton::Show() {
    const bool pressedLook = held_ && pressedEnabled;
    transform().localScale = pressedLook ? Vec3{kPressedScale, kPressedScale, 1} : Vec3{1, 1, 1};
    // Alpha follows held_ and not pressedLook, so a button with its pressed look switched off
    // still turns opaque.
    if (auto* group = GetComponent<CanvasGroup>()) group->alpha = held_ ? 1.0f : restAlpha;
}

}  // namespace engine
