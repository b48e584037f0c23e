/*
 * Asks the player for a rating and acts on the answer. Yes marks the game as rated, saves and
 * opens the store page, while no leads to a short message dialog. Both handlers ask the manager to
 * hide this dialog before doing the rest.
 */
#include "game/ui/RatingDialog.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "game/core/AudioManager.h"
#include "game/core/BootGameManager.h"
#include "game/core/DataManager.h"
#include "game/ui/DialogManager.h"

namespace game {

void RatingDialog::Awake() {
    BaseDialog::Awake();
    engine::Button* button = nullptr;
    if (engine::Bind(*this, button, "Content/BtnYes")) button->onClick.AddListener([this] { OnYes(); });
    // Cleared so that the yes button is not carried into the second bind.
    button = nullptr;
    if (engine::Bind(*this, button, "Content/BtnNo")) button->onClick.AddListener([this] { OnNo(); });
}

void RatingDialog::OnYes() {
    AudioManager::I().PlaySound(MenuSoundIndex::CHOOSE);
    DialogManager::I().HideAndRun(this, nullptr);
    // Stored before the store page opens: the player may never come back to the game.
    DataManager& data = DataManager::I();
    // OnNo leaves this counter as it was.
    data.saveData.ratingCounter_ = kRated;
    data.SaveGameData();
    // Without a device service no page opens, but the answer is already saved.
    if (auto* device = engine::World::Current().FindService<engine::Device>()) device->OpenURL(BootGameManager::StoreLink());
}

void RatingDialog::OnNo() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    DialogManager::I().HideAndRun(this, nullptr);
    DialogManager::I().Show(DialogIndex::MessageDialog, std::make_shared<MessageDialogParams>("Thanks you!"));
}

}  // namespace game
