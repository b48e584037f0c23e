/*
 * Turns a pointer position into a direction of length 0 to 1 and moves the knob to match. Presses
 * and drags go through Follow, while release and disabling call Set with zeros.
 */
#include "engine/input/OnScreenJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void OnScreenJoystick::Awake() {
    if (knob == nullptr) {
        if (GameObject* child = gameObject().Find("Knob")) knob = child->GetComponent<RectTransform>();
    }
}

void OnScreenJoystick::OnPointerDown(const PointerEventData& event) { Follow(event.position); }

void OnScreenJoystick::OnDrag(const PointerEventData& event) { Follow(event.position); }

void OnScreenJoystick::OnPointerUp(const PointerEventData& event) {
    (void)event;
    Set({}, {});
}

void OnScreenJoystick::OnDisable() { Set({}, {}); }

void OnScreenJoystick::Follow(Vec2 screen) {
    auto* base = GetComponent<RectTransform>();
    if (base == nullptr) return;
    const Rect r = base->rect();
    // The shorter side sets the radius; the floor of 1 prevents a division by zero on an empty
    // rect.
    const float radius = std::max(1.0f, std::min(r.width, r.height) / 2);
    Vec2 offset = base->ScreenToLocal(screen) - r.center();
    const float length = offset.Magnitude();
    // With radius 50, an offset of (60, 80) has length 100 and shrinks to (30, 40), giving the
    // value (0.6, 0.8).
    if (length > radius) offset = offset * (radius / length);
    Vec2 value = offset / radius;
    // Only the value is zeroed; the knob still follows the pointer.
    if (value.Magnitude() < kDeadZone) value = {};
    Set(value, offset);
}

void OnScreenJoystick::Set(Vec2 value, Vec2 knobOffset) {
    value_ = value;
    if (knob != nullptr) knob->SetAnchoredPosition(knobOffset);
    if (World* w = World::CurrentOrNull()) {
        auto& controls = w->Service<TouchControls>();
        controls.SetAxis(TouchControls::kHorizontal, value.x, InputSource::OnScreen);
        controls.SetAxis(TouchControls::kVertical, value.y, InputSource::OnScreen);
    }
}

}  // namespace engine
