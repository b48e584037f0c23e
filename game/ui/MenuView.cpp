/*
 * Brings the menu hub on screen: the curtain raised by the leaving screen is lifted here, once the
 * base walk-in has run.
 */
#include "game/ui/MenuView.h"

#include "engine/resources/LayoutBinding.h"
#include "game/core/GlobalGUI.h"
#include "game/ui/TopUIMenu.h"
#include "game/core/LoadUIView.h"
#include "game/ui/DialogManager.h"

namespace game {

void MenuView::Awake() { engine::Bind(*this, topUIMenu, "TopUIMenu"); }

void MenuView::WalkedIn() {
    View::WalkedIn();
    GlobalGUI::I().loadUIView().EndLoadView(nullptr);
}

void MenuView::OnBack() { DialogManager::I().Show(DialogIndex::ExitGameDialog); }

}  // namespace game
