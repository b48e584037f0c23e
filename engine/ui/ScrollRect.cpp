/*
 * Turns drags, wheel steps, snaps and direct calls into anchored positions of the content, and
 * carries on each frame the motion they leave behind. The input handlers move the content at once
 * and leave behind velocity_ or a running snap, which LateUpdate turns into a glide, a spring back
 * or an eased approach. Bounds and item centres are worked out in the view's space, and
 * ViewToContentParent converts a move into the units of the content's parent. LateUpdate also
 * samples the speed of a drag from prevContent_ and raises onValueChanged, so listeners hear of a
 * move there and not inside the call that made it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

// How far past an edge the content follows the finger: less and less the farther it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // For a view of 200 and an overshoot of 100 this is (1 - 1 / 1.275) * 200, about 43. The
    // result approaches viewSize as the overshoot grows, and keeps its sign.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

// Maps all four corners, since under rotation any of them can become an extreme, and returns the
// upright box around them.
Rect Bounds(const Affine2D& m, const Rect& r) {
    const Vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec2& c : corners) {
        const Vec3 p = m.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Item indices count only active children that have a RectTransform, so switching a child off
// shifts the index of those after it.
std::vector<RectTransform*> Items(const RectTransform& content) {
    std::vector<RectTransform*> out;
    for (GameObject* child : content.gameObject().children())
        if (child->activeSelf())
            if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* v = View();
    return v != nullptr ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* v = View();
    const RectTransform* c = content.get();
    if (v == nullptr || c == nullptr) return {};
    Rect b = Bounds(v->CanvasMatrix().Inverse().Then(c->CanvasMatrix()), c->rect());
    // Content smaller than the view scrolls as if it were the view's size, grown about its pivot.
    const Rect view = v->rect();
    // A width of 60 in a view of 100 with pivot.x 0.5 moves x left by 20 and widens to 100.
    // CalculateOffset tests one edge or the other, which works because a box this wide can't fall
    // short of both.
    if (b.width < view.width) {
        const float grow = view.width - b.width;
        b.x -= grow * c->pivot.x;
        b.width = view.width;
    }
    if (b.height < view.height) {
        const float grow = view.height - b.height;
        b.y -= grow * c->pivot.y;
        b.height = view.height;
    }
    return b;
}

// Gives the correction that closes the gap a move by delta would open at an edge. With the view at
// 0 to 100 and the content at -50 to 150, a delta of 70 puts the left edge at 20 and returns -20.
// An axis that doesn't scroll gets 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == ScrollMovement::Unrestricted || !content) return offset;
    const Rect c = ContentBounds(), v = ViewBounds();
    if (horizontal) {
        const float lo = c.xMin() + delta.x, hi = c.xMax() + delta.x;
        if (lo > v.xMin()) offset.x = v.xMin() - lo;
        else if (hi < v.xMax()) offset.x = v.xMax() - hi;
    }
    if (vertical) {
        const float lo = c.yMin() + delta.y, hi = c.yMax() + delta.y;
        if (lo > v.yMin()) offset.y = v.yMin() - lo;
        else if (hi < v.yMax()) offset.y = v.yMax() - hi;
    }
    return offset;
}

// Goes through canvas space because the two rects may differ in scale or rotation. The input is a
// difference, not a point, so it is mapped as a vector, without translation.
Vec2 ScrollRect::ViewToContentParent(Vec2 viewDelta) const {
    const RectTransform* v = View();
    const RectTransform* c = content.get();
    if (v == nullptr || c == nullptr) return viewDelta;
    const Vec2 canvasDelta = v->CanvasMatrix().ApplyVector(viewDelta);
    GameObject* parent = c->gameObject().parent();
    const RectTransform* prt = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    return prt != nullptr ? prt->CanvasMatrix().Inverse().ApplyVector(canvasDelta) : canvasDelta;
}

void ScrollRect::SetContentAnchored(Vec2 position) {
    if (RectTransform* c = content.get()) c->SetAnchoredPosition(position);
}

void ScrollRect::MoveContentBy(Vec2 viewDelta) {
    if (RectTransform* c = content.get()) SetContentAnchored(c->anchoredPosition() + ViewToContentParent(viewDelta));
}

Vec2 ScrollRect::normalizedPosition() const {
    const Rect c = ContentBounds(), v = ViewBounds();
    const float hiddenX = c.width - v.width, hiddenY = c.height - v.height;
    // With the view at 0 to 100 and the content at -50 to 150, 50 of the 100 hidden units lie to
    // the left, giving 0.5. An axis with nothing hidden reports 0 instead of dividing by zero;
    // content past its edge gives values outside 0 to 1.
    return {hiddenX > 0 ? (v.xMin() - c.xMin()) / hiddenX : 0.0f, hiddenY > 0 ? (v.yMin() - c.yMin()) / hiddenY : 0.0f};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    if (!content) return;
    StopMovement();
    const Rect c = ContentBounds(), v = ViewBounds();
    Vec2 delta{};
    // The inverse of normalizedPosition: in the same example 0.25 wants the left edge at -25, so
    // the content moves by 25. An axis with nothing hidden stays put.
    if (c.width > v.width) delta.x = (v.xMin() - position.x * (c.width - v.width)) - c.xMin();
    if (c.height > v.height) delta.y = (v.yMin() - position.y * (c.height - v.height)) - c.yMin();
    MoveContentBy(delta);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

void ScrollRect::StopMovement() {
    velocity_ = {};
    snapping_ = false;
}

int ScrollRect::ItemCount() const {
    const RectTransform* c = content.get();
    return c != nullptr ? static_cast<int>(Items(*c).size()) : 0;
}

Vec2 ScrollRect::ItemCentre(int index) const {
    const RectTransform* c = content.get();
    const RectTransform* v = View();
    if (c == nullptr || v == nullptr) return {};
    const auto items = Items(*c);
    if (index < 0 || index >= static_cast<int>(items.size())) return {};
    const RectTransform& item = *items[static_cast<std::size_t>(index)];
    return v->CanvasMatrix().Inverse().Then(item.CanvasMatrix()).Apply(item.rect().center());
}

int ScrollRect::NearestItem() const {
    const int n = ItemCount();
    const Vec2 centre = ViewBounds().center();
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) {
        const Vec2 d = ItemCentre(i) - centre;
        float distance;
        // With one scrolling axis, distance across it is ignored, because scrolling can't reduce
        // it. On a tie the earlier item wins.
        if (horizontal && !vertical) distance = std::fabs(d.x);
        else if (vertical && !horizontal) distance = std::fabs(d.y);
        else distance = d.Magnitude();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void ScrollRect::Select(int index) {
    if (index == selected_) return;
    // Stored before the event, so a handler reads the new index and a nested Select of the same
    // item stops at the test above.
    selected_ = index;
    onItemSelected.Invoke(index);
}

void ScrollRect::StartSnap(int index, bool immediate) {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    Vec2 delta = ViewBounds().center() - ItemCentre(index);
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    velocity_ = {};
    snapFrom_ = c->anchoredPosition();
    snapTarget_ = snapFrom_ + ViewToContentParent(delta);
    snapElapsed_ = 0;
    if (immediate || snapDuration <= 0) {
        snapping_ = false;
        SetContentAnchored(snapTarget_);
    } else {
        snapping_ = true;
    }
}

void ScrollRect::SnapTo(int index, bool immediate) {
    if (UiSystem* ui = world().FindService<UiSystem>()) ui->UpdateLayout();  // items placed this frame
    const int n = ItemCount();
    if (n == 0) {
        LogWarning("[ScrollRect] SnapTo(" + std::to_string(index) + ") on \"" + gameObject().Path() +
                   "\": the content has no items");
        return;
    }
    const int clamped = Mathf::Clamp(index, 0, n - 1);
    // The snap is set up before listeners run, so a handler that calls SnapTo itself has the last
    // word.
    StartSnap(clamped, immediate);
    Select(clamped);
}

void ScrollRect::OnPointerDown(const PointerEventData& /*event*/) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    RectTransform* v = View();
    if (!content || v == nullptr) return;
    dragging_ = true;
    snapping_ = false;
    velocity_ = {};
    // Measured from the press, so movement made before the drag was recognised counts too.
    pointerStart_ = v->ScreenToLocal(event.pressPosition);
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    RectTransform* v = View();
    RectTransform* c = content.get();
    if (!dragging_ || c == nullptr || v == nullptr) return;
    const Vec2 current = c->anchoredPosition();
    // Built from the drag's start instead of the last event, so the rubber band's shortening
    // doesn't accumulate.
    Vec2 want = contentStart_ + ViewToContentParent(v->ScreenToLocal(event.position) - pointerStart_);
    if (!horizontal) want.x = current.x;
    if (!vertical) want.y = current.y;
    const Vec2 offset = CalculateOffset(want - current);
    if (movementType == ScrollMovement::Clamped) {
        want += offset;
    } else if (movementType == ScrollMovement::Elastic) {
        const Rect view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            const float off = AxisOf(offset, axis);
            // Takes the overshoot away and puts the damped one back: 100 past the edge of a view
            // of 200 ends about 43 past it.
            if (off != 0) Axis(want, axis) += off - RubberDelta(off, axis == 0 ? view.width : view.height);
        }
    }
    SetContentAnchored(want);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*event*/) {
    if (!dragging_) return;
    dragging_ = false;
    if (snapToItems) {
        const int nearest = NearestItem();
        if (nearest >= 0) {
            StartSnap(nearest, false);
            Select(nearest);
        }
    }
}

