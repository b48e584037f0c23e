/*
 * Fills one slot per pack item, then credits the pack through a single routine that several paths
 * reach. Setup takes over the record's list, lays the slots out and leaves the items uncredited;
 * WalkIn starts a short timer that credits them with flying pieces. Closing, disabling, destroying
 * or a new Setup calls the same OnGetReward without the flight. The shared state is listData: a
 * non-empty list means credit is still owed, and emptying it turns later calls into no-ops. The
 * static functions store a pack under an id before showing it, and that id must be taken back from
 * the data store before the pack is credited.
 */
#include "game/shop/BuyPackDialog.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/rewards/RewardLooks.h"
#include "game/ui/DialogManager.h"

namespace game {

void BuyPackDialog::Awake() {
    BaseDialog::Awake();
    defaultFocus = "BtnCollect";
    engine::Bind(*this, btnCollect, "Content/BtnCollect");
    if (btnCollect != nullptr) btnCollect->onClick.AddListener([this] { OnCollect(); });
}

// An index past the end gives an empty string, so a layout list shorter than the others leaves a
// skin or animation unset instead of reading out of bounds.
std::string BuyPackDialog::At(const std::vector<std::string>& list, std::size_t i) const {
    return i < list.size() ? list[i] : std::string();
}

void BuyPackDialog::Setup(std::shared_ptr<DialogParams> params) {
    BaseDialog::Setup(params);
    // A pack still on show from before is the player's already.
    OnGetReward(/*fly=*/false);
    // The old timer has to stop before the new list is taken over; otherwise it would credit the
    // new pack ahead of its own delay.
    StopAllCoroutines();
    closing_ = false;
    for (engine::GameObject* slot : slots)
        if (slot != nullptr) slot->SetActive(false);
    auto record = std::dynamic_pointer_cast<BuyPackDialogParams>(params);
    if (record == nullptr || record->listData == nullptr) {
        engine::LogError("[BuyPackDialog] shown without a pack: nothing is credited and it closes");
        // With a null list HasItemsToCredit is false, so WalkIn starts no timer and the closing
        // paths credit nothing.
        listData = nullptr;
        pendingId = 0;
        DialogManager::I().HideAndRun(this, nullptr);
        return;
    }
    // The list is shared with the record, not copied: when OnGetReward clears it, the caller's
    // record is empty too.
    listData = record->listData;
    location = record->location;
    pendingId = record->pendingId;
    const std::size_t n = listData->size();
    if (n > slots.size())
        engine::LogWarning("[BuyPackDialog] " + std::to_string(n) + " items for " + std::to_string(slots.size()) +
                           " slots: the items past the last slot are credited without a slot");
    for (std::size_t i = 0; i < n && i < slots.size(); ++i) LayOut(i, (*listData)[i]);
}

// The caller keeps i below slots.size(); the other layout lists may be shorter, so each is checked
// separately. An item of unknown kind leaves its slot hidden, but OnGetReward still passes it on
// for credit.
void BuyPackDialog::LayOut(std::size_t i, const PackData& item) {
    const int kind = static_cast<int>(item.item);
    if (kind < 0 || kind >= kPackItemTypeCount) return;
    if (slots[i] != nullptr) slots[i]->SetActive(true);
    // Stones, tickets and heroes choose their own icon and leave this at 0, so their figure uses
    // the first skin and animation. Another kind, say number 1, uses entry 1 of the icons, skins
    // and animations alike.
    std::size_t look = 0;  // the entry of the kind arrays
    std::string icon;
    switch (item.item) {
        case TypeItem::STONE: icon = IsStoneTier(item.id) ? StoneLook(item.id) : At(sprites_icon, 0); break;
        case TypeItem::TICKET_SPIN: icon = At(sprites_icon, kSpinTicketIcon); break;
        case TypeItem::HERO: {
            const HeroDataRecord* hero = ConfigDataManager::Hero(item.id);
            const auto avatar = hero != nullptr ? hero->OnGetAvatarRankCurrent() : std::nullopt;
            icon = avatar ? *avatar : "icon_fragment";
            break;
        }
        default:
            look = static_cast<std::size_t>(kind);
            icon = At(sprites_icon, look);
            break;
    }
    engine::SkeletonGraphic* figure = i < skeletonGraphic.size() ? skeletonGraphic[i] : nullptr;
    if (figure != nullptr) {
        const std::string skin = At(skinsRank, look);
        if (!skin.empty()) figure->SetSkin(skin);
        figure->SetToSetupPose();
        const std::string anim = At(anims, look);
        if (!anim.empty()) figure->state().SetAnimation(0, anim, true);
        // Read after SetSkin, so the body takes the colour of the skin just chosen.
        if (i < imgFigure.size() && imgFigure[i] != nullptr) imgFigure[i]->color = figure->skeleton().skinColor();
    }
    if (i < txtValue.size() && txtValue[i] != nullptr) txtValue[i]->text = AmountText(item.value);
    if (i < imgIcon.size() && imgIcon[i] != nullptr) {
        imgIcon[i]->look = icon;
        imgIcon[i]->SetNativeSize();
    }
    // Set both ways because slots are reused: a slot that held a hero last time must lose the
    // overlay for a coin item.
    if (i < imgManhghep.size() && imgManhghep[i] != nullptr) imgManhghep[i]->SetEnabled(item.item == TypeItem::HERO);
}

void BuyPackDialog::WalkIn() {
    BaseDialog::WalkIn();
    // Uncovered again after a dialog above it closed: the timer already ran.
    if (!IsFirstWalkInOfShowing() || !HasItemsToCredit()) return;
    StartCoroutine(IEGetReward());
}

engine::Routine BuyPackDialog::IEGetReward() {
    co_await engine::WaitForSeconds{kRewardDelaySeconds};
    OnGetReward(/*fly=*/true);
}

// Safe to call repeatedly: a null or empty list returns at once, so the timer and the closing
// paths need not know which of them came first.
void BuyPackDialog::OnGetReward(bool fly) {
    if (!HasItemsToCredit()) return;
    // Taken over first, so nothing below can credit this list twice.
    const std::vector<PackData> items = *listData;
    listData->clear();
    if (!DataManager::Exists()) {
        engine::LogWarning("[BuyPackDialog] no data store: a kept pack waits for the next launch");
        return;
    }
    DataManager& data = DataManager::I();
    // Opened before the pending pack is taken and held until the loop ends, so the removal and the
    // credits made here fall in one scope.
    DataManager::DeferSave oneSave(data);
    // An id of 0 means the pack was not stored and is credited directly. For a stored pack, a
    // failed take means its credit has already been made, so the items are dropped.
    if (pendingId > 0 && !data.TakePendingPack(pendingId)) {
        engine::LogWarning("[BuyPackDialog] pack " + std::to_string(pendingId) + " was credited already");
        pendingId = 0;
        return;
    }
    pendingId = 0;
    const bool flying = fly && DialogManager::Exists() && gameObject().activeInHierarchy();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const PackData& item = items[i];
        // Each item goes down one path. In a flying pack of 100 coins and a hero, the coins go to
        // OnClaimCoin with 100 and the hero to CreditPackItem; when not flying, both go to
        // CreditPackItem.
        if (!flying || (item.item != TypeItem::COIN && item.item != TypeItem::GEM && item.item != TypeItem::TICKET_SPIN)) {
            data.CreditPackItem(item, location);
            continue;
        }
        DialogManager& dialogs = DialogManager::I();
        // An item without an icon of its own starts its flight from the dialog's position.
        const engine::Vec3 from = i < imgIcon.size() && imgIcon[i] != nullptr ? imgIcon[i]->transform().position()
                                                                               : transform().position();
        if (item.item == TypeItem::COIN) dialogs.OnClaimCoin(item.value, location, from, dialogs.vtTargetCoin);
        if (item.item == TypeItem::GEM) dialogs.OnClaimDiamond(item.value, location, from, dialogs.vtTargetDiamond);
        if (item.item == TypeItem::TICKET_SPIN)
            dialogs.OnClaimTicketSpin(item.value, location, from, dialogs.vtTargetTicketSpin);
    }
}

