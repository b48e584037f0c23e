/*
 * Gathers the HUD's parts, plays its banners, and starts the coroutines that end a match or bring
 * the next opponent. Awake looks the parts up by path and hides those not yet wanted, so later
 * methods test for null before using them. ActEndFight records a won VERSUS fight and then hands
 * over to EndOfFight, whose routines call back into PlayBanner and HideBanner. Ultimate moves
 * scale the parts listed in tfAllUI, and Update routes the back key to the topmost thing that can
 * take it.
 */
#include "game/battle/InGameGUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BattleMatch.h"
#include "game/battle/CameraFxHandle.h"
#include "game/battle/EndOfFight.h"
#include "game/battle/FxSkill.h"
#include "game/battle/InGameManager.h"
#include "game/battle/PauseView.h"
#include "game/battle/TutorialScene.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameTypes.h"
#include "game/fighters/BaseCharacter.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/DialogManager.h"
#include "game/ui/ViewManager.h"

namespace game {

namespace {

engine::GameObject* Optional(const engine::GameObject& root, const char* path) {
    return engine::FindRelative(root, path);
}

}  // namespace

void InGameGUI::Awake() {
    BattleMatch::Install(world());
    const engine::GameObject& self = gameObject();
    if (engine::GameObject* o = Optional(self, "P1Hub")) p1Hub = engine::Ref<Hub>(o->GetComponent<Hub>());
    if (engine::GameObject* o = Optional(self, "P2Hub")) p2Hub = engine::Ref<Hub>(o->GetComponent<Hub>());
    skePlay = Optional(self, "Banner");
    if (skePlay != nullptr) {
        txtBanner = skePlay->GetComponent<engine::Text>();
        skePlay->SetActive(false);
    }
    winImg = Optional(self, "WinImg");
    loseImg = Optional(self, "LoseImg");
    pushBtn = Optional(self, "PushBtn");
    menuBtn = Optional(self, "MenuBtn");
    tfControl = Optional(self, "Controls");
    tfControlLeft = Optional(self, "Controls/Left");
    tfControlRight = Optional(self, "Controls/Right");
    if (engine::GameObject* o = Optional(self, "FxSkill")) fxSkill = engine::Ref<FxSkill>(o->GetComponent<FxSkill>());
    for (engine::GameObject* part : {p1Hub ? &p1Hub->gameObject() : nullptr, p2Hub ? &p2Hub->gameObject() : nullptr,
                                     menuBtn, tfControl}) {
        // Null parts are left out here, which lets ScaleAllUI use the entries without a check.
        if (part != nullptr) tfAllUI.push_back(part);
    }
    for (engine::GameObject* hidden : {winImg, loseImg, pushBtn, menuBtn}) {
        if (hidden != nullptr) hidden->SetActive(false);
    }
    if (menuBtn != nullptr) {
        if (auto* button = menuBtn->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnPause(); });
    }
}

void InGameGUI::Start() {
    // A tall screen keeps the controls clear of its rounded corners.
    auto* ui = world().FindService<engine::UiSystem>();
    const engine::Vec2 screen = ui != nullptr ? ui->ScreenSize() : engine::UiSystem::kDefaultScreenSize;
    // The height is tested first to avoid dividing by zero. A 2400 by 1080 screen has a ratio of
    // about 2.22 and gets the insets; 1920 by 1080, at about 1.78, does not.
    if (screen.y <= 0 || screen.x / screen.y < 2.1f || tfControl == nullptr) return;
    if (auto* rect = tfControl->GetComponent<engine::RectTransform>()) {
        rect->SetOffsetMin({kTallScreenInset, 0});
        rect->SetOffsetMax({-kTallScreenInset, 0});
    }
    // Each group takes its own shift inward as well, clear of the rounded corners.
    const auto shift = [](engine::GameObject* group, float dx) {
        if (group == nullptr) return;
        if (auto* rect = group->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vec2{dx, 0});
        }
    };
    // This adds to the panel's own inset: a group anchored to the panel's left edge ends up 100
    // units further in, 50 from the panel and 50 from here.
    shift(tfControlLeft, kTallScreenInset);
    shift(tfControlRight, -kTallScreenInset);
}

