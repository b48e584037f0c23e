/*
 * Ties a view to the sale, the language and the back key. Setup sets the sale markers; from
 * WalkedIn on, the labels follow a language subscription keyed by the view itself, which walking
 * out or being disabled ends. A back press found in Update passes a chain of possible takers, and
 * OnBack gets only what the others leave.
 */
#include "game/ui/View.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "game/core/AudioManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/Localize.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PopupIapParams.h"
#include "game/ui/ViewManager.h"

namespace game {

void View::Setup(std::shared_ptr<ViewParams>) {
    bool sale = false;
    // With no current user the sale counts as off, and the markers are still written, so a pooled
    // instance does not keep the state of an earlier showing.
    if (auto user = CurrentUser::main()) sale = user->_X2SuperSaleSchedule.IsCounDown();
    for (engine::GameObject* marker : objX2)
        if (marker != nullptr) marker->SetActive(sale);
}

void View::WalkedIn() {
    Localize();
    Localisation().OnLanguageChanged.Subscribe(this, [this] { Localize(); });
}

void View::WalkedOut() { Unsubscribe(); }

void View::Localize() {
    for (const LocalizeMono& label : localizeMonos) label.OnShow();
}

void View::Unsubscribe() {
    // OnDisable can come while the world is going away, so neither the world nor the service is
    // taken for granted.
    if (engine::World* w = engine::World::CurrentOrNull()) {
        if (auto* localisation = w->FindService<engine::Localization>()) localisation->OnLanguageChanged.Unsubscribe(this);
    }
}

void View::OnDisable() { Unsubscribe(); }

void View::OnShowTicket() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    DialogManager::I().Show(DialogIndex::PopupLife);
}

namespace {

void ShowShopPopup(PopupIapParams::TypePopup panel) {
    DialogManager::I().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(panel));
}

}  // namespace

void View::OnShowPacks() { ShowShopPopup(PopupIapParams::TypePopup::PACKS); }
void View::OnShowGemPacks() { ShowShopPopup(PopupIapParams::TypePopup::GEMS); }
void View::OnShowCoinPacks() { ShowShopPopup(PopupIapParams::TypePopup::COINS); }
void View::OnShowChest() { ShowShopPopup(PopupIapParams::TypePopup::CHEST); }

void View::HandleDeviceBack() {
    if (AdvanceGuidedTutorial()) return;
    if (DialogManager::I().HideOnBackKey()) return;
    OnBack();
}

void View::Update() {
    auto* controls = world().FindService<engine::TouchControls>();
    if (controls == nullptr || !controls->BackPressed()) return;
    // Only the view on screen answers; a view parked off screen for set-up does not.
    if (!ViewManager::Exists() || ViewManager::I().currentView() != this) return;
    // The popup reads the same press itself; handling it here too would answer one press twice.
    if (ViewManager::I().PopupTakesBackKey()) return;
    HandleDeviceBack();
}

}  // namespace game
