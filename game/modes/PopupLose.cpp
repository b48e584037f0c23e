/*
 * Runs the defeat popup from its opening until the battle is left. Show resets the state of the
 * showing, ends the fight, reports the loss and may put a sale offer on top. After that a button
 * either opens a dialog over the popup or goes through Leave, which sets the target view and
 * changes the scene. While the guided overlay runs, the upgrade button and the back key advance it
 * first. The leaving_ flag is shared by Leave and OnReplay, so a second press cannot start another
 * way out.
 */
#include "game/modes/PopupLose.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/battle/InGameManager.h"
#include "game/battle/TutorialScene.h"
#include "game/ui/TutorialView1.h"
#include "game/core/AudioManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/GameManager.h"
#include "game/core/Localize.h"
#include "game/heroes/UpgradeHint.h"
#include "game/modes/BoosterDialog.h"
#include "game/modes/LoseRules.h"
#include "game/modes/SelectMapView.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/PopupIapParams.h"
#include "game/ui/DialogManager.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

void Click() {
    if (AudioManager::Exists()) AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
}

void ShowShop(PopupIapParams::TypePopup panel) {
    DialogManager::I().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(panel));
}

}  // namespace

void PopupLose::Awake() { Wire(); }

void PopupLose::Wire() {
    // Awake and Show both come here, in whichever order. A second pass would add each listener
    // again, and one press would then act twice.
    if (wired_) return;
    wired_ = true;
    engine::Bind(*this, rtfShop, "Content/Ways/BtnUpgrade");
    engine::Bind(*this, noteUpgrade, "Content/Ways/BtnUpgrade/Note");
    engine::Bind(*this, rtfTalent, "Content/Ways/BtnTalent");
    engine::Bind(*this, imgTalent, "Content/Ways/BtnTalent/Icon");
    engine::Bind(*this, btnConvert, "Content/Ways/BtnConvert");
    engine::Bind(*this, rtfSpin, "Content/Ways/BtnSpin");
    engine::Bind(*this, noteSpin, "Content/Ways/BtnSpin/Note");
    engine::Bind(*this, btnCoinPacks, "Content/Shop/BtnCoins");
    engine::Bind(*this, btnGemPacks, "Content/Shop/BtnGems");
    engine::Bind(*this, btnReplay, "Content/Buttons/BtnReplay");
    engine::Bind(*this, btnHome, "Content/Buttons/BtnHome");
    tutorialOverlay = TutorialView1::Find(gameObject(), "TutorialUpgrade");
    // A layout without the overlay leaves both pointers null, and TutorialRunning then answers
    // false.
    tutorialView = tutorialOverlay != nullptr ? &tutorialOverlay->gameObject() : nullptr;
    const auto wire = [this](engine::Button* button, void (PopupLose::*action)()) {
        // A button missing from the layout is skipped, so the others still get their listeners.
        if (button == nullptr) return;
        button->onClick.AddListener([this, action] {
            Click();
            (this->*action)();
        });
    };
    wire(rtfShop, &PopupLose::OnUpgrade);
    wire(rtfTalent, &PopupLose::OnTalents);
    wire(btnConvert, &PopupLose::OnConvert);
    wire(rtfSpin, &PopupLose::OnSpin);
    wire(btnCoinPacks, &PopupLose::OnShowCoinPacks);
    wire(btnGemPacks, &PopupLose::OnShowGemPacks);
    wire(btnReplay, &PopupLose::OnReplay);
    wire(btnHome, &PopupLose::OnHome);
}

// The overlay has to be settled before the sale roll, because TutorialRunning is one of the inputs
// to that decision. Clearing leaving_ makes the buttons work again when the popup is shown once
// more.
void PopupLose::Show() {
    Wire();
    gameObject().SetActive(true);
    leaving_ = false;
    saleOffer_.clear();
    Localize();
    if (AudioManager::Exists()) {
        AudioManager::I().StopMusic();
        AudioManager::I().PlaySound(MenuSoundIndex::POPUP_LOSE);
    }
    auto user = CurrentUser::main();
    // The note is lit when no countdown is running, and also when there is no user to ask.
    if (noteSpin != nullptr) noteSpin->SetActive(user == nullptr || !user->_FreeSpinVideoSchedule.IsCounDown());

    GameManager& game = GameManager::I();
    // The hero just played can take its next level: the upgrade button's
    // overlay is scheduled, once per installation.
    if (UpgradeHint::CanLevelUp(game.player()) && engine::PlayerPrefs::GetInt(kTutorialViewKey, 0) == 0)
        engine::PlayerPrefs::SetInt(kTutorialViewKey, 1);
    if (noteUpgrade != nullptr) noteUpgrade->SetActive(UpgradeHint::AnyHeroCanImprove());
    // Comes after the key may have been set above, so an overlay scheduled by this very defeat can
    // start in the same showing. If the hero screen cannot open, the overlay is hidden and the key
    // keeps its value.
    if (ViewManager::I().CanShow(ViewIndex::ShopView)) {
        TutorialView1::Show(tutorialOverlay);
    } else if (tutorialView != nullptr) {
        tutorialView->SetActive(false);
    }

    if (InGameManager::Exists()) InGameManager::I().isFighting = false;
    const int level = GameManager::GetLevelCurrent(SelectMapView::LevelSelected(), SelectMapView::MapSelected());
    if (AnalyticsManager::Exists()) AnalyticsManager::instance().winrate(level, "lose", "");

    const int roll = world().RandomStream(kRandomStream).Range(1, 3);
    if (LoseRules::TakeSaleOffer(roll, TutorialScene::isTutorial(), TutorialRunning())) {
        // Stands for every pack number other than 0 and 1.
        DialogIndex offer = DialogIndex::PackCombo;
        switch (game.RandomSalePack()) {
            case 0: offer = DialogIndex::PopupRemoveAds; break;
            case 1: offer = DialogIndex::PopupPackMoney; break;
            default: break;
        }
        saleOffer_ = DialogIndexName(offer);
        engine::LogInfo("[PopupLose] sale offer " + saleOffer_);
        DialogManager::I().Show(offer);
    }
    // Only the icon turns grey. The button still answers, and OnTalents then explains what is
    // needed.
    if (imgTalent != nullptr) imgTalent->grey = !LoseRules::TalentsOpen();
}