void InGameGUI::AttachOffers() {
    auto& resources = world().Service<engine::Resources>();
    for (auto [path, field] : {std::pair{kLuckyCardLayout, &objLuckyCard}, std::pair{kFreeSpinLayout, &objFreeSpin}}) {
        // An offer that is already attached is kept, so a repeated call does not create a second
        // copy.
        if (*field) continue;
        auto layout = resources.Load<engine::Template>(path);
        if (!layout) {
            // The Ref stays empty, which EndOfFight reads as no offer, and the fight goes straight
            // on to its popup.
            engine::LogWarning(std::string("[Battle] no layout ") + path + ": that offer is not made");
            continue;
        }
        engine::GameObject& offer = world().Instantiate(*layout);
        offer.SetActive(false);
        offer.SetParent(&gameObject(), false);
        *field = engine::Ref<engine::GameObject>(&offer);
    }
}

Hub& InGameGUI::PlayerHub() {
    // The new panel is stored, so later calls return the same one. It is not added to tfAllUI
    // here, and it sits on the HUD's own object, which must not be scaled away with the other
    // parts.
    if (!p1Hub) p1Hub = engine::Ref<Hub>(&gameObject().AddComponent<Hub>());
    return *p1Hub;
}

Hub& InGameGUI::NpcHub() {
    if (!p2Hub) p2Hub = engine::Ref<Hub>(&gameObject().AddComponent<Hub>());
    return *p2Hub;
}

void InGameGUI::ActEndFight(bool playerWon) {
    ++endFightCalls;
    lastEndFightWon = playerWon;
    startShowDeadOne = false;
    ShowMenuButton(false);
    // The win is recorded before the coroutine starts, because that routine spends seconds on the
    // camera and perhaps an offer, and the scene could be left in the meantime.
    if (playerWon && GameManager::I().gameMode == GameMode::VERSUS && InGameManager::Exists()) {
        const InGameManager& battle = InGameManager::I();
        const BaseCharacter* player = battle.Player.get();
        // A missing player counts as 0 of 0 HP, which records the win without the health star.
        EndOfFight::RecordStoryWin(battle.fightTime, player != nullptr ? player->HP() : 0,
                                   player != nullptr ? player->MaxHP() : 0);
    }
    StartCoroutine(playerWon ? EndOfFight::PlayerWin(*this) : EndOfFight::NpcWin(*this));
}

void InGameGUI::ReadyFX() {
    ++readyFxCalls;
    if (AudioManager::Exists()) AudioManager::I().PlaySound(MenuSoundIndex::FIGHT);
    if (skePlay != nullptr) StartCoroutine(ShowBanner("FIGHT!"));
}

engine::Routine InGameGUI::ShowBanner(const char* text) {
    PlayBanner(text);
    co_await engine::WaitForSeconds{kBannerSeconds};
    HideBanner();
}

void InGameGUI::PlayBanner(const char* text) {
    if (skePlay == nullptr) return;
    auto& tweens = world().Service<engine::TweenSystem>();
    // Tweens left from an earlier banner would overwrite the scale and alpha set below. The text
    // component sits on this same object, so its fade is meant to go with them.
    tweens.KillTweensOf(*skePlay);
    skePlay->transform().localScale = {kBannerFromScale, kBannerFromScale, 1};
    skePlay->SetActive(true);
    tweens.Scale(skePlay->transform(), 1.0f, kBannerInSeconds).SetEase(engine::Ease::OutBack);
    if (txtBanner != nullptr) {
        txtBanner->text = text;
        txtBanner->color.a = 0;
        // The fade takes half as long as the scaling, about 0.18 seconds, so the text is opaque
        // before it settles.
        tweens.Fade(*txtBanner, 1.0f, kBannerInSeconds * 0.5f);
    }
}

