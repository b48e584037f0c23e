#pragma once
// The interface's World service: draws the canvases and runs the pointer
// event system.
//
// Drawing: canvases by sorting order, each one's objects in hierarchy order
// (a parent before its children, siblings in order), inactive objects
// skipped, canvas-group alpha applied, masks as clip rects.
//
// Events: an input-phase hook (order 10, after the feeders) reads
// PointerInput. A press goes to the top-most raycast target under the pointer
// (the last one drawn) and from there up the parents to the first handler; a
// click needs the release over the same click handler with no drag between.
// PointerInput::overUi is set whenever the pointer is over a raycast target.
//
// When the World has a RenderSystem, the UI system adds its own overlay pass
// to it (looked up every frame, so the render system may come later) and
// takes its screen size; without one, whoever draws calls Draw.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class RectTransform;
class Renderer;
class World;

class UiSystem {
public:
    static constexpr Vec2 kDefaultScreenSize{1280, 720};
    static constexpr int kInputHookOrder = 10;
    // Where the canvases draw among the render system's overlay passes.
    static constexpr int kOverlayPassOrder = 100;

    explicit UiSystem(World& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The screen the canvases cover; follows the renderer at every Draw.
    [[nodiscard]] Vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size);

    // Draws every canvas (the render system's overlay pass calls this).
    void Draw(Renderer& renderer);
    // Lays the canvases out now: rect positions, content size fitters, layout
    // groups. Drawing and hit testing do it themselves; game code that reads
    // laid-out positions right after changing a tree can call it.
    void UpdateLayout();

    // The input-phase work (the frame hook calls it).
    void ProcessPointer();
    // The top-most raycast target under a screen point, or null.
    [[nodiscard]] GameObject* Raycast(Vec2 screen);
    // Every raycast target under the point, top-most first.
    [[nodiscard]] std::vector<GameObject*> RaycastAll(Vec2 screen);
    // Whether the pointer was over a raycast target at the last input phase.
    [[nodiscard]] bool IsPointerOverUI() const { return pointerOverUi_; }
    // Mouse-wheel scrolling: delivered to the scroll handler under the pointer.
    void Scroll(Vec2 delta);

    // For scripts and tests: presses and releases at the centre of the active
    // object at `objectPath` ("Canvas/Panel/BtnPlay") through the normal event
    // path. False, with a log line, when the object is missing, has no click
    // handler, is not interactable, or something above it takes the click.
    bool ClickPath(std::string_view objectPath);

    // A press moves this far (screen pixels) before it becomes a drag.
    float dragThreshold = 10;
    // The look library's default size of a look, for Image::SetNativeSize.
    std::function<std::optional<Vec2>(std::string_view look)> lookSizeProvider;

    // Canvases register themselves while enabled.
    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    // The canvases that draw as layers, in drawing order.
    [[nodiscard]] std::vector<Canvas*> Layers();

private:
    struct Node {
        Graphic* graphic;
        Affine2D toScreen;
        float alpha;
        Rect clip;
        bool clipped;
        bool blocksRaycasts;
        bool drawn;
    };
    struct Inherited {
        float alpha = 1;
        bool blocksRaycasts = true;
        Rect clip{};
        bool clipped = false;
    };
    struct Press {
        bool active = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vec2 pressPosition{};
        Vec2 lastPosition{};
        Ref<GameObject> pressObject;  // takes the release
        Ref<Component> clickHandler;
        Ref<Component> dragHandler;
    };

    void AttachToRenderSystem();
    void BuildFrame();
    void Visit(GameObject& object, RectTransform* rect, const Affine2D& parentToScreen, Inherited state, bool layerRoot,
               bool rootCanvas);
    void ApplyScreenSize(Vec2 size);
    [[nodiscard]] Inherited InheritedAbove(GameObject& object) const;
    // Hit tests the draw list as last built; FreshHit rebuilds it first when handlers ran since.
    GameObject* HitTest(Vec2 screen, std::vector<GameObject*>* all);
    GameObject* FreshHit(Vec2 screen);

    void PressAt(Vec2 position);
    void MoveTo(Vec2 position);
    void ReleaseAt(Vec2 position, bool cancelled);
    [[nodiscard]] PointerEventData EventAt(Vec2 position, GameObject* hit) const;

    World& world_;
    SubscriptionToken inputHook_ = 0;
    Vec2 screenSize_ = kDefaultScreenSize;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Node> nodes_;
    Press press_;
    bool pointerOverUi_ = false;
    bool frameFresh_ = false;  // nodes_ is up to date: no handler ran since it was built
    const void* overlayOwner_ = nullptr;  // the render system our pass was added to
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the pass outliving us does nothing
};

}  // namespace engine
