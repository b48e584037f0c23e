/*
 * Covers the change from the menus to a battle. EnterBattle fades the curtain in and, once it is
 * opaque, starts StartLoadScene, which follows the load and then waits for the new battle's signal
 * or for someone else to lower the curtain. raised_ ties these together: it turns away a second
 * entry, ends the waiting loop and tells a finished fade-out whether it may still switch the
 * object off.
 */
#include "game/battle/LoadBattle.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/serial/Format.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/InGameManager.h"
#include "game/core/GameTypes.h"
#include "game/core/Localize.h"
#include "game/ui/GlobalGUI.h"

namespace game {

// The curtain holder makes this curtain's object from its path.
static_assert(std::string_view(LoadBattle::kPath) == GlobalGUI::kLoadBattlePath);

void LoadBattle::Awake() {
    engine::Bind(*this, canv, "");
    engine::Bind(*this, imgLoading, "Background");
    engine::Bind(*this, obj, "Versus");
    engine::Bind(*this, textLoading, "TextLoading");
    engine::Bind(*this, imgProgress, "Progress/Fill");
    engine::Bind(*this, progressTx, "Percent");
}

// Called before each new fade, so that a fade-in and a fade-out never pull the same target in
// opposite directions.
void LoadBattle::KillFades() {
    auto& tweens = world().Service<engine::TweenSystem>();
    if (canv != nullptr) tweens.KillTweensOf(canv);
    if (imgLoading != nullptr) tweens.KillTweensOf(imgLoading);
}

void LoadBattle::EnterBattle(std::function<void()> callback) {
    if (raised_) {
        // A second tap on the way into the fight changes nothing.
        engine::LogInfo("[LoadBattle] the battle is already being entered");
        return;
    }
    raised_ = true;
    gameObject().SetActive(true);
    if (obj != nullptr) obj->SetActive(true);
    SetLoadingText();
    if (!subscribedToLanguage_) {
        subscribedToLanguage_ = true;  // once for the curtain's life
        // The handler captures this, so OnDestroy has to remove it before the curtain is gone.
        Localisation().OnLanguageChanged.Subscribe(this, [this] { SetLoadingText(); });
    }
    percent_ = 0;
    ShowProgress();
    KillFades();
    auto& tweens = world().Service<engine::TweenSystem>();
    // Real time: the curtain must also rise while the game is stopped.
    if (imgLoading != nullptr) tweens.Fade(*imgLoading, 1.0f, kFadeSeconds).SetUpdate(true);
    // The callback runs as soon as loading has been started, not when the battle scene is ready.
    auto begin = [this, callback = std::move(callback)] {
        StartCoroutine(StartLoadScene());
        if (callback) callback();
    };
    // With no canvas group there is no fade to wait for, so loading begins at once.
    if (canv == nullptr) {
        begin();
        return;
    }
    tweens.Fade(*canv, 1.0f, kFadeSeconds).SetUpdate(true).OnComplete(std::move(begin));
}

engine::Routine LoadBattle::StartLoadScene() {
    loading_ = true;
    auto op = world().scenes().LoadSceneAsync(SceneIndex::Battle);
    percent_ = 0;
    while (percent_ < 100) {
        // The cast cuts off the fraction, so 0.456 shows 45% and 0.999 still shows 99%. The loop
        // therefore ends only when progress reaches 1.
        percent_ = std::clamp(static_cast<int>(op->progress() * 100.0f), 0, 100);
        ShowProgress();
        co_await engine::NextFrame{};
    }
    loading_ = false;
    // The new battle's pre-fight sequence says when the curtain may go.
    while (raised_) {
        // Looked up afresh each frame, because the new battle's manager may not exist yet when the
        // load reports done. If HideLoadBattle is called directly, raised_ falls and the loop ends
        // by itself.
        const InGameManager* battle = world().FindObjectOfType<InGameManager>();
        if (battle != nullptr && battle->hideLoading) {
            HideLoadBattle();
            break;
        }
        co_await engine::NextFrame{};
    }
}

void LoadBattle::ShowProgress() {
    if (progressTx != nullptr) progressTx->text = engine::Format("{0}%", percent_);
    if (imgProgress != nullptr) imgProgress->fillAmount = static_cast<float>(percent_) / 100.0f;
}

void LoadBattle::HideLoadBattle() {
    // Makes a repeated call harmless: StartFight calls this again after each revive, when the
    // curtain is long gone.
    if (!gameObject().activeInHierarchy()) return;
    // Lowered before the fade rather than after it, so EnterBattle can raise the curtain again
    // while it is still fading out.
    raised_ = false;
    KillFades();
    auto& tweens = world().Service<engine::TweenSystem>();
    if (imgLoading != nullptr) tweens.Fade(*imgLoading, 0.0f, kFadeSeconds).SetUpdate(true);
    if (canv == nullptr) {
        gameObject().SetActive(false);
        return;
    }
    tweens.Fade(*canv, 0.0f, kFadeSeconds).SetUpdate(true).OnComplete([this] {
        // If the curtain was raised again in the meantime, the object must stay active for the new
        // entry.
        if (!raised_) gameObject().SetActive(false);
    });
}

void LoadBattle::SetLoadingText() {
    if (textLoading != nullptr) textLoading->text = Localize("Other.Loading") + "...";
}

void LoadBattle::OnDestroy() {
    if (subscribedToLanguage_) Localisation().OnLanguageChanged.Unsubscribe(this);
}

}  // namespace game
