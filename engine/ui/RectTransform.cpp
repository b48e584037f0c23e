/*
 * Works out where a rect lies from its anchors, pivot, size delta and parent rect, recursing
 * upwards until a root canvas supplies its own size. Sync keeps the anchored position and the
 * Transform's localPosition in step, whichever was changed. CanvasMatrix syncs and multiplies the
 * chain of objects up to the root canvas, and ScreenMatrix adds the canvas's own mapping; the rect
 * and point conversions build on these two. Lookups of parent, components and children are cached
 * and checked again on each call.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

// The upright box around the four mapped corners. All four are needed, since a turn or a mirror
// can make any of them the extreme one.
Rect BoundsOf(const Affine2D& m, const Rect& r) {
    const Vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = m.Apply(corners[i]);
        if (i == 0) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
        } else {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Scales first, then turns, then moves. With scale (2, 1) and a turn of 90 degrees, local (1, 0)
// goes to (0, 2) before the move.
Affine2D LocalMatrixOf(const Transform& t) {
    const float rad = t.localRotationZ * kDeg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    Affine2D m;
    m.a = cs * t.localScale.x;
    m.b = sn * t.localScale.x;
    m.c = -sn * t.localScale.y;
    m.d = cs * t.localScale.y;
    m.tx = t.localPosition.x;
    m.ty = t.localPosition.y;
    m.tz = t.localPosition.z;
    return m;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // Walks all the way up and keeps the last canvas found, so the outermost wins over nested
    // ones.
    for (GameObject* o = &gameObject(); o != nullptr; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

const RectTransform* RectTransform::ParentRectTransform() const {
    const GameObject* parent = gameObject().parent();
    if (parent == nullptr) return nullptr;
    // Looked up again when the parent changes or its rect is gone. A parent without a rect is
    // asked every time, so one added later is noticed.
    if (parent != parentSeen_ || !parentRect_) {
        parentSeen_ = parent;
        parentRect_ = parent->GetComponent<RectTransform>();
    }
    return parentRect_.get();
}

const Canvas* RectTransform::OwnRootCanvas() const {
    const Canvas* c = ownCanvas_.get();
    // A nested or disabled canvas gives null, so its rect is laid out like any other.
    return (c != nullptr && c->enabled() && c->IsRootCanvas()) ? c : nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* prt = ParentRectTransform();
    // With an empty parent rect the anchors add nothing, and the size is sizeDelta alone.
    return prt != nullptr ? prt->rect() : Rect{};
}

// The point in the parent's space where the pivot sits when the anchored position is zero. For a
// parent from x -100 to 100, anchors 0.25 to 0.75 and pivot 0 it is x = -50.
Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    return {parent.x + Mathf::LerpUnclamped(anchorMin.x, anchorMax.x, pivot.x) * parent.width,
            parent.y + Mathf::LerpUnclamped(anchorMin.y, anchorMax.y, pivot.y) * parent.height};
}

Rect RectTransform::rect() const {
    Vec2 size;
    if (const Canvas* canvas = OwnRootCanvas()) {
        size = canvas->CanvasSize();
    } else {
        const Rect parent = ParentRect();
        // The anchors' share of the parent plus sizeDelta: a parent 200 wide, anchors 0.25 to 0.75
        // and sizeDelta 20 give 120. With pivot 0.5 the rect then runs from -60 to 60, as the
        // pivot is the local origin.
        size = {(anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x,
                (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y};
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::Sync() const {
    if (OwnRootCanvas() != nullptr) return;  // the screen places a root canvas
    const Vec2 reference = AnchorReference(ParentRect());
    Vec3& local = gameObject().transform().localPosition;
    const Vec2 current{local.x, local.y};
    if (!anchored_) {
        // A fresh rect sits on its anchors, unless something placed it already.
        anchored_ = current == Vec2{} ? Vec2{} : current - reference;
    } else if (current != lastLocal_) {
        anchored_ = current - reference;  // moved through the Transform since the last sync
    }
    // When the parent's size moves the reference from 100 to 150, an anchored x of 10 stays and
    // local x goes from 110 to 160.
    local.x = reference.x + anchored_->x;
    local.y = reference.y + anchored_->y;
    // Remembers what was written here; otherwise the next Sync would take it for a move through
    // the Transform.
    lastLocal_ = {local.x, local.y};
    lastReference_ = reference;
}

void RectTransform::SetLayout(Vec2 newAnchorMin, Vec2 newAnchorMax, Vec2 newSizeDelta, Vec2 newAnchoredPosition) {
    anchorMin = newAnchorMin;
    anchorMax = newAnchorMax;
    sizeDelta = newSizeDelta;
    anchored_ = newAnchoredPosition;
    const Vec3& local = gameObject().transform().localPosition;
    // Marks the current position as seen, so Sync does not replace the new anchored position with
    // one derived from the Transform.
    lastLocal_ = {local.x, local.y};
    Sync();
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    // Under a root canvas Sync returns early and may leave the value unset; that reads as zero.
    return anchored_.value_or(Vec2{});
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // Takes in any pending Transform move first. Without this the second Sync would see that move
    // and overwrite the position just set.
    Sync();
    anchored_ = position;
    Sync();
}

// The lower-left corner measured from the lower-left anchor; offsetMax does the same for the upper
// right. Anchored x 10, sizeDelta 100 and pivot 0.5 give -40 and 60.
Vec2 RectTransform::offsetMin() const {
    const Vec2 p = anchoredPosition();
    return {p.x - sizeDelta.x * pivot.x, p.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    const Vec2 p = anchoredPosition();
    return {p.x + sizeDelta.x * (1 - pivot.x), p.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    const Vec2 change = offset - offsetMin();
    sizeDelta -= change;
    // The position shifts so the opposite corner stays put: raising the minimum from -40 to -20 in
    // that example makes the size 80 and the position 20, and the maximum is still 60.
    SetAnchoredPosition(anchoredPosition() + Vec2{change.x * (1 - pivot.x), change.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    const Vec2 change = offset - offsetMax();
    sizeDelta += change;
    SetAnchoredPosition(anchoredPosition() + Vec2{change.x * pivot.x, change.y * pivot.y});
}

// Solves the size formula of rect() for sizeDelta. The anchored position is kept, so the rect
// grows or shrinks around its pivot.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const Rect parent = ParentRect();
    if (axis == RectAxis::Horizontal) {
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
    }
}

// Covers the parent's rect exactly, whatever the pivot.
void RectTransform::Stretch() {
    Sync();
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {};
    SetAnchoredPosition({});
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    Sync();
    // Sharing one point makes the position a gap between matching corners: anchor (1, 0) and
    // position (-10, 10) put the lower-right corner 10 in from and 10 above the parent's.
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

Affine2D RectTransform::CanvasMatrix() const {
    const Canvas* root = rootCanvas();
    const GameObject* stop = root != nullptr ? &root->gameObject() : nullptr;
    std::vector<const GameObject*> chain;
    // The root canvas's own object is left out, since its placing belongs to CanvasToScreen.
    for (const GameObject* o = &gameObject(); o != nullptr && o != stop; o = o->parent()) chain.push_back(o);
    Affine2D m;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // Must come before the matrix is read, as Sync may rewrite localPosition. Objects without
        // a rect add their plain Transform.
        if (auto* rt = (*it)->GetComponent<RectTransform>()) rt->Sync();
        m = m.Then(LocalMatrixOf((*it)->transform()));
    }
    return m;
}

Affine2D RectTransform::ScreenMatrix() const {
    const Canvas* root = rootCanvas();
    Affine2D toScreen;
    if (root != nullptr) {
        toScreen = root->CanvasToScreen();
    } else {
        toScreen.d = -1;  // outside any canvas: canvas units are pixels from the bottom left
        toScreen.ty = 720;
    }
    // The argument of Then is applied first: local to canvas, then canvas to screen.
    return toScreen.Then(CanvasMatrix());
}

// The bounds are in root canvas space, not in the scene's world space.
Rect RectTransform::WorldRect() const { return BoundsOf(CanvasMatrix(), rect()); }
Rect RectTransform::ScreenRect() const { return BoundsOf(ScreenMatrix(), rect()); }

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const { return ScreenMatrix().Inverse().Apply(screen); }
Vec2 RectTransform::LocalToScreen(Vec2 local) const { return ScreenMatrix().Apply(local); }
// Testing in local space keeps the hit exact for a turned rect, where the ScreenRect bounds would
// be too large.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return rect().Contains(ScreenToLocal(screen)); }

const RectTransform::Parts& RectTransform::parts() const {
    const auto& components = gameObject().components();
    bool same = components.size() == partsSeen_.size();
    // The creation index tells a new component from an old one that had the same address.
    for (std::size_t i = 0; same && i < components.size(); ++i)
        same = partsSeen_[i].first == components[i].get() && partsSeen_[i].second == components[i]->CreationIndex();
    if (same) return parts_;
    // Type tests are dear next to a frame's other work: done once per change of components.
    partsSeen_.clear();
    parts_ = Parts{};
    for (const auto& c : components) {
        Component* p = c.get();
        partsSeen_.emplace_back(p, p->CreationIndex());
        // Graphics are collected in component order; of the other kinds the last one found is
        // kept. Disabled components are included, so callers check enabled() themselves.
        if (auto* g = dynamic_cast<Graphic*>(p)) parts_.graphics.push_back(g);
        else if (auto* cv = dynamic_cast<Canvas*>(p)) parts_.canvas = cv;
        else if (auto* cg = dynamic_cast<CanvasGroup*>(p)) parts_.group = cg;
        else if (auto* m = dynamic_cast<Mask*>(p)) parts_.mask = m;
        else if (auto* rm = dynamic_cast<RectMask2D*>(p)) parts_.rectMask = rm;
        else if (auto* f = dynamic_cast<ContentSizeFitter*>(p)) parts_.fitter = f;
        else if (auto* l = dynamic_cast<LayoutGroup*>(p)) parts_.layout = l;
        else if (auto* e = dynamic_cast<LayoutElement*>(p)) parts_.element = e;
    }
    return parts_;
}

const std::vector<RectTransform*>& RectTransform::childRects() const {
    const auto& children = gameObject().children();
    bool same = children.size() == childrenSeen_.size();
    // A child without a rect may get one later, and a rect may be destroyed: both look again.
    for (std::size_t i = 0; same && i < children.size(); ++i)
        same = childrenSeen_[i].first == children[i] && childrenSeen_[i].second == children[i]->id() &&
               childRectRefs_[i];
    if (same) return childRects_;
    childrenSeen_.clear();
    childRects_.clear();
    childRectRefs_.clear();
    for (GameObject* child : children) {
        childrenSeen_.emplace_back(child, child->id());
        RectTransform* rt = child->GetComponent<RectTransform>();
        // Null entries are kept so that the list matches the children index by index; callers have
        // to skip them.
        childRects_.push_back(rt);
        childRectRefs_.emplace_back(rt);
    }
    return childRects_;
}

}  // namespace engine
