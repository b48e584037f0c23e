/*
 * Hosts two dialogs as tabs and drives their life cycle itself instead of going through
 * DialogManager. Switch walks one panel out and deactivates it, then activates the other and runs
 * BeginShowing, Setup and WalkIn on it. No field records the current tab: FreeShown reads it from
 * whether the free panel's object is active. isShowFree is a static request that the first walk-in
 * of a showing uses up.
 */
#include "game/rewards/OnlineAndFreeDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AudioManager.h"
#include "game/core/ThisPlatform.h"
#include "game/rewards/AchievementDialog.h"
#include "game/rewards/FreeGiftItem.h"
#include "game/rewards/GiftDesign.h"
#include "game/rewards/NoelGiftDialog.h"
#include "game/ui/DialogManager.h"

namespace game {

bool OnlineAndFreeDialog::isShowFree = false;

void OnlineAndFreeDialog::Awake() {
    BaseDialog::Awake();
    engine::Bind(*this, noelGiftDialog, "Content/Online");
    engine::Bind(*this, achievementDialog, "Content/Free");
    engine::Bind(*this, imgTabOnline, "Content/Tabs/TabOnline");
    engine::Bind(*this, imgTabFree, "Content/Tabs/TabFree");
    engine::Bind(*this, objNotiOnline, "Content/Tabs/TabOnline/Note");
    engine::Bind(*this, objNotiFree, "Content/Tabs/TabFree/Note");
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"Content/Tabs/TabOnline", [this] { ShowOnline(); }},
        {"Content/Tabs/TabFree", [this] { ShowFree(); }},
        {"Content/BtnClose", [this] { OnBack(); }},
    };
    for (const auto& [path, handler] : buttons) {
        engine::Button* button = nullptr;
        // A button the layout lacks is skipped, and the others still get their handlers.
        if (engine::Bind(*this, button, path)) button->onClick.AddListener(handler);
    }
}

void OnlineAndFreeDialog::WalkIn() {
    BaseDialog::WalkIn();
    if (ThisPlatform::IsTablet() && contentRect != nullptr)
        contentRect->transform().localScale = {kTabletScale, kTabletScale, 1};
    if (IsFirstWalkInOfShowing()) {
        const bool free = isShowFree;
        // Cleared as soon as it is read, so the request serves one showing and the next opens on
        // the online tab unless asked again.
        isShowFree = false;
        Switch(free);
        return;
    }
    // Uncovered (a reward dialog above closed): the same tab, redrawn.
    if (FreeShown() && achievementDialog != nullptr) {
        for (FreeGiftItem* cell : achievementDialog->freeGifts) cell->OnShow();
    } else if (noelGiftDialog != nullptr) {
        noelGiftDialog->ItemRefresh();
    }
    RefreshBadges();
}

void OnlineAndFreeDialog::WalkOut() {
    BaseDialog::WalkOut();
    // The panels are not walked out by the base class call, so it is done here; for the online
    // panel this also ends its balance subscription.
    if (noelGiftDialog != nullptr && noelGiftDialog->isShow) noelGiftDialog->WalkOut();
    if (achievementDialog != nullptr && achievementDialog->isShow) achievementDialog->WalkOut();
}

bool OnlineAndFreeDialog::FreeShown() const {
    return achievementDialog != nullptr && achievementDialog->gameObject().activeSelf();
}

void OnlineAndFreeDialog::ShowOnline() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    Switch(false);
}

void OnlineAndFreeDialog::ShowFree() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    Switch(true);
}

void OnlineAndFreeDialog::Switch(bool free) {
    // The two panel types differ, so one side of each choice is cast to BaseDialog to give the
    // expression a common type.
    BaseDialog* closing = free ? static_cast<BaseDialog*>(noelGiftDialog) : achievementDialog;
    BaseDialog* opening = free ? static_cast<BaseDialog*>(achievementDialog) : noelGiftDialog;
    if (closing != nullptr) {
        // On the first switch of a showing the closing panel may never have walked in, so WalkOut
        // is called only if it is shown; deactivating it is done regardless.
        if (closing->isShow) closing->WalkOut();
        closing->gameObject().SetActive(false);
    }
    if (opening != nullptr) {
        opening->gameObject().SetActive(true);
        // Setup comes before WalkIn, so the online panel has drawn its cells before it starts
        // listening for balance changes.
        opening->BeginShowing();
        opening->Setup(nullptr);
        opening->WalkIn();
    }
    if (imgTabOnline != nullptr) imgTabOnline->look = free ? spIdle : spSelected;
    if (imgTabFree != nullptr) imgTabFree->look = free ? spSelected : spIdle;
    // Comes last, after the opened panel's Setup, whose day check can change what is ready.
    RefreshBadges();
}

void OnlineAndFreeDialog::RefreshBadges() {
    if (objNotiOnline != nullptr) objNotiOnline->SetActive(gifts::OnlineGiftReady());
    if (objNotiFree != nullptr) objNotiFree->SetActive(gifts::FreeGiftReady());
}

void OnlineAndFreeDialog::OnBack() {
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    // A press while the dialog is not shown still clicks but does not ask for a second hide.
    if (!isShow) return;
    DialogManager::I().HideAndRun(this, nullptr);
}

}  // namespace game