void ScrollRect::OnScroll(Vec2 delta) {
    if (!wheelScrolling || !content) return;
    Vec2 d{delta.x, -delta.y};
    // Lets an ordinary vertical wheel drive a list that scrolls only sideways.
    if (horizontal && !vertical && std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    d *= scrollSensitivity;
    // Comes after the scaling, since the correction must fit the distance actually moved.
    if (movementType == ScrollMovement::Clamped) d += CalculateOffset(d);
    StopMovement();
    MoveContentBy(d);
    if (snapToItems) {
        const int nearest = NearestItem();
        if (nearest >= 0) {
            StartSnap(nearest, false);
            Select(nearest);
        }
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    const float dt = world().unscaledDeltaTime();
    // Also protects the division by dt below.
    if (dt <= 0) return;
    const Vec2 pos = c->anchoredPosition();
    if (snapping_) {
        snapElapsed_ += dt;
        const float t = snapDuration > 0 ? std::min(1.0f, snapElapsed_ / snapDuration) : 1.0f;
        // Fast at first, then slowing: halfway through the time, 1 - 0.125 = 0.875 of the way is
        // done.
        const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
        SetContentAnchored(snapFrom_ + (snapTarget_ - snapFrom_) * eased);
        if (t >= 1) snapping_ = false;
    } else if (!dragging_) {
        // No edge correction while snapping to items: centring the first or last one may need the
        // content past its edge, and the spring would pull it back.
        const Vec2 offset = snapToItems ? Vec2{} : CalculateOffset({});
        Vec2 p = pos;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Axis(velocity_, axis);
            const float off = AxisOf(offset, axis);
            if (movementType == ScrollMovement::Elastic && off != 0) {
                const float target = AxisOf(p, axis) + off;
                // Reads and updates v, so a glide that crosses the edge carries its speed into the
                // spring.
                Axis(p, axis) = Mathf::SmoothDamp(AxisOf(p, axis), target, v, elasticity, dt);
                if (std::fabs(target - AxisOf(p, axis)) < 0.01f) {
                    Axis(p, axis) = target;
                    v = 0;
                }
            } else if (inertia) {
                // The power of dt makes the decay independent of frame rate: at 0.135, a speed of
                // 1000 is 135 after one second.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                Axis(p, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == ScrollMovement::Clamped && !snapToItems) {
            // The content still sits at pos here, so the step is checked before it is applied.
            // Speed is dropped on a corrected axis, or the content would keep pushing at the edge.
            const Vec2 back = CalculateOffset(p - pos);
            p += back;
            if (back.x != 0) velocity_.x = 0;
            if (back.y != 0) velocity_.y = 0;
        }
        if (p != pos) SetContentAnchored(p);
    }
    if (dragging_ && inertia) {
        const Vec2 now = (pos - prevContent_) / dt;
        // Blends the speed over several frames to even out jitter: a frame of 0.02 s takes 20% of
        // the new value, one of 0.1 s or more takes it whole. A finger held still lets the speed
        // fade before release.
        velocity_ = velocity_ + (now - velocity_) * std::min(1.0f, dt * 10);
    }
    prevContent_ = c->anchoredPosition();
    const Vec2 n = normalizedPosition();
    if (n != lastNormalized_) {
        // Stored before the event, so a handler that moves the content causes another event on a
        // later frame, not a loop here.
        lastNormalized_ = n;
        onValueChanged.Invoke(n);
    }
}

}  // namespace engine