void InGameGUI::HideBanner() {
    if (skePlay == nullptr) return;
    world().Service<engine::TweenSystem>().KillTweensOf(*skePlay);
    // Killing a tween can leave the scale or alpha partway, so both are put back to their resting
    // values for the next use.
    skePlay->transform().localScale = {1, 1, 1};
    if (txtBanner != nullptr) txtBanner->color.a = 1;
    skePlay->SetActive(false);
}

void InGameGUI::ShowMenuButton(bool show) {
    menuShown = show;
    if (menuBtn != nullptr) menuBtn->SetActive(show);
}

void InGameGUI::WinFX() {
    ++winFxCalls;
    StartCoroutine(EndOfFight::Banner(*this, true));
}

void InGameGUI::LoseFX() {
    ++loseFxCalls;
    StartCoroutine(EndOfFight::Banner(*this, false));
}

// Clears the shown flags together with the images, so the recorded state matches the screen.
void InGameGUI::HideAll() {
    if (winImg != nullptr) winImg->SetActive(false);
    if (loseImg != nullptr) loseImg->SetActive(false);
    winImgShown = false;
    loseImgShown = false;
}

void InGameGUI::OnPause() {
    // The pause button and the back key both come through here, so this one test covers both, and
    // a refused pause is not counted.
    if (TutorialScene::isTutorial()) return;
    ++pauseCalls;
    (void)PauseView::Open();
}

void InGameGUI::ScaleAllUI(float scale) {
    if (TutorialScene::isTutorialUI()) return;
    // A move that ends after the match was decided (the player fell during
    // its own ultimate) brings the panels back, never the controls.
    const bool decided = InGameManager::Exists() && InGameManager::I().result().has_value();
    for (engine::GameObject* part : tfAllUI) {
        // Just the way back is blocked: scale 0 still reaches the controls after the result, where
        // they are hidden anyway.
        if (scale > 0 && decided && part == tfControl) continue;
        part->transform().localScale = {scale, scale, 1};
    }
}

void InGameGUI::OnShowUI() { ScaleAllUI(1); }

void InGameGUI::OnHideUI() { ScaleAllUI(0); }

// The back key goes to the first taker in order: a popup of the view manager, then an open dialog,
// then the pause of a running fight. Changing the order would let the fight pause behind an open
// popup.
void InGameGUI::Update() {
    auto* controls = world().FindService<engine::TouchControls>();
    if (controls == nullptr || !controls->BackPressed()) return;
    if (ViewManager::Exists() && ViewManager::I().PopupTakesBackKey()) return;
    if (DialogManager::Exists()) {
        if (BaseDialog* dialog = DialogManager::I().CurrentDialog(); dialog != nullptr && dialog->isShow) {
            // A dialog with isSkipDevice set stays open, yet it still uses up the key, so nothing
            // behind it reacts.
            if (!dialog->isSkipDevice) DialogManager::I().Hide();
            return;
        }
    }
    if (!InGameManager::Exists()) return;
    const InGameManager& battle = InGameManager::I();
    // Not again while paused or while the pause view is up.
    if (battle.pause) return;
    if (ViewManager::Exists() && ViewManager::I().CurrentView() == ViewIndex::PauseView) return;
    if (battle.isFighting) OnPause();
}

void InGameGUI::ActShowNewEnemy() {
    ++newEnemyCalls;
    // Reset before the routine starts; a true left from the previous opponent would end its wait
    // at once.
    startShowDeadOne = false;
    StartCoroutine(ShowNewEnemy());
}

engine::Routine InGameGUI::ShowNewEnemy() {
    if (CameraFxHandle::Exists()) CameraFxHandle::I().ShowP2(0, false);
    // Holds until the beaten fighter is reported down, then one more second passes before the next
    // opponent is created. There is no timeout, so survival does not go on until the flag is set.
    co_await engine::WaitUntil{[this] { return startShowDeadOne; }};
    co_await engine::WaitForSeconds{1};
    InGameManager::I().CreateNewNpcEnemy();
}

}  // namespace game
