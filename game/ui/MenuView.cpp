#include "game/ui/MenuView.h"

#include "game/core/GlobalGUI.h"
#include "game/core/LoadUIView.h"
#include "game/ui/DialogManager.h"

namespace game {

void MenuView::WalkedIn() {
    View::WalkedIn();
    GlobalGUI::I().loadUIView().EndLoadView(nullptr);
}

void MenuView::OnBack() { DialogManager::I().Show(DialogIndex::ExitGameDialog); }

}  // namespace game
