/*
 * Plays a repeating shine on a child image. OnEnable finds the child once, hides it and starts
 * Sweep, which loops forever, handing a fade and a slide to the tween system on each round.
 * Without the child, or an image on it, nothing starts.
 */
#include "game/ui/UIFlashFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIFlashFX::OnEnable() {
    // The start position is read only on the first enable; a later one could catch the image in
    // mid-slide and shift the whole sweep.
    if (!looked_) {
        looked_ = true;
        if (engine::GameObject* child = gameObject().Find(kChildName)) {
            mFlashFX = child->GetComponent<engine::Image>();
            if (auto* rect = child->GetComponent<engine::RectTransform>()) mFXInitPos = rect->anchoredPosition();
        }
    }
    if (mFlashFX == nullptr) return;
    mFlashFX->color.a = 0;  // hidden until its first sweep
    StartCoroutine(Sweep());
}

engine::Routine UIFlashFX::Sweep() {
    // Buttons side by side must not shine in step.
    co_await engine::WaitForSeconds{world().RandomStream("ui").Range(0.0f, 1.0f)};
    for (;;) {
        auto& tweens = world().Service<engine::TweenSystem>();
        tweens.KillTweensOf(mFlashFX->gameObject());
        engine::Color c = engine::Color::White();
        c.a = 0;
        mFlashFX->color = c;
        // Two yoyo loops of half the duration: 0.3 s up to the peak and 0.3 s back to clear.
        tweens.Fade(*mFlashFX, kPeakAlpha, Duration * 0.5f).SetLoops(2, engine::LoopType::Yoyo);
        if (auto* rect = mFlashFX->gameObject().GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(mFXInitPos);
            tweens.AnchorPos(*rect, mFXInitPos * -1.0f, Duration);
        }
        // The tweens are not awaited, so Interval counts from the start of a sweep: with 0.6 and
        // 2.5 the image rests for 1.9 s.
        co_await engine::WaitForSeconds{Interval};
    }
}

}  // namespace game
