/*
 * Turns the canvas trees into a flat list of nodes in drawing order and uses that one list both to
 * draw and to find what is under the pointer. BuildFrame lays out and walks each layer through
 * Visit; Draw goes over the nodes forwards, HitTest backwards. The input hook runs ProcessPointer,
 * which rebuilds the list and passes the pointer state to PressAt, MoveTo and ReleaseAt; these
 * share press_, the press in progress. Event handlers may change the tree, so frameFresh_ is
 * cleared around their calls and FreshHit rebuilds the list before the next hit test.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// The first enabled component implementing I on the object or above it.
template <class I>
Component* FindHandler(GameObject* from) {
    // Returns the component rather than the interface, so that callers can keep it in a Ref and
    // cast again when they call it. A null start gives null, which lets a missed hit test be
    // passed straight in.
    for (GameObject* o = from; o != nullptr; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get()) != nullptr) return c.get();
    return nullptr;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rects that don't meet get size zero, not a negative one: x from 0 to 10 against 20 to 30
    // gives x0 = 20, x1 = 10 and width 0, which Draw skips.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The upright box around the four transformed corners. A rotated mask therefore clips to its
// bounding box, not to its own outline.
Rect ScreenBounds(const Affine2D& m, const Rect& r) {
    const Vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec2& c : corners) {
        const Vec3 p = m.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::string PathOf(const GameObject* o) { return o != nullptr ? o->Path() : std::string("nothing"); }

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    inputHook_ = world_.AddFrameHook(FramePhase::Input, [this] { ProcessPointer(); }, kInputHookOrder);
}

// The hook captures this, so it must not outlive the object.
UiSystem::~UiSystem() { world_.RemoveFrameHook(inputHook_); }

void UiSystem::SetScreenSize(Vec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        LogWarning("[UiSystem] ignoring a screen size without area");
        return;
    }
    ApplyScreenSize(size);
}

void UiSystem::ApplyScreenSize(Vec2 size) {
    if (size == screenSize_) return;
    screenSize_ = size;
    for (const auto& c : canvases_)
        if (Canvas* canvas = c.get()) canvas->screen_ = size;
}

void UiSystem::RegisterCanvas(Canvas& canvas) {
    // Set before the duplicate check, so a canvas that registers again still gets the current
    // size.
    canvas.screen_ = screenSize_;
    for (const auto& c : canvases_)
        if (c == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c == &canvas; });
}

std::vector<Canvas*> UiSystem::Layers() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (const auto& c : canvases_)
        if (c->isActiveAndEnabled() && c->IsLayer()) out.push_back(c.get());
    // Equal sorting orders fall back to creation order, so the layering does not depend on which
    // canvas was enabled first.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->CreationIndex() < b->CreationIndex();
    });
    return out;
}

// ---------------------------------------------------------------- layout and the draw list

UiSystem::Inherited UiSystem::InheritedAbove(GameObject& object) const {
    // Collects for a nested layer what Visit would have handed down from the groups above it:
    // alphas multiply, and one group that blocks no raycasts is enough to turn them off. A group
    // with ignoreParentGroups still counts itself, then ends the climb after its object. The clip
    // stays unset, so masks above do not cut a nested layer.
    Inherited st;
    for (GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
        if (!o->activeSelf()) continue;
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            st.alpha *= g->alpha;
            st.blocksRaycasts = st.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return st;
}

void UiSystem::BuildFrame() {
    // Nodes hold raw Graphic pointers, so the list is rebuilt from nothing instead of being
    // patched.
    nodes_.clear();
    frameFresh_ = true;
    for (Canvas* canvas : Layers()) {
        GameObject& root = canvas->gameObject();
        if (canvas->IsRootCanvas()) {
            Visit(root, root.GetComponent<RectTransform>(), canvas->CanvasToScreen(), Inherited{}, true, true);
            continue;
        }
        // A nested canvas drawing as its own layer: placed by the tree above it.
        auto* rt = root.GetComponent<RectTransform>();
        Canvas* top = rt != nullptr ? rt->rootCanvas() : nullptr;
        if (top == nullptr) continue;
        // Gives the matrix of the parent, not of the canvas itself: Visit adds the canvas's own
        // local matrix because rootCanvas is false.
        Affine2D parentToScreen = top->CanvasToScreen();
        if (GameObject* parent = root.parent())
            if (auto* prt = parent->GetComponent<RectTransform>()) parentToScreen = parentToScreen.Then(prt->CanvasMatrix());
        Visit(root, rt, parentToScreen, InheritedAbove(root), true, false);
    }
}

// Adds the object's own graphics, then its children's, which makes nodes_ run in drawing order.
// The state is passed by value, so what one child's group changes does not reach its siblings.
// layerRoot lets a canvas with overrideSorting through when its own layer starts there; rootCanvas
// means parentToScreen is already the object's final matrix.
void UiSystem::Visit(GameObject& object, RectTransform* rt, const Affine2D& parentToScreen, Inherited state,
                     bool layerRoot, bool rootCanvas) {
    if (!object.activeSelf()) return;
    Affine2D toScreen = parentToScreen;
    if (rt == nullptr) {
        // A plain object inside a canvas: it moves what is below it and draws nothing itself.
        if (!rootCanvas) toScreen = parentToScreen.Then(LocalMatrixOf(object.transform()));
        for (GameObject* child : object.children())
            Visit(*child, child->GetComponent<RectTransform>(), toScreen, state, false, false);
        return;
    }
    const RectTransform::Parts& parts = rt->parts();
    const auto on = [](const Component* c) { return c != nullptr && c->enabled(); };
    if (!layerRoot && on(parts.canvas) && parts.canvas->overrideSorting) return;  // drawn as its own layer

    if (!rootCanvas) {
        rt->Sync();
        toScreen = parentToScreen.Then(LocalMatrixOf(object.transform()));
    }
    if (on(parts.group)) {
        const CanvasGroup& group = *parts.group;
        // With 0.5 coming from above and a group alpha of 0.8, the result is normally 0.4; a group
        // that ignores its parents gets 0.8.
        if (group.ignoreParentGroups) {
            state.alpha = group.alpha;
            state.blocksRaycasts = group.blocksRaycasts;
        } else {
            state.alpha *= group.alpha;
            state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts;
        }
    }
    // Sizing and arranging come before the children are visited, so that their matrices are read
    // after this object has placed them, and before its rect is used as a clip.
    if (on(parts.fitter)) parts.fitter->Fit();
    if (on(parts.layout)) parts.layout->Arrange();

    // A mask with a hidden graphic still puts its nodes in the list: Draw skips them, but HitTest
    // does not look at drawn, so they can take the pointer.
    const bool drawn = !(on(parts.mask) && !parts.mask->showMaskGraphic);
    for (Graphic* g : parts.graphics)
        if (g->enabled()) nodes_.push_back({g, toScreen, state.alpha, state.clip, state.clipped, state.blocksRaycasts, drawn});

    // A mask cuts what is below its object. The object's own graphics were added above with the
    // clip that came from its parents.
    Inherited below = state;
    if (on(parts.mask) || on(parts.rectMask)) {
        const Rect r = ScreenBounds(toScreen, rt->rect());
        below.clip = state.clipped ? Intersect(state.clip, r) : r;
        below.clipped = true;
    }
    const auto& children = object.children();
    // Read by index alongside children; an entry may be null, which Visit treats as a plain
    // object. The double bound keeps the index valid in both lists.
    const auto& rects = rt->childRects();
    for (std::size_t i = 0; i < children.size() && i < rects.size(); ++i)
        Visit(*children[i], rects[i], toScreen, below, false, false);
}

void UiSystem::UpdateLayout() { BuildFrame(); }

void UiSystem::Draw(Renderer& renderer) {
    // The size is taken over before BuildFrame, so the frame is laid out for the screen it is
    // drawn on. A renderer without area leaves the last size in place.
    if (renderer.Width() > 0 && renderer.Height() > 0)
        ApplyScreenSize({static_cast<float>(renderer.Width()), static_cast<float>(renderer.Height())});
    BuildFrame();
    // One clip at most is pushed at a time, since Visit has already intersected nested masks into
    // a single rect. It is swapped when the rect changes, so a run of nodes under the same mask
    // costs one push.
    bool pushed = false;
    Rect current{};
    for (const Node& n : nodes_) {
        if (!n.drawn || n.alpha <= 0) continue;
        if (n.clipped) {
            if (n.clip.width <= 0 || n.clip.height <= 0) continue;  // clipped away entirely
            if (!pushed || !(current == n.clip)) {
                if (pushed) renderer.PopClip();
                renderer.PushClip(n.clip);
                pushed = true;
                current = n.clip;
            }
        } else if (pushed) {
            renderer.PopClip();
            pushed = false;
        }
        n.graphic->DrawUi(renderer, {n.toScreen, n.alpha});
    }
    if (pushed) renderer.PopClip();
}

// ---------------------------------------------------------------- hit testing

GameObject* UiSystem::HitTest(Vec2 screen, std::vector<GameObject*>* all) {
    // Backwards through the drawing order, so the first match is the one on top. Nodes that fail a
    // test are passed over and let the pointer through to what lies beneath.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const Node& n = *it;
        if (!n.blocksRaycasts || !n.graphic->raycastTarget) continue;
        if (n.clipped && !n.clip.Contains(screen)) continue;
        // The point is taken back into the graphic's own space, so rotated and scaled graphics are
        // tested against their real shape.
        if (!n.graphic->HitTest(n.toScreen.Inverse().Apply(screen))) continue;
        if (all == nullptr) return &n.graphic->gameObject();
        GameObject* o = &n.graphic->gameObject();
        // An object with several graphics is listed once, at its top-most place.
        if (std::find(all->begin(), all->end(), o) == all->end()) all->push_back(o);
    }
    return (all != nullptr && !all->empty()) ? all->front() : nullptr;
}

GameObject* UiSystem::Raycast(Vec2 screen) {
    BuildFrame();
    return HitTest(screen, nullptr);
}

std::vector<GameObject*> UiSystem::RaycastAll(Vec2 screen) {
    BuildFrame();
    std::vector<GameObject*> out;
    HitTest(screen, &out);
    return out;
}

GameObject* UiSystem::FreshHit(Vec2 screen) {
    if (!frameFresh_) BuildFrame();
    return HitTest(screen, nullptr);
}

// ---------------------------------------------------------------- pointer events

PointerEventData UiSystem::EventAt(Vec2 position, GameObject* hit) const {
    // Reads press_, so it has to be called before press_ is reset or lastPosition moves on;
    // otherwise delta and pressed are lost.
    PointerEventData e;
    e.position = position;
    e.pressPosition = press_.pressPosition;
    e.delta = position - press_.lastPosition;
    e.dragging = press_.dragging;
    e.pressed = press_.pressObject.get();
    e.hit = hit;
    return e;
}

namespace {
void SendUp(GameObject& object, const PointerEventData& e) {
    // The targets are gathered as Refs first, because a handler may destroy components or change
    // the object's list. Each one is checked again just before its call. Parents are not searched.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.components())
        if (dynamic_cast<IPointerUpHandler*>(c.get()) != nullptr) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (Component* c = t.get(); c != nullptr && c->isActiveAndEnabled())
            dynamic_cast<IPointerUpHandler*>(c)->OnPointerUp(e);
}
}  // namespace

void UiSystem::AttachToRenderSystem() {
    RenderSystem* rs = world_.FindService<RenderSystem>();
    if (rs == nullptr) return;
    const Vec2 screen = rs->ScreenSize();
    if (screen.x > 0 && screen.y > 0) ApplyScreenSize(screen);
    // Runs every frame, so this check keeps the same render system from getting a second pass.
    if (rs == overlayOwner_) return;
    overlayOwner_ = rs;
    // The lambda holds a weak reference and tests it before touching this, since the render system
    // may still call the pass after this object is gone.
    std::weak_ptr<int> alive = alive_;
    rs->AddOverlayPass(kOverlayPassOrder, [this, alive](Renderer& renderer) {
        if (!alive.expired()) Draw(renderer);
    });
}

void UiSystem::ProcessPointer() {
    AttachToRenderSystem();
    auto& pointer = world_.Service<PointerInput>();
    BuildFrame();
    pointerOverUi_ = HitTest(pointer.position, nullptr) != nullptr;
    pointer.overUi = pointerOverUi_;
    if (pointer.pressed) {
        PressAt(pointer.position);
    } else if (pointer.held) {
        MoveTo(pointer.position);
    }
    // Not an else of the press above: a tap that goes down and up within one frame runs PressAt
    // and then ReleaseAt.
    if (pointer.released) {
        ReleaseAt(pointer.position, false);
    } else if (!pointer.held && press_.active) {
        ReleaseAt(pointer.position, true);  // the press was lost without a release
    }
}

void UiSystem::PressAt(Vec2 position) {
    // A press that never got its release is cancelled first, so its object still receives the up
    // event. Those handlers may change the tree, which is why the hit test follows.
    if (press_.active) ReleaseAt(press_.lastPosition, true);
    GameObject* hit = FreshHit(position);
    press_ = Press{};
    press_.active = true;
    press_.eligibleForClick = true;
    press_.pressPosition = press_.lastPosition = position;
    Component* down = FindHandler<IPointerDownHandler>(hit);
    Component* click = FindHandler<IPointerClickHandler>(hit);
    press_.clickHandler = click;
    press_.dragHandler = FindHandler<IDragHandler>(hit);
    // Without a down handler the click handler's object stands in, so the release has somewhere to
    // go.
    if (down != nullptr) {
        press_.pressObject = &down->gameObject();
    } else if (click != nullptr) {
        press_.pressObject = &click->gameObject();
    }
    if (down != nullptr) {
        frameFresh_ = false;  // handlers may change the tree
        dynamic_cast<IPointerDownHandler*>(down)->OnPointerDown(EventAt(position, hit));
    }
}

void UiSystem::MoveTo(Vec2 position) {
    if (!press_.active) return;
    const Vec2 delta = position - press_.lastPosition;
    // Measured from where the press began, not from the last position, so small steps add up: with
    // a threshold of 10, moves of 6 and 5 pixels in one direction start the drag at 11.
    if (!press_.dragging && press_.dragHandler &&
        (position - press_.pressPosition).Magnitude() >= dragThreshold) {
        press_.dragging = true;
        frameFresh_ = false;
        GameObject* pressObject = press_.pressObject.get();
        if (pressObject != nullptr && pressObject != &press_.dragHandler->gameObject()) {
            // The drag takes the press over: the widget pressed first is released without a click.
            const PointerEventData up = EventAt(position, nullptr);
            // Cleared before SendUp, so ReleaseAt will not send a second up event; the event built
            // above still names the pressed object.
            press_.pressObject.reset();
            press_.eligibleForClick = false;
            SendUp(*pressObject, up);
        }
        // Fetched again through the Ref, because the up handlers may have destroyed the component.
        if (Component* drag = press_.dragHandler.get())
            dynamic_cast<IDragHandler*>(drag)->OnBeginDrag(EventAt(position, nullptr));
    }
    // The move that starts a drag also reaches OnDrag in the same call, right after OnBeginDrag.
    if (press_.dragging && delta != Vec2{}) {
        frameFresh_ = false;
        if (Component* drag = press_.dragHandler.get()) dynamic_cast<IDragHandler*>(drag)->OnDrag(EventAt(position, nullptr));
    }
    press_.lastPosition = position;
}

void UiSystem::ReleaseAt(Vec2 position, bool cancelled) {
    if (!press_.active) return;
    // The last move is delivered first, so a jump past the threshold in the releasing frame still
    // counts as a drag.
    if (!cancelled) MoveTo(position);
    GameObject* hit = cancelled ? nullptr : FreshHit(position);
    const PointerEventData e = EventAt(position, hit);
    frameFresh_ = false;
    Component* clickNow = FindHandler<IPointerClickHandler>(hit);
    const Press done = press_;
    press_ = Press{};  // handlers below may start a new press
    if (GameObject* po = done.pressObject.get()) SendUp(*po, e);
    // The handler under the pointer must be the one found at the press: pressing one button and
    // releasing over another clicks neither. The Ref is read again because the up handlers may
    // have destroyed it.
    if (!cancelled && done.eligibleForClick && clickNow != nullptr && done.clickHandler == clickNow)
        if (Component* c = done.clickHandler.get()) dynamic_cast<IPointerClickHandler*>(c)->OnPointerClick(e);
    if (done.dragging)
        if (Component* c = done.dragHandler.get()) dynamic_cast<IDragHandler*>(c)->OnEndDrag(e);
}

void UiSystem::Scroll(Vec2 delta) {
    const Vec2 at = world_.Service<PointerInput>().position;
    if (Component* c = FindHandler<IScrollHandler>(Raycast(at))) dynamic_cast<IScrollHandler*>(c)->OnScroll(delta);
}

bool UiSystem::ClickPath(std::string_view objectPath) {
    // An own copy: the messages after the click still need the text, and a handler could have
    // freed what the view points to.
    const std::string path(objectPath);
    GameObject* target = world_.Find(objectPath);
    if (target == nullptr) {
        LogWarning("[UiSystem] ClickPath: no active object at \"" + path + "\"");
        return false;
    }
    auto* rt = target->GetComponent<RectTransform>();
    Component* handler = FindHandler<IPointerClickHandler>(target);
    if (rt == nullptr || handler == nullptr) {
        LogWarning("[UiSystem] ClickPath: \"" + path + "\" has nothing to click");
        return false;
    }
    // This, reaches and blocker are worked out before the click, because its handlers may change
    // or destroy the objects involved.
    const auto* selectable = dynamic_cast<const Selectable*>(handler);
    const bool interactable = selectable == nullptr || selectable->IsInteractable();
    BuildFrame();
    const Vec2 centre = rt->LocalToScreen(rt->rect().center());
    GameObject* hit = HitTest(centre, nullptr);
    // Handlers are compared, not objects, so hitting a label inside the button still counts as
    // reaching it.
    const bool reaches = FindHandler<IPointerClickHandler>(hit) == handler;
    const std::string blocker = PathOf(hit);

    // A real press in progress is set aside for the simulated one.
    const Press saved = press_;
    // Emptied so that PressAt does not cancel the real press and send its release.
    press_ = Press{};
    // Sent even when the target is covered: whatever lies on top then gets the click, as it would
    // from a real pointer, and the result is reported afterwards.
    PressAt(centre);
    ReleaseAt(centre, false);
    press_ = saved;

    if (!reaches) {
        LogWarning("[UiSystem] ClickPath: \"" + path + "\" did not get the click; it went to " + blocker);
        return false;
    }
    if (!interactable) {
        LogWarning("[UiSystem] ClickPath: \"" + path + "\" is not interactable");
        return false;
    }
    return true;
}

}  // namespace engine
