/*
 * Draws the world's cameras, drawables and overlay passes through whichever Renderer it owns.
 * Cameras and drawables are looked up and sorted afresh for each frame, while layer ranks and
 * overlay passes last from frame to frame. A camera's turn is a nested bracket: push its offscreen
 * target if it names one, push the viewport clip, clear, draw, then pop in reverse. Offscreen
 * targets need a SurfaceRenderer; with another backend those cameras are skipped.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LookLibrary.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/RenderTextureRegistry.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

RenderSystem::RenderSystem(World& world) : world_(world) {
    hook_ = world_.AddFrameHook(FramePhase::Render, [this] {
        if (drawEveryStep_) RenderFrame();
    });
}

// The hook's lambda holds `this`, so it has to be gone before the object is.
RenderSystem::~RenderSystem() { world_.RemoveFrameHook(hook_); }

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
    // A null renderer is accepted: the cast in AttachContext then yields null and RenderFrame
    // returns early.
    renderer_ = std::move(renderer);
    AttachContext();
}

void RenderSystem::AttachContext() {
    if (auto* surface = dynamic_cast<SurfaceRenderer*>(renderer_.get())) {
        surface->SetLookLibrary(&world_.Service<LookLibrary>());
        surface->SetRenderTextures(&world_.Service<RenderTextureRegistry>());
    }
}

// Names already ranked but not listed keep their relative order behind the new list. With A, B, C
// known, a call with {C, A} gives C 0, A 1 and B 2. Every rank is rebuilt, so ranks held from
// before the call are stale.
void RenderSystem::SetSortingLayers(std::vector<std::string> namesBackToFront) {
    std::vector<std::string> later;
    for (const std::string& seen : layers_)
        if (std::find(namesBackToFront.begin(), namesBackToFront.end(), seen) == namesBackToFront.end())
            later.push_back(seen);
    layers_ = std::move(namesBackToFront);
    layers_.insert(layers_.end(), later.begin(), later.end());
    rank_.clear();
    // emplace ignores a key it already has, so a name listed twice keeps its first, rearmost rank.
    for (std::size_t i = 0; i < layers_.size(); ++i) rank_.emplace(layers_[i], static_cast<int>(i));
}

// Asking for an unknown name registers it at the next rank, which is why this is not const: with
// three layers known, a new name gets 3.
int RenderSystem::SortingLayerRank(std::string_view name) {
    const std::string key(name);
    if (auto it = rank_.find(key); it != rank_.end()) return it->second;
    const int rank = static_cast<int>(layers_.size());
    layers_.push_back(key);
    rank_.emplace(key, rank);
    return rank;
}

std::tuple<int, int, std::uint64_t> RenderSystem::SortKey(const WorldDrawable& d) {
    return {SortingLayerRank(d.sortingLayer), d.sortingOrder, d.CreationIndex()};
}

SubscriptionToken RenderSystem::AddOverlayPass(int order, std::function<void(Renderer&)> pass) {
    const SubscriptionToken token = nextPass_++;
    passes_.push_back({token, order, std::move(pass)});
    // The new pass was appended last, so the stable sort puts it after the passes of equal order.
    std::stable_sort(passes_.begin(), passes_.end(), [](const Pass& a, const Pass& b) { return a.order < b.order; });
    return token;
}

void RenderSystem::RemoveOverlayPass(SubscriptionToken token) {
    std::erase_if(passes_, [token](const Pass& p) { return p.token == token; });
}

Vec2 RenderSystem::ScreenSize() const {
    if (renderer_) return {static_cast<float>(renderer_->Width()), static_cast<float>(renderer_->Height())};
    return {static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
}

void RenderSystem::SetScreenSize(int width, int height) {
    // At least one pixel each way, so (0, -5) is kept as 1x1.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

std::vector<Camera*> RenderSystem::CamerasInOrder() const {
    std::vector<Camera*> cams = world_.FindObjectsOfType<Camera>();
    std::erase_if(cams, [](const Camera* c) { return !c->enabled(); });
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->CreationIndex() < b->CreationIndex();
    });
    return cams;
}

std::vector<WorldDrawable*> RenderSystem::SortedDrawables() {
    std::vector<WorldDrawable*> all = world_.FindObjectsOfType<WorldDrawable>();
    std::erase_if(all, [](const WorldDrawable* d) { return !d->enabled(); });
    std::vector<std::pair<std::tuple<int, int, std::uint64_t>, WorldDrawable*>> keyed;
    keyed.reserve(all.size());
    // Keys are worked out once, before sorting, because SortKey may register a layer and should
    // not run inside the comparison. Tuples compare left to right: (0, 5, 9) draws before (1, 0,
    // 2).
    for (WorldDrawable* d : all) keyed.emplace_back(SortKey(*d), d);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<WorldDrawable*> out;
    out.reserve(keyed.size());
    for (auto& [key, d] : keyed) out.push_back(d);
    return out;
}

std::vector<WorldDrawable*> RenderSystem::DrawablesFor(const Camera& camera) {
    std::vector<WorldDrawable*> out = SortedDrawables();
    // Erasing keeps the sorted order. RenderFrame makes the same layer test inline, so that one
    // sorted list serves all its cameras; change both together.
    std::erase_if(out, [&camera](const WorldDrawable* d) { return !camera.SeesLayer(d->gameObject().layer()); });
    return out;
}

void RenderSystem::RenderFrame() {
    if (!renderer_) return;
    AttachContext();
    Renderer& r = *renderer_;
    auto* surface = dynamic_cast<SurfaceRenderer*>(renderer_.get());
    const std::vector<Camera*> cameras = CamerasInOrder();
    // A first camera on the screen that clears all of it hides the frame's own
    // clear: the frame starts in the camera's colour instead of being filled twice.
    const auto onScreen = std::find_if(cameras.begin(), cameras.end(),
                                       [](const Camera* c) { return c->targetTexture.empty(); });
    // Cameras drawing to textures are passed over, as they leave the screen untouched.
    const Camera* fills = onScreen != cameras.end() && (*onScreen)->clearFlags == CameraClear::SolidColor
                              ? *onScreen
                              : nullptr;
    const Vec2 size = ScreenSize();
    if (fills != nullptr) {
        const Rect v = fills->PixelRect();
        // Compared in whole pixels: on a screen 1280 wide, a right edge at 1279.6 rounds to 1280
        // and still covers it, while 1279.3 does not.
        if (Mathf::RoundToInt(v.x) > 0 || Mathf::RoundToInt(v.y) > 0 ||
            Mathf::RoundToInt(v.x + v.width) < Mathf::RoundToInt(size.x) ||
            Mathf::RoundToInt(v.y + v.height) < Mathf::RoundToInt(size.y))
            fills = nullptr;
    }
    r.BeginFrame(fills != nullptr ? fills->backgroundColor : clearColor);
    if (fills != nullptr && ScreenSize() != size) {
        // The frame took a new size as it began: start it again as a frame of that size.
        fills = nullptr;
        // With `fills` null, that camera paints its own background in the loop below.
        r.BeginFrame(clearColor);
    }
    const std::vector<WorldDrawable*> drawables = SortedDrawables();
    for (Camera* cam : cameras) {
        bool toTexture = false;
        if (!cam->targetTexture.empty()) {
            RenderTexture* rt = world_.Service<RenderTextureRegistry>().GetOrCreate(cam->targetTexture,
                                                                                    cam->targetWidth, cam->targetHeight);
            // Skipping here comes before PushClip, so no clip is left without its pop.
            if (rt == nullptr || surface == nullptr || !surface->PushTarget(rt->surface.get())) continue;
            toTexture = true;
        }
        const CameraView view = cam->View();
        r.PushClip(view.viewport);
        if (cam->clearFlags == CameraClear::SolidColor && cam != fills) {
            if (toTexture) {
                // A texture keeps the camera's alpha, so a UI image can show through it.
                const Rect& v = view.viewport;
                SDL_Rect area{Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.width),
                              Mathf::RoundToInt(v.height)};
                // SDL_FillRect overwrites pixels instead of blending, which lets an alpha below 1
                // reach the texture; Pack premultiplies the colour as the surface expects.
                SDL_FillRect(surface->currentTarget(), &area, PixelCanvas::Pack(cam->backgroundColor));
            } else {
                // Opaque, so a translucent background colour still hides what earlier cameras drew
                // there.
                r.FillRect(view.viewport, cam->backgroundColor.WithAlpha(1));
            }
        }
        for (WorldDrawable* d : drawables)
            if (cam->SeesLayer(d->gameObject().layer())) d->DrawWorld(r, view);
        r.PopClip();
        if (toTexture) surface->PopTarget();
    }
    const std::vector<Pass> passes = passes_;  // a pass may add or remove passes
    // Working from the copy, a pass added now first runs next frame, and one removed now still
    // runs in this one, so what it captured must outlive the loop.
    for (const Pass& p : passes) p.run(r);
    r.EndFrame();
    ++framesDrawn_;
}

}  // namespace engine
