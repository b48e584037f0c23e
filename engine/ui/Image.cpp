/*
 * Draws a look or a plain box through the renderer, using the screen box and colour worked out by
 * Graphic, and can size its rect through the UI system's lookSizeProvider.
 */
#include "engine/ui/Image.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Image::SetNativeSize() {
    const UiSystem* ui = world().FindService<UiSystem>();
    // With no UI system, no provider or no known size, the rect stays as it was.
    if (ui == nullptr || !ui->lookSizeProvider) return;
    const std::optional<Vec2> size = ui->lookSizeProvider(look);
    if (!size) return;
    RectTransform& rt = rectTransform();
    rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, size->x);
    rt.SetSizeWithCurrentAnchors(RectAxis::Vertical, size->y);
}

void Image::DrawUi(Renderer& renderer, const DrawState& state) {
    const ScreenQuad q = ToScreenQuad(state.toScreen, rectTransform().rect());
    SpriteDraw s;
    s.look = look;
    s.rect = q.rect;
    s.tint = DrawColor(state.alpha);
    // Clamped again because fillAmount is public and can be set without SetFillAmount.
    s.fillAmount = Mathf::Clamp01(fillAmount);
    s.fillMethod = fillMethod;
    s.fillOrigin = fillOrigin;
    s.grey = grey;
    s.flipX = q.flipX;
    s.rotationDegrees = q.rotationDegrees;
    if (look.empty()) {
        // Only a full, unturned box can be a plain rectangle fill; a part-filled or turned one
        // still goes through DrawSprite.
        if (s.fillAmount >= 1 && q.rotationDegrees == 0) {
            renderer.FillRect(q.rect, s.tint);
            return;
        }
    }
    renderer.DrawSprite(s);
}

}  // namespace engine
