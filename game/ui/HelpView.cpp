/*
 * Closes the help page from its button by playing the back sound and returning to the previous
 * view, each step skipped when its manager does not exist.
 */
#include "game/ui/HelpView.h"

#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "game/core/AudioManager.h"
#include "game/ui/ViewManager.h"

namespace game {

void HelpView::Awake() {
    View::Awake();
    engine::Button* close = nullptr;
    if (engine::Bind(*this, close, "Content/BtnClose")) close->onClick.AddListener([this] { OnClose(); });
}

void HelpView::OnClose() {
    if (AudioManager::Exists()) AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    if (ViewManager::Exists()) ViewManager::I().SwitchPrevious(nullptr, nullptr);
}

}  // namespace game
