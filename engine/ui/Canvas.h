#pragma once
// The root of a tree of interface objects, drawn as an overlay over the whole
// screen after the cameras. Both render modes draw the same way here: the
// camera mode exists so templates can say which one they were made for.
//
// The canvas scaler is built in: with ScaleWithScreenSize a canvas unit is
// scaled so the reference resolution fits the screen, matching the width
// (match 0), the height (match 1) or a blend in between on the log scale.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    // Canvases draw in ascending order (ties: the one created first draws first).
    int sortingOrder = 0;
    // A canvas inside another draws with its parent unless it overrides the
    // sorting; then it is a layer of its own at its sorting order.
    bool overrideSorting = false;

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1.0f;  // for ConstantPixelSize

    // Screen pixels per canvas unit, for the current screen size.
    [[nodiscard]] float ScaleFactor() const;
    // The screen the canvas covers, in pixels (the UI system's screen size).
    [[nodiscard]] Vec2 ScreenSize() const;
    // The canvas's own size in canvas units.
    [[nodiscard]] Vec2 CanvasSize() const;
    // No canvas above this one.
    [[nodiscard]] bool IsRootCanvas() const;
    // Root canvas space (the root's local space) to screen pixels.
    [[nodiscard]] Affine2D CanvasToScreen() const;
    // Draws as a layer of its own: a root canvas, or a nested one overriding the sorting.
    [[nodiscard]] bool IsLayer() const { return IsRootCanvas() || overrideSorting; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    [[nodiscard]] float ComputeScale(Vec2 screen) const;
    Vec2 screen_{-1, -1};  // the UI system's screen, pushed to its canvases
    // The last scale worked out, and what it was worked out for.
    struct ScaleCache {
        Vec2 screen{-1, -1};
        Vec2 reference{};
        float match = 0;
        float scale = 1;
    };
    mutable ScaleCache scaledFor_;
};

}  // namespace engine
