#pragma once
// Draws the World once a frame, in the render phase: each camera by depth
// (clipped to and cleared in its viewport) with the enabled world drawables
// of active objects on layers it sees, sorted by sorting layer, order and
// creation; then the overlay passes (the UI) by their order. Without a
// renderer the frame draws nothing. A World service:
// world.Service<RenderSystem>().
//
// A run that only needs some frames (a headless run taking screenshots, a
// window presenting fewer frames than logic steps) turns drawing in the
// render phase off and calls RenderFrame itself when a picture is wanted.
// Drawing makes nothing the logic reads, so a skipped frame changes only
// what is shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class World;
class WorldDrawable;

class RenderSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void SetRenderer(std::unique_ptr<Renderer> renderer);
    [[nodiscard]] Renderer* renderer() const { return renderer_.get(); }

    // The sorting layers from back to front. Names not listed sort after
    // these, in the order they are first seen.
    void SetSortingLayers(std::vector<std::string> namesBackToFront);
    [[nodiscard]] int SortingLayerRank(std::string_view name);
    // (layer rank, order, creation): larger draws later, on top.
    [[nodiscard]] std::tuple<int, int, std::uint64_t> SortKey(const WorldDrawable& drawable);

    // Overlay passes run after the cameras, lower order first (then the order added).
    SubscriptionToken AddOverlayPass(int order, std::function<void(Renderer&)> pass);
    void RemoveOverlayPass(SubscriptionToken token);

    // The screen in pixels: the renderer's size, else the size set here (1280x720 at first).
    [[nodiscard]] Vec2 ScreenSize() const;
    void SetScreenSize(int width, int height);
    // What shows where no camera draws.
    Color clearColor = Color::Black();

    // The frame (what the render hook runs); does nothing without a renderer.
    void RenderFrame();
    // Whether the render phase of every step draws (the default), or only RenderFrame does.
    void SetDrawEveryStep(bool on) { drawEveryStep_ = on; }
    [[nodiscard]] bool drawEveryStep() const { return drawEveryStep_; }
    // Frames drawn so far.
    [[nodiscard]] std::uint64_t framesDrawn() const { return framesDrawn_; }
    // The enabled cameras in drawing order.
    [[nodiscard]] std::vector<Camera*> CamerasInOrder() const;
    // What a camera draws, in drawing order.
    [[nodiscard]] std::vector<WorldDrawable*> DrawablesFor(const Camera& camera);

private:
    void AttachContext();
    [[nodiscard]] std::vector<WorldDrawable*> SortedDrawables();

    World& world_;
    SubscriptionToken hook_ = 0;
    std::unique_ptr<Renderer> renderer_;
    std::vector<std::string> layers_;
    std::unordered_map<std::string, int> rank_;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    struct Pass {
        SubscriptionToken token;
        int order;
        std::function<void(Renderer&)> run;
    };
    std::vector<Pass> passes_;
    SubscriptionToken nextPass_ = 1;
    bool drawEveryStep_ = true;
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace engine
