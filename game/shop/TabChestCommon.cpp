/*
 * Supplies the common chest's settings, wait and card builder to the shared panel, and draws its
 * free group. Update polls the wait each frame and switches to the free group when it is ready,
 * otherwise refreshing the time line. A free opening goes through the shop's video request, whose
 * callback later runs the shared opening.
 */
#include "game/shop/TabChestCommon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/CurrentUser.h"
#include "game/rewards/RewardParams.h"
#include "game/shop/PopupIAP.h"
#include "game/ui/PartActive.h"

namespace game {

TabChestCommon::TabChestCommon()
    : TabChest(Kind{kLocation, "common_key", kGemPrice, TypeMission::CHEST_COMMON, true, false}) {}

// The parts bound here sit under KeySlot/Free, so they are visible only while the base shows that
// group.
void TabChestCommon::Awake() {
    TabChest::Awake();
    engine::Bind(*this, objFreeNokey, "KeySlot/Free/NoKey");
    engine::Bind(*this, objFreeHaskey, "KeySlot/Free/HasKey");
    engine::Bind(*this, txtFreeKey, "KeySlot/Free/HasKey/Count");
}

TimedSchedule* TabChestCommon::FreeWait() const {
    const auto user = CurrentUser::main();
    return user ? &user->_CommonChestSchedule : nullptr;
}

TabChest::CardBuilder TabChestCommon::Cards() const { return &RewardParams::OnGecCommonData; }

void TabChestCommon::OnEnable() {
    TabChest::OnEnable();
    // Fills the line at once, so no stale time shows before the first Update.
    ShowWait();
}

void TabChestCommon::Update() {
    if (FreeReady()) {
        OnShowFree();
    } else {
        ShowWait();
    }
}

void TabChestCommon::ShowWait() {
    // With no profile the label keeps its previous text.
    if (const auto user = CurrentUser::main()) ShowWaitLine(user->_CommonChestSchedule.GetTimer());
}

void TabChestCommon::OnShowFree() {
    ShowFreeGroup();
    const int keys = Keys();
    // The two tests are complementary, so exactly one variant is switched on; 2 keys show "2/1".
    SetActive(objFreeNokey, keys <= 0);
    SetActive(objFreeHaskey, keys > 0);
    if (keys > 0 && txtFreeKey != nullptr) txtFreeKey->text = std::to_string(keys) + "/1";
}

void TabChestCommon::OnOpenFree() {
    // The button's look is not the rule: the wait is tested here.
    if (!FreeReady() || iapView == nullptr || iapView->VideoAsked()) {
        AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
        return;
    }
    // The reward arrives later, when the panel may be gone; a Ref can be tested then, where a raw
    // `this` would dangle.
    engine::Ref<TabChestCommon> self(this);
    iapView->AskFreeVideo(
        kLocation, [](CurrentUser& u) -> TimedSchedule& { return u._CommonChestSchedule; },
        [self] {
            if (!self) {
                engine::LogError("[TabChestCommon] the chest went away before its video's reward: nothing opened");
                return;
            }
            // Nothing is charged, and `free` is false, so OpenChest leaves the wait alone; the
            // schedule was handed to AskFreeVideo above.
            self->OpenChest([] {}, self->Cards(), false);
            self->ReportSpend(1, kLocation);
        });
}

}  // namespace game
