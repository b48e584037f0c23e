#pragma once
// Base of everything the interface draws (images, labels, skeleton figures in
// a canvas). A graphic is also what the pointer hits: a raycast target.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Renderer;
class RectTransform;

class Graphic : public Component {
public:
    // What the UI system knows when it draws a graphic.
    struct DrawState {
        Affine2D toScreen;  // the rect's local space to screen pixels
        float alpha = 1;    // the product of the canvas groups above
    };
    // A rect mapped to the screen as a drawable box: centre, size, turn and mirror.
    struct ScreenQuad {
        Rect rect;
        float rotationDegrees = 0;
        bool flipX = false;
    };

    Color color = Color::White();
    bool raycastTarget = true;
    // Set by the widget that owns this graphic (pressed, disabled); multiplies `color`.
    Color stateTint = Color::White();

    [[nodiscard]] RectTransform& rectTransform() const;
    // The colour to draw with: colour, state tint and the group alpha.
    [[nodiscard]] Color DrawColor(float groupAlpha) const;

    // Called by the UI system in the render phase, in hierarchy order, for
    // every enabled graphic of an active object. Draw through the renderer only.
    virtual void DrawUi(Renderer& renderer, const DrawState& state) = 0;
    // Whether a point of the rect's local space hits this graphic (default: inside the rect).
    [[nodiscard]] virtual bool HitTest(Vec2 localPoint) const;

    [[nodiscard]] static ScreenQuad ToScreenQuad(const Affine2D& toScreen, const Rect& local);

protected:
    // Adds the RectTransform when the object has none.
    void Awake() override;

private:
    mutable Ref<RectTransform> rect_;
};

}  // namespace engine
