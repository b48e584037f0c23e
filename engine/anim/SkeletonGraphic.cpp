/*
 * Shows an animated stick figure inside a UI rectangle. The AnimationSystem advances it while it
 * is enabled; drawing solves the current pose in skeleton units, fits it to the rectangle on
 * screen and colours it with the skin and the graphic's tint. Skeleton and state are given the
 * same data through SetSkeletonData.
 */
#include "engine/anim/SkeletonGraphic.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/anim/StickFigure.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

SkeletonGraphic::SkeletonGraphic(std::string skeletonPath) : path_(std::move(skeletonPath)) { raycastTarget = false; }

void SkeletonGraphic::Awake() {
    Graphic::Awake();
    EnsureLoaded();
}

void SkeletonGraphic::OnEnable() { world().Service<AnimationSystem>().Add(*this, CreationIndex()); }

void SkeletonGraphic::OnDisable() {
    if (auto* system = world().FindService<AnimationSystem>()) system->Remove(*this);
}

void SkeletonGraphic::Load(std::string_view skeletonPath) {
    std::string path(skeletonPath);  // the view may be path_ itself
    SetSkeletonData(world().Service<SkeletonLibrary>().Load(path));
    path_ = std::move(path);
}

// Setting loaded_ stops EnsureLoaded from replacing this data with the skeleton at path_. The
// skeleton takes a copy of the pointer first, because the state then gets it by move.
void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    loaded_ = true;
    skeleton_.SetData(data);
    state_.SetData(std::move(data));
}

void SkeletonGraphic::AdvanceAnimation(float deltaTime, float unscaledDeltaTime) {
    const std::weak_ptr<const void> life = LifeToken();  // a listener may destroy this object
    state_.Update((useUnscaledTime ? unscaledDeltaTime : deltaTime) * (timeScale > 0 ? timeScale : 0));
    if (life.expired()) return;
    skeleton_.ApplyAnimation();
}

void SkeletonGraphic::DrawUi(Renderer& renderer, const DrawState& state) {
    const ScreenQuad quad = ToScreenQuad(state.toScreen, rectTransform().rect());
    Draw(renderer, quad.rect, DrawColor(state.alpha), quad.flipX);
}

void SkeletonGraphic::Draw(Renderer& renderer, Rect screenRect, Color tint, bool mirrored) const {
    if (screenRect.width <= 0 || screenRect.height <= 0) return;
    // For a height of 1.6 in a 200 by 200 rectangle, the limits are 200 / 2 = 100 and 200 / 1.76 =
    // 113.6 pixels per unit; the smaller wins, so the figure stands 160 pixels tall.
    const float height = skeleton_.data().height;
    // Room for raised arms above the head and a lying figure's length.
    const float scale = std::min(screenRect.height / (height * 1.25f), screenRect.width / (height * 1.1f));
    // The feet stand 4% of the height above the bottom edge. Joint y grows upwards and screen y
    // downwards, so the mapping below subtracts it.
    const Vec2 feet{screenRect.center().x, screenRect.yMax() - screenRect.height * 0.04f};
    // The two flips cancel out: a flipped graphic in a mirrored rectangle faces the normal way.
    const float facing = flipX != mirrored ? -1.0f : 1.0f;
    const StickFigure::Joints local = StickFigure::Solve(skeleton_.CurrentPose(state_), height);
    const StickFigure::Joints screen =
        local.Mapped([&](Vec2 p) { return Vec2{feet.x + p.x * scale * facing, feet.y - p.y * scale}; }, scale);
    StickFigure::Style style = skeleton_.DrawStyle();
    style.body = style.body * tint;
    style.accent = style.accent * tint;
    StickFigure::Draw(renderer, screen, style);
}

}  // namespace engine
