#include "game/battle/LoadBattle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/serial/Format.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/InGameManager.h"
#include "game/core/GameTypes.h"
#include "game/core/Localize.h"
#include "game/ui/UiFactory.h"

namespace game {

LoadBattle& LoadBattle::Build(engine::World& world, engine::GameObject& parent) {
    auto& root = ui::Stretched(world, "LoadBattle", &parent);
    auto& curtain = root.AddComponent<LoadBattle>();
    curtain.canv = &root.AddComponent<engine::CanvasGroup>();
    curtain.canv->alpha = 0;
    auto& background = ui::Stretched(world, "Background", &root);
    curtain.imgLoading = &ui::AddImage(background, "bg_arena", engine::Color(0.55f, 0.55f, 0.6f, 0));
    // Two fighters' emblems face each other above the caption.
    auto& versus = ui::Placed(world, "Versus", &root, {0.5f, 0.5f}, {0, 110}, {420, 140});
    auto& left = ui::Placed(world, "Left", &versus, {0, 0.5f}, {70, 0}, {130, 130});
    ui::AddImage(left, "emblem_loading", engine::Color(0.35f, 0.6f, 1.0f));
    auto& vs = ui::Placed(world, "Vs", &versus, {0.5f, 0.5f}, {0, 0}, {120, 90});
    ui::AddText(vs, "VS", 64, engine::TextAlign::MiddleCenter, engine::Color(1.0f, 0.8f, 0.2f)).bold = true;
    auto& right = ui::Placed(world, "Right", &versus, {1, 0.5f}, {-70, 0}, {130, 130});
    ui::AddImage(right, "emblem_loading", engine::Color(1.0f, 0.4f, 0.35f));
    curtain.obj = &versus;
    auto& label = ui::Placed(world, "TextLoading", &root, {0.5f, 0.5f}, {0, -30}, {700, 60});
    curtain.textLoading = &ui::AddText(label, "", 40);
    auto& bar = ui::Placed(world, "Progress", &root, {0.5f, 0.5f}, {0, -100}, {640, 26});
    ui::AddImage(bar, "bar_bg", engine::Color(0.2f, 0.2f, 0.25f));
    auto& fill = ui::Stretched(world, "Fill", &bar);
    curtain.imgProgress = &ui::AddImage(fill, "bar_loading");
    curtain.imgProgress->fillAmount = 0;
    auto& percent = ui::Placed(world, "Percent", &root, {0.5f, 0.5f}, {0, -145}, {200, 40});
    curtain.progressTx = &ui::AddText(percent, "0%", 28);
    root.SetActive(false);
    return curtain;
}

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
        Localisation().OnLanguageChanged.Subscribe(this, [this] { SetLoadingText(); });
    }
    percent_ = 0;
    ShowProgress();
    KillFades();
    auto& tweens = world().Service<engine::TweenSystem>();
    // Real time: the curtain must also rise while the game is stopped.
    if (imgLoading != nullptr) tweens.Fade(*imgLoading, 1.0f, kFadeSeconds).SetUpdate(true);
    auto begin = [this, callback = std::move(callback)] {
        StartCoroutine(StartLoadScene());
        if (callback) callback();
    };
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
        percent_ = std::clamp(static_cast<int>(op->progress() * 100.0f), 0, 100);
        ShowProgress();
        co_await engine::NextFrame{};
    }
    loading_ = false;
    // The new battle's pre-fight sequence says when the curtain may go.
    while (raised_) {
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
    if (!gameObject().activeInHierarchy()) return;
    raised_ = false;
    KillFades();
    auto& tweens = world().Service<engine::TweenSystem>();
    if (imgLoading != nullptr) tweens.Fade(*imgLoading, 0.0f, kFadeSeconds).SetUpdate(true);
    if (canv == nullptr) {
        gameObject().SetActive(false);
        return;
    }
    tweens.Fade(*canv, 0.0f, kFadeSeconds).SetUpdate(true).OnComplete([this] {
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
