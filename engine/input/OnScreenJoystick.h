#pragma once
// The on-screen direction control of the touch-controls kit: a base with a
// knob (the child "Knob"). Pressing and dragging inside the base moves the
// knob up to the base's radius and sets the kit's "Horizontal" and
// "Vertical" axes (as the on-screen source) by the knob's offset; letting go
// centres both.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

class RectTransform;

class OnScreenJoystick : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    // Offsets shorter than this share of the radius read as centred.
    static constexpr float kDeadZone = 0.15f;

    RectTransform* knob = nullptr;  // the child "Knob", found when it wakes

    [[nodiscard]] Vec2 value() const { return value_; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Follow(Vec2 screen);
    void Set(Vec2 value, Vec2 knobOffset);
    Vec2 value_{};
};

}  // namespace engine