void BuyPackDialog::OnCollect() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    // A second press still clicks but does not ask to hide again; Setup clears the flag for the
    // next showing. Crediting is left to the timer or WalkOut.
    if (closing_ || !isShow) return;
    closing_ = true;
    DialogManager::I().HideAndRun(this, nullptr);
}

void BuyPackDialog::WalkOut() {
    BaseDialog::WalkOut();
    StopAllCoroutines();
    OnGetReward(/*fly=*/false);
}

void BuyPackDialog::OnDisable() {
    OnGetReward(/*fly=*/false);
    BaseDialog::OnDisable();
}

void BuyPackDialog::OnDestroy() {
    OnGetReward(/*fly=*/false);
    BaseDialog::OnDestroy();
}

// Needs a non-null list. The id is written back into the record, and the same record must go on to
// ShowKept so that the credit can take the stored pack out.
void BuyPackDialog::Keep(BuyPackDialogParams& params) {
    params.pendingId = DataManager::I().StorePendingPack(*params.listData, params.location);
}

bool BuyPackDialog::ShowBought(std::shared_ptr<BuyPackDialogParams> params, std::function<void()> onClose) {
    // Spans both storing and showing, so if the dialog cannot be shown, the store, the take and
    // the credits share this scope.
    DataManager::DeferSave oneSave(DataManager::I());
    Keep(*params);
    return ShowKept(std::move(params), std::move(onClose));
}

bool BuyPackDialog::ShowKept(std::shared_ptr<BuyPackDialogParams> params, std::function<void()> onClose) {
    BaseDialog* dialog = DialogManager::I().Show(DialogIndex::PopupBuyPacks, params);
    if (dialog == nullptr) {
        engine::LogError("[BuyPackDialog] the pack dialog cannot be shown: the pack is credited without it");
        DataManager& data = DataManager::I();
        DataManager::DeferSave oneSave(data);
        // Follows the same rule as OnGetReward: no id credits straight away, while a stored pack
        // must first be taken successfully.
        if (params->pendingId <= 0 || data.TakePendingPack(params->pendingId))
            for (const PackData& item : *params->listData) data.CreditPackItem(item, params->location);
        params->listData->clear();
        // Run here because no dialog will close later, so the caller's follow-up happens on this
        // path too, before false is returned.
        if (onClose) onClose();
        return false;
    }
    dialog->onClose = std::move(onClose);
    return true;
}

}  // namespace game
