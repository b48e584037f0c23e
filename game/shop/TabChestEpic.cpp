/*
 * Adds the epic chest's free group, ten-chest purchase and guided overlay to the shared panel.
 * AfterChestStarted may launch the overlay, Update then steers groups and back key while it runs,
 * and AfterKeyOpening walks it on after a key is used. The shop's isSkipDevice flag is shared
 * state: whatever HoldBackKey sets must be released by Update or OnDisable.
 */
#include "game/shop/TabChestEpic.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/Localize.h"
#include "game/rewards/RewardParams.h"
#include "game/shop/PopupIAP.h"
#include "game/ui/TutorialView1.h"

namespace game {

// The two flags mean the opening sound plays after the cards are credited, and epic keys open it.
TabChestEpic::TabChestEpic()
    : TabChest(Kind{kLocation, "epic_key", kGemPrice, TypeMission::CHEST_EPIC, false, true}) {}

void TabChestEpic::Awake() {
    // Must come first: it finds iapView, which the overlay lookup below needs.
    TabChest::Awake();
    engine::Bind(*this, txtKeyFree2, "KeySlot/Free/Keys/Count");
    engine::Bind(*this, txtOpen1, "BtnGem/Label");
    engine::Bind(*this, txtOpen2, "BtnGemx10/Label");
    engine::Button* tenChests = nullptr;
    if (engine::Bind(*this, tenChests, "BtnGemx10")) tenChests->onClick.AddListener([this] { OnOpenGemx10(); });
    // The overlay dims the whole shop, so it hangs from the shop's root.
    if (iapView != nullptr) tutorialKey = TutorialView1::Find(iapView->gameObject(), "TutorialChest");
}

TimedSchedule* TabChestEpic::FreeWait() const {
    const auto user = CurrentUser::main();
    return user ? &user->_EpicChestSchedule : nullptr;
}

TabChest::CardBuilder TabChestEpic::Cards() const { return &RewardParams::OnGetEpicData; }

bool TabChestEpic::TutorialRunning() const { return TutorialView1::Running(tutorialKey); }

void TabChestEpic::OnChestShown() {
    // Only the word is upper-cased; the count is appended afterwards, so its "x" stays small.
    const std::string open = engine::ToUpper(game::Localize("Chest.Open"));
    if (txtOpen1 != nullptr) txtOpen1->text = open + " x1";
    if (txtOpen2 != nullptr) txtOpen2->text = open + " x10";
}

void TabChestEpic::AfterChestStarted() {
    if (engine::PlayerPrefs::GetInt(kMenuTutorialKey, 0) != kMenuTutorialShown) return;
    // The key moves from 2 to 33 before the overlay shows, so the next enabling fails the test
    // above and cannot start it again.
    engine::PlayerPrefs::SetInt(kMenuTutorialKey, kMenuTutorialPassedOn);
    engine::PlayerPrefs::SetInt(kTutorialKey, 1);
    TutorialView1::Show(tutorialKey);
}

void TabChestEpic::HoldBackKey(bool hold) {
    // Update calls this every frame; writing only on a change keeps it from overwriting
    // isSkipDevice when this panel is not the one holding it.
    if (iapView == nullptr || hold == holdingBack_) return;
    holdingBack_ = hold;
    iapView->isSkipDevice = hold;
}

void TabChestEpic::Update() {
    const bool back = world().Service<engine::TouchControls>().BackPressed();
    const bool running = TutorialRunning();
    if (running) {
        HoldBackKey(true);
    } else if (!back) {
        // Let go a frame late: the press that ended the overlay is not also a close.
        HoldBackKey(false);
    }
    if (running && back) {
        // The press is spent on the overlay; returning leaves the groups until next frame, when
        // the overlay's new state is read.
        TutorialView1::Advance(tutorialKey);
        return;
    }
    if (running) {
        // The overlay points at the key opening, whatever the free chest's state.
        if (Keys() <= 0) {
            OnShowNokey();
        } else {
            OnShowHasKey();
        }
    } else if (FreeReady()) {
        OnShowFree();
    } else if (const auto user = CurrentUser::main()) {
        ShowWaitLine(user->_EpicChestSchedule.GetTimer());
    }
}

// Update no longer runs on a disabled panel, so the hold is released here; otherwise the shop
// would keep isSkipDevice set after the tab is left.
void TabChestEpic::OnDisable() {
    TabChest::OnDisable();
    // The overlay hangs outside the panel: it goes with the tab.
    if (tutorialKey != nullptr && tutorialKey->gameObject().activeSelf()) tutorialKey->gameObject().SetActive(false);
    HoldBackKey(false);
}

void TabChestEpic::OnShowFree() {
    ShowFreeGroup();
    // The free chest counts as one more opening: 2 keys show "3", and none shows "1".
    if (txtKeyFree2 != nullptr) txtKeyFree2->text = std::to_string(Keys() + 1);
}

void TabChestEpic::AfterKeyOpening() {
    if (TutorialRunning()) TutorialView1::Advance(tutorialKey);
}

void TabChestEpic::OnOpenFree() {
    // The group's look is not the rule: the wait is tested here.
    if (!FreeReady()) {
        AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
        return;
    }
    // No charge, and `free` is true, so OpenChest restarts the wait in the same save as the cards;
    // a second tap then fails FreeReady.
    OpenChest([] {}, Cards(), true);
    ReportSpend(1, kLocation);
}

// Ten chests for 3600 gems, against 4000 bought singly. Spend and report carry the ten-chest
// location, while OpenChest's log still names the panel's own.
void TabChestEpic::OnOpenGemx10() { OpenForGems(kGemPricex10, kLocationx10, &RewardParams::OnGetEpicDatax10, 10); }

}  // namespace game
