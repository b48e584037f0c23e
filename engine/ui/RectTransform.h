#pragma once
// The rectangle of an interface object, computed from its parent's rectangle.
//
// Canvas space has y pointing up, in canvas units (reference pixels scaled by
// the canvas scaler), with the origin at the root canvas's pivot (its centre by
// default). The object's ordinary Transform keeps holding its position, scale
// and rotation: the local position is the pivot's place relative to the
// parent's pivot, and it follows the anchors when the parent's rect changes.
// Code that moves the Transform directly (a tween, SetPosition) is picked up
// at the next read, as a new anchored position.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Mask;
class RectMask2D;

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
public:
    // Fractions of the parent's rect; equal min and max pin a point, different ones stretch.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // The fraction of this rect that the position, rotation and scale pivot about.
    Vec2 pivot{0.5f, 0.5f};
    // The size beyond what the anchors span (the whole size for point anchors).
    Vec2 sizeDelta{100, 100};

    // The pivot's offset from the anchor reference point (the anchors' point
    // interpolated by the pivot), in the parent's units.
    [[nodiscard]] Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // The lower-left and upper-right corners relative to the anchors.
    [[nodiscard]] Vec2 offsetMin() const;
    [[nodiscard]] Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors to the parent's corners with zero offsets: fills the parent.
    void Stretch();
    // Point anchors and pivot at `anchor`, then places and sizes the rect.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);

    // This rect in its own units, relative to the pivot.
    [[nodiscard]] Rect rect() const;
    // The bounding box of this rect in root canvas space (y up, the space of
    // Transform::position while the root canvas sits at the origin).
    [[nodiscard]] Rect WorldRect() const;
    // The bounding box in screen pixels (y down).
    [[nodiscard]] Rect ScreenRect() const;
    // Maps this rect's local points to root canvas space and to the screen.
    [[nodiscard]] Affine2D CanvasMatrix() const;
    [[nodiscard]] Affine2D ScreenMatrix() const;
    [[nodiscard]] Vec2 ScreenToLocal(Vec2 screen) const;
    [[nodiscard]] Vec2 LocalToScreen(Vec2 local) const;
    [[nodiscard]] bool ContainsScreenPoint(Vec2 screen) const;

    // The top-most canvas above (or on) this object; null outside any canvas.
    [[nodiscard]] Canvas* rootCanvas() const;
    // Brings the Transform's local position in line with the anchored position.
    void Sync() const;
    // Sets everything a layout group decides at once (the position wins over
    // any move made through the Transform).
    void SetLayout(Vec2 newAnchorMin, Vec2 newAnchorMax, Vec2 newSizeDelta, Vec2 newAnchoredPosition);

    // The interface components on this object, for the UI system's frame
    // walk (whether each is enabled is for the reader to check).
    struct Parts {
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        Mask* mask = nullptr;
        RectMask2D* rectMask = nullptr;
        ContentSizeFitter* fitter = nullptr;
        LayoutGroup* layout = nullptr;
        LayoutElement* element = nullptr;
        std::vector<Graphic*> graphics;
    };
    // Found once and again only when the object's components change.
    [[nodiscard]] const Parts& parts() const;
    // The RectTransform of each child, in sibling order (null for a child without one).
    [[nodiscard]] const std::vector<RectTransform*>& childRects() const;

private:
    friend class Canvas;
    [[nodiscard]] const RectTransform* ParentRectTransform() const;
    [[nodiscard]] const Canvas* OwnRootCanvas() const;
    [[nodiscard]] Rect ParentRect() const;
    [[nodiscard]] Vec2 AnchorReference(const Rect& parent) const;

    mutable std::optional<Vec2> anchored_;
    // Looked up once: a rect is read many times a frame, its parent rarely changes.
    mutable const GameObject* parentSeen_ = nullptr;
    mutable Ref<RectTransform> parentRect_;
    Ref<Canvas> ownCanvas_;  // set by a Canvas on this object
    // What parts_ and childRects_ were found from: (address, creation index) pairs.
    mutable std::vector<std::pair<const void*, std::uint64_t>> partsSeen_;
    mutable Parts parts_;
    mutable std::vector<std::pair<const void*, std::uint64_t>> childrenSeen_;
    mutable std::vector<RectTransform*> childRects_;
    mutable std::vector<Ref<RectTransform>> childRectRefs_;
    mutable Vec2 lastLocal_{};
    mutable Vec2 lastReference_{};
};

// The local matrix of a transform (position, z rotation, scale), as the Transform composes it.
[[nodiscard]] Affine2D LocalMatrixOf(const Transform& t);

}  // namespace engine