void PopupLose::Localize() {
    for (const LocalizeMono& label : localizeMonos) label.OnShow();
}

void PopupLose::Off() { gameObject().SetActive(false); }

// Asks for the hierarchy state, so an overlay inside a hidden popup does not count as running.
bool PopupLose::TutorialRunning() const { return tutorialView != nullptr && tutorialView->activeInHierarchy(); }

// ---------------------------------------------------------------- buttons

void PopupLose::Leave(ViewIndex view, bool afterInterstitial) {
    if (leaving_) return;
    // A screen not built yet: the popup stays, rather than a menu with nothing on it.
    if (!ViewManager::I().CheckCanShow(view)) return;
    // Set before the advert is requested, so presses made while it is up are ignored. Only the
    // next Show clears it.
    leaving_ = true;
    // The callback may run after the popup is gone, hence the Ref: the menu target and the scene
    // change still happen, and only hiding the popup is skipped. The target view is set before the
    // scene changes.
    auto go = [self = engine::Ref<PopupLose>(this), view] {
        GameManager::I().ClearToMenu(view, nullptr);
        if (InGameManager::Exists()) InGameManager::I().ChangeScene();
        if (self) self->Off();
    };
    if (afterInterstitial && AdsManager::Exists()) {
        AdsManager::I().ShowInterstitial(go);
    } else {
        go();
    }
}

void PopupLose::OnHome() { Leave(ViewIndex::MenuView, true); }

void PopupLose::OnSpin() { Leave(ViewIndex::CasinoView, true); }

void PopupLose::OnUpgrade() {
    if (TutorialRunning()) {
        // The overlay pointed here: it is done, and straight to the hero screen, no advert in between.
        TutorialView1::Advance(tutorialOverlay);
        Leave(ViewIndex::ShopView, false);
        return;
    }
    Leave(ViewIndex::ShopView, true);
}

void PopupLose::OnReplay() {
    // leaving_ is checked here but not set, since opening the booster dialog does not yet leave
    // the battle and the other buttons must go on working if it is closed.
    if (leaving_) return;
    auto params = std::make_shared<BoosterDialogParams>();
    params->eType = BoosterDialogParams::EType::REPLAY;
    params->objDestroy = &gameObject();
    // A defeat leaves the selection where it was: the replay fights the same level.
    params->PrevLevel = SelectMapView::LevelSelected();
    params->PrevMap = SelectMapView::MapSelected();
    DialogManager::I().Show(DialogIndex::BoosterDialog, params);
}

void PopupLose::OnConvert() { DialogManager::I().Show(DialogIndex::PopupConvert); }

void PopupLose::OnTalents() {
    // The dialog opens only when the rules allow it; otherwise a message names the required total
    // level, taken from LoseRules.
    if (LoseRules::TalentsOpen()) {
        DialogManager::I().Show(DialogIndex::popupTalent);
        return;
    }
    auto message = std::make_shared<MessageDialogParams>(Localisation().Format(
        "Other.WarningFeature", std::to_string(LoseRules::kTalentsFromTotalLevel), "1", game::Localize("Other.Talents")));
    DialogManager::I().Show(DialogIndex::MessageDialog, message);
}

void PopupLose::OnShowCoinPacks() { ShowShop(PopupIapParams::TypePopup::COINS); }

void PopupLose::OnShowGemPacks() { ShowShop(PopupIapParams::TypePopup::GEMS); }

// ---------------------------------------------------------------- every frame

void PopupLose::Update() {
    auto* controls = world().FindService<engine::TouchControls>();
    // The back press goes to the topmost thing first: the overlay, then an open dialog, and only
    // then the way home. Each case returns, so one press never does two of these.
    if (controls == nullptr || !controls->BackPressed()) return;
    if (TutorialRunning()) {
        // The upgrade overlay has one step: advancing it ends it.
        TutorialView1::Advance(tutorialOverlay);
        return;
    }
    if (DialogManager::Exists() && DialogManager::I().HideOnBackKey()) return;
    OnHome();
}

}  // namespace game
