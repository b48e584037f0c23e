/*
 * Works out how canvas units map to screen pixels. ScreenSize feeds ScaleFactor, and both feed
 * CanvasSize and CanvasToScreen. Awake makes sure there is a RectTransform, and enabling or
 * disabling adds the canvas to the UiSystem or removes it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Vec2 Canvas::ScreenSize() const {
    if (screen_.x > 0) return screen_;
    if (const UiSystem* ui = world().FindService<UiSystem>()) return ui->ScreenSize();
    return UiSystem::kDefaultScreenSize;
}

float Canvas::ScaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    const Vec2 screen = ScreenSize();
    // Reuses the last scale while all its inputs are unchanged, which spares the logarithms.
    if (screen == scaledFor_.screen && referenceResolution == scaledFor_.reference && matchWidthOrHeight == scaledFor_.match)
        return scaledFor_.scale;
    scaledFor_ = {screen, referenceResolution, matchWidthOrHeight, ComputeScale(screen)};
    return scaledFor_.scale;
}

// Blends in log space so that doubling and halving cancel out: a 1000x1000 reference on a 2000x500
// screen with match 0.5 gives logs 1 and -1, hence scale 1, where a plain average gives 1.25.
float Canvas::ComputeScale(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::CanvasSize() const {
    const Vec2 screen = ScreenSize();
    const float s = ScaleFactor();
    return {screen.x / s, screen.y / s};
}

bool Canvas::IsRootCanvas() const {
    for (GameObject* o = gameObject().parent(); o != nullptr; o = o->parent())
        if (o->GetComponent<Canvas>() != nullptr) return false;
    return true;
}

// Flips y: the rect's r.y lands at the screen height and larger values move towards 0. With scale
// 2, height 1080 and r.y = 0, y = 100 maps to 880.
Affine2D Canvas::CanvasToScreen() const {
    const float s = ScaleFactor();
    Rect r{};
    if (auto* rt = gameObject().GetComponent<RectTransform>()) r = rt->rect();
    Affine2D m;
    m.a = s;
    m.d = -s;
    m.tx = -r.x * s;
    m.ty = ScreenSize().y + r.y * s;
    return m;
}

void Canvas::Awake() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (rt == nullptr) rt = &gameObject().AddComponent<RectTransform>();
    rt->ownCanvas_ = this;
}

void Canvas::OnEnable() { world().Service<UiSystem>().RegisterCanvas(*this); }

void Canvas::OnDisable() {
    // With no UiSystem there is nothing to unregister from.
    if (UiSystem* ui = world().FindService<UiSystem>()) ui->UnregisterCanvas(*this);
}

}  // namespace engine
