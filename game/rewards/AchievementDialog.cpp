/*
 * Runs the panel of free gift cells. Awake collects the cells and wires the close button, every
 * walk-in calls OnShow on the collected cells, and Update rewrites the remaining time each frame.
 * Closing goes through DialogManager.
 */
#include "game/rewards/AchievementDialog.h"

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/resources/LayoutTypes.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/DataManager.h"
#include "game/core/Localize.h"
#include "game/rewards/FreeGiftItem.h"
#include "game/rewards/GiftDesign.h"
#include "game/ui/DialogManager.h"

namespace game {

void AchievementDialog::Awake() {
    BaseDialog::Awake();
    engine::Bind(*this, txtTimer, "Content/Timer");
    for (int i = 0; i < static_cast<int>(gifts::kFreeCells.size()); ++i) {
        FreeGiftItem* cell = nullptr;
        // Stops at the first cell the layout lacks, so freeGifts holds no null and each position
        // in it equals the index given to Configure.
        if (!engine::Bind(*this, cell, "Content/Cells/Cell" + std::to_string(i))) break;
        cell->Configure(i);
        freeGifts.push_back(cell);
    }
    if (engine::GameObject* close = engine::FindRelative(gameObject(), "Content/BtnClose"))
        if (auto* button = close->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnBack(); });
}

void AchievementDialog::WalkIn() {
    BaseDialog::WalkIn();
    for (FreeGiftItem* cell : freeGifts) cell->OnShow();
}

void AchievementDialog::WalkOut() {
    BaseDialog::WalkOut();
    isShow = false;
}

void AchievementDialog::Update() {
    if (txtTimer == nullptr) return;
    // With no current user the label keeps its last text.
    if (auto user = CurrentUser::main())
        txtTimer->text = engine::ToUpper(Localisation().Format("Online.Warning", user->_OnedaySchedule.GetTimer()));
}

void AchievementDialog::OnBack() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    DialogManager::I().HideAndRun(this, nullptr);
}

}  // namespace game
