/*
 * Covers the screen with a curtain while a scene loads and shows how far the load has come.
 * ShowBackground raises the loading flag and starts one routine that fades the curtain in and then
 * runs LoadScene, which polls the load once per frame. HideBackground replaces the running routine
 * with a fade out that ends by deactivating the curtain. While the flag is up, ShowBackground
 * ignores further requests.
 */
#include "game/ui/LoadMainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/serial/Format.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameTypes.h"
#include "game/core/Localize.h"

namespace game {
namespace {

// The curtain fades in real time: it is also shown from the paused battle.
engine::Routine Fade(engine::CanvasGroup* group, engine::Image* image, float to, float seconds) {
    // Starting from the present alpha lets a fade that interrupts another go on without a jump. A
    // missing part is skipped below.
    const float fromGroup = group != nullptr ? group->alpha : to;
    const float fromImage = image != nullptr ? image->color.a : to;
    for (float t = 0; t < seconds;) {
        co_await engine::NextFrame{};
        t += engine::World::Current().unscaledDeltaTime();
        // The clamp makes a long last frame land on the target: t = 0.36 of 0.3 seconds would give
        // 1.2 and overshoot, since the lerp itself does not clamp.
        const float k = engine::Mathf::Clamp01(t / seconds);
        if (group != nullptr) group->alpha = engine::Mathf::LerpUnclamped(fromGroup, to, k);
        if (image != nullptr) image->color.a = engine::Mathf::LerpUnclamped(fromImage, to, k);
    }
}

engine::Routine FadeInThenLoad(LoadMainMenu& curtain, int sceneIndex) {
    co_await Fade(curtain.canv, curtain.imgLoading, 1.0f, LoadMainMenu::kFadeSeconds);
    co_await curtain.LoadScene(sceneIndex);
}

engine::Routine FadeOutThenHide(LoadMainMenu& curtain) {
    co_await Fade(curtain.canv, curtain.imgLoading, 0.0f, LoadMainMenu::kFadeSeconds);
    curtain.gameObject().SetActive(false);
}

}  // namespace

void LoadMainMenu::Awake() {
    engine::Bind(*this, canv, "");
    engine::Bind(*this, imgLoading, "Background");
    engine::Bind(*this, obj, "Decoration");
    engine::Bind(*this, textLoading, "TextLoading");
    engine::Bind(*this, imgProgress, "Progress/Fill");
    engine::Bind(*this, progressTx, "Percent");
}

void LoadMainMenu::ShowBackground(int sceneIndex) {
    if (loading_) {
        // A second request while a scene loads (a second press of play) changes nothing.
        engine::LogInfo("[LoadMainMenu] a scene is already loading");
        return;
    }
    loading_ = true;
    gameObject().SetActive(true);
    if (obj != nullptr) obj->SetActive(true);
    SetLoadingText();
    if (!subscribedToLanguage_) {
        // Once for the curtain's life, not once per showing.
        subscribedToLanguage_ = true;
        Localisation().OnLanguageChanged.Subscribe(this, [this] { SetLoadingText(); });
    }
    // Ends a fade out still in progress, whose last step would deactivate the curtain in the
    // middle of the new load.
    StopAllCoroutines();
    StartCoroutine(FadeInThenLoad(*this, sceneIndex));
}

void LoadMainMenu::HideBackground() {
    if (!gameObject().activeInHierarchy()) return;
    StopAllCoroutines();
    // The stopped routine can no longer clear the flag, and left up it would block the next
    // ShowBackground.
    loading_ = false;
    StartCoroutine(FadeOutThenHide(*this));
}

engine::Routine LoadMainMenu::LoadScene(int index) {
    loading_ = true;
    auto op = world().scenes().LoadSceneAsync(index);
    for (;;) {
        // Cut to a whole percent: a progress of 0.456 shows 45% and fills the bar to 0.45. The
        // loop ends once this reaches 100.
        percent_ = static_cast<int>(op->progress() * 100.0f);
        if (progressTx != nullptr) progressTx->text = engine::Format("{0}%", percent_);
        if (imgProgress != nullptr) imgProgress->fillAmount = static_cast<float>(percent_) / 100.0f;
        if (percent_ >= 100) break;
        co_await engine::NextFrame{};
    }
    loading_ = false;
    // For another index this routine leaves the curtain up.
    if (index == SceneIndex::Tutorial) HideBackground();
}

void LoadMainMenu::SetLoadingText() {
    if (textLoading != nullptr) textLoading->text = Localize("Other.Loading") + "...";
}

void LoadMainMenu::OnDestroy() {
    // The listener captures this object, so it must not outlive it.
    if (subscribedToLanguage_) Localisation().OnLanguageChanged.Unsubscribe(this);
}

}  // namespace game
