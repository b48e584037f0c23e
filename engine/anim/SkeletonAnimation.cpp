/*
 * Drives a stick figure placed in the world. Each advance steps the animation state, ends the
 * setup pose and may store a copy of the figure for the trail; drawing maps those copies and the
 * current figure to the screen. Skeleton and state have to share the same data, so loading goes
 * through SetSkeletonData. The component is registered with the AnimationSystem only while
 * enabled.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(std::string skeletonPath) : path_(std::move(skeletonPath)) {}

void SkeletonAnimation::Awake() {
    EnsureLoaded();
}

void SkeletonAnimation::OnEnable() { world().Service<AnimationSystem>().Add(*this, CreationIndex()); }

void SkeletonAnimation::OnDisable() {
    if (auto* system = world().FindService<AnimationSystem>()) system->Remove(*this);
    ghosts_.clear();
}

void SkeletonAnimation::Load(std::string_view skeletonPath) {
    std::string path(skeletonPath);  // the view may be path_ itself
    SetSkeletonData(world().Service<SkeletonLibrary>().Load(path));
    path_ = std::move(path);
}

// Setting loaded_ keeps EnsureLoaded from later replacing data given by hand with the skeleton at
// path_. The trail is dropped because its joints were solved from the old skeleton.
void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    loaded_ = true;
    skeleton_.SetData(data);
    state_.SetData(std::move(data));
    ghosts_.clear();
}

void SkeletonAnimation::SetAfterImage(bool on) {
    afterImage_ = on;
    framesSinceGhost_ = 0;
    if (!on) ghosts_.clear();
}

void SkeletonAnimation::AdvanceAnimation(float deltaTime, float unscaledDeltaTime) {
    const std::weak_ptr<const void> life = LifeToken();  // a listener may destroy this object
    state_.Update((useUnscaledTime ? unscaledDeltaTime : deltaTime) * (timeScale > 0 ? timeScale : 0));
    if (life.expired()) return;
    skeleton_.ApplyAnimation();
    if (afterImage_ && afterImageCount > 0) {
        // Counts advances, not seconds: an interval of 3 stores a copy on the 3rd, 6th and 9th.
        // Zero or less acts as 1.
        if (++framesSinceGhost_ >= std::max(1, afterImageInterval)) {
            framesSinceGhost_ = 0;
            ghosts_.push_front(WorldJoints());
            while (ghosts_.size() > static_cast<std::size_t>(afterImageCount)) ghosts_.pop_back();
        }
    }
}

StickFigure::Joints SkeletonAnimation::WorldJoints() const {
    const StickFigure::Joints local = StickFigure::Solve(skeleton_.CurrentPose(state_), skeleton_.data().height);
    const Affine2D m = transform().LocalToWorld();
    // The root of the area factor gives one positive size even for a mirrored transform: scales of
    // -2 and 2 have determinant -4, so the result is 2.
    const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    return local.Mapped([&](Vec2 p) { return static_cast<Vec2>(m.Apply(Vec3(p))); }, scale);
}

void SkeletonAnimation::DrawWorld(Renderer& renderer, const CameraView& view) {
    const float ppu = view.PixelsPerUnit();
    auto toScreen = [&](const StickFigure::Joints& world) {
        return world.Mapped([&](Vec2 p) { return view.WorldToScreen(p); }, ppu);
    };
    const StickFigure::Style style = skeleton_.DrawStyle();
    const std::size_t n = ghosts_.size();
    for (std::size_t i = n; i-- > 0;) {  // oldest, faintest first
        // With 4 copies the oldest gets 0.45 * 1 / 5 = 0.09 of the body's alpha and the newest
        // 0.45 * 4 / 5 = 0.36.
        const float fade = 0.45f * static_cast<float>(n - i) / static_cast<float>(n + 1);
        StickFigure::Style ghost = style;
        ghost.body = style.body.WithAlpha(style.body.a * fade);
        StickFigure::Draw(renderer, toScreen(ghosts_[i]), ghost);
    }
    StickFigure::Draw(renderer, toScreen(WorldJoints()), style);
}

}  // namespace engine
