#pragma once
// A scroll view: dragging moves the content rect inside the viewport, on the
// axes allowed. After a drag the content glides on (inertia) and, when it
// has run past its edges, springs back (elastic) or never gets there
// (clamped). With snapping the content instead settles on the item nearest
// the viewport's centre (a child of the content), and onItemSelected reports
// the item whenever the selection changes. Runs on unscaled time, so it works
// while the game is paused.
#include "engine/core/Ref.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public IDragHandler, public IScrollHandler, public IPointerDownHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this object's rect
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    bool wheelScrolling = true;
    float scrollSensitivity = 20;  // canvas units per wheel step

    bool snapToItems = false;
    float snapDuration = 0.25f;

    UiEvent<Vec2> onValueChanged;   // the normalized position, when the content moved
    UiEvent<int> onItemSelected;    // the item the content settles on, when it changes

    // 0 to 1 on each axis: left to right, bottom to top of the scrollable range.
    [[nodiscard]] Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    [[nodiscard]] float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    [[nodiscard]] float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    // Moves so item `index` (a child of the content) sits at the viewport's
    // centre; glides there unless `immediate`. An index out of range is clamped.
    void SnapTo(int index, bool immediate = false);
    [[nodiscard]] int selectedIndex() const { return selected_; }
    [[nodiscard]] int ItemCount() const;
    // The item whose centre is nearest the viewport's centre now (-1: none).
    [[nodiscard]] int NearestItem() const;
    [[nodiscard]] bool IsDragging() const { return dragging_; }
    [[nodiscard]] bool IsSnapping() const { return snapping_; }
    [[nodiscard]] Vec2 velocity() const { return velocity_; }
    void StopMovement();

    void OnPointerDown(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    void OnScroll(Vec2 delta) override;

protected:
    void LateUpdate() override;

private:
    [[nodiscard]] RectTransform* View() const;
    [[nodiscard]] Rect ViewBounds() const;
    [[nodiscard]] Rect ContentBounds() const;  // in the viewport's space
    [[nodiscard]] Vec2 CalculateOffset(Vec2 delta) const;
    [[nodiscard]] Vec2 ViewToContentParent(Vec2 viewDelta) const;
    [[nodiscard]] Vec2 ItemCentre(int index) const;  // in the viewport's space
    void MoveContentBy(Vec2 viewDelta);
    void SetContentAnchored(Vec2 position);
    void Select(int index);
    void StartSnap(int index, bool immediate);

    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 velocity_{};
    Vec2 prevContent_{};
    bool snapping_ = false;
    float snapElapsed_ = 0;
    Vec2 snapFrom_{};
    Vec2 snapTarget_{};
    int selected_ = -1;
    Vec2 lastNormalized_{-1, -1};
};

}  // namespace engine
