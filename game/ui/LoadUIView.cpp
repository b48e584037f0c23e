/*
 * Fades the curtain between menu screens in unscaled time, so a paused game does not hold it up.
 * Both entry points stop the running fade and start FadeCurtain from the current alpha. A fade
 * stopped this way does not reach its callback.
 */
#include "game/ui/LoadUIView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/CanvasGroup.h"

namespace game {
namespace {

engine::Routine FadeCurtain(LoadUIView& curtain, float to, std::function<void()> callback, bool hideAfter) {
    engine::CanvasGroup* group = curtain.canv;
    const float from = group != nullptr ? group->alpha : to;
    for (float t = 0; t < LoadUIView::kFadeSeconds;) {
        co_await engine::NextFrame{};
        t += engine::World::Current().unscaledDeltaTime();
        if (group != nullptr)
            group->alpha = engine::Mathf::LerpUnclamped(from, to, engine::Mathf::Clamp01(t / LoadUIView::kFadeSeconds));
    }
    // Runs while the curtain is still active; deactivation comes after it.
    if (callback) callback();
    if (hideAfter) curtain.gameObject().SetActive(false);
}

}  // namespace

void LoadUIView::Awake() { engine::Bind(*this, canv, ""); }

void LoadUIView::StartoadView(std::function<void()> callback) {
    gameObject().SetActive(true);
    StopAllCoroutines();
    StartCoroutine(FadeCurtain(*this, 1.0f, std::move(callback), false));
}

void LoadUIView::EndLoadView(std::function<void()> callback) {
    if (!gameObject().activeInHierarchy()) {
        // There is nothing on screen to fade, but the caller still gets its callback, at once.
        if (callback) callback();
        return;
    }
    StopAllCoroutines();
    StartCoroutine(FadeCurtain(*this, 0.0f, std::move(callback), true));
}

}  // namespace game
