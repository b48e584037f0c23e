/*
 * The close button, the back action and the keys all end in OnClose, which closes the curtain,
 * switches to the previous view and lifts the curtain once the switch is done. WalkedIn lifts it
 * too, for the way into this page.
 */
#include "game/ui/CreditView.h"

#include "engine/core/Log.h"
#include "engine/input/TouchControls.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalGUI.h"
#include "game/core/LoadUIView.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/ViewManager.h"

namespace game {

void CreditView::Awake() {
    View::Awake();
    engine::Button* close = nullptr;
    if (engine::Bind(*this, close, "Content/BtnClose")) close->onClick.AddListener([this] { OnClose(); });
}

void CreditView::WalkedIn() {
    View::WalkedIn();
    GlobalGUI::I().loadUIView().EndLoadView(nullptr);
}

void CreditView::Update() {
    View::Update();
    // Keys count just while this page is current and the manager is idle, so a press during a
    // switch does not ask for another.
    if (!ViewManager::Exists() || ViewManager::I().currentView() != this || !ViewManager::I().IsIdle()) return;
    if (DialogFocus::FocusRoot() != nullptr) return;  // a dialog over the page takes the keys
    const auto* kit = world().FindService<engine::TouchControls>();
    if (kit != nullptr && (kit->GetButtonDown("SUBMIT") || kit->GetButtonDown("SCREEN_TAB"))) OnClose();
}

void CreditView::OnClose() {
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    ViewManager& views = ViewManager::I();
    LoadUIView& curtain = GlobalGUI::I().loadUIView();
    if (views.stackView().empty()) {
        engine::LogWarning("[CreditView] no screen to go back to; the credits stay");
        curtain.EndLoadView(nullptr);
        return;
    }
    // The callbacks capture nothing and reach the managers anew, so they do not rely on this view
    // outliving the switch.
    curtain.StartoadView([] {
        ViewManager::I().SwitchPrevious(nullptr, [] { GlobalGUI::I().loadUIView().EndLoadView(nullptr); });
    });
}

}  // namespace game
