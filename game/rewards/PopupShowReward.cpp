/*
 * Turns a list of reward cards over one by one, offers an extra card for a video, and ends on a
 * summary grid. Setup filters the caller's list into listCardData, WalkIn turns the first card,
 * and OnNextCard advances numberCardCurrent until the list runs out and ShowSummary takes over.
 * Payment is tracked in credited_, which runs parallel to listCardData: the card part reports
 * through onCredited when it has paid, and WalkOut pays whatever is still unmarked. The showing_
 * counter keeps late video answers and the delayed hide from touching a newer showing.
 */
#include "game/rewards/PopupShowReward.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/rewards/CardItem.h"
#include "game/rewards/CardItem2.h"
#include "game/rewards/RewardParams.h"
#include "game/services/AdsManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PartActive.h"

namespace game {

void PopupShowReward::Awake() {
    BaseDialog::Awake();
    engine::Bind(*this, btnVideoAds, "Content/BtnVideoAds");
    engine::Bind(*this, imgButtonVideo, "Content/BtnVideoAds");
    engine::Bind(*this, btnNextCard, "Content/CardArea");
    engine::Bind(*this, cardItem, "Content/CardArea/Card");
    engine::Bind(*this, objAllReward, "Content/AllReward");
    engine::Bind(*this, btnClose, "Content/AllReward/BtnClose");
    engine::Bind(*this, txtNoThanks, "Content/NoThanks");
    engine::Bind(*this, btnNoThanks, "Content/NoThanks");
    engine::Bind(*this, txtTapTap, "Content/TxtTapTap");
    engine::Bind(*this, objItemsRemaining, "Content/ItemsRemaining");
    engine::Bind(*this, txtItemsRemaining, "Content/ItemsRemaining/TxtItemsRemaining");
    if (cardsItem2.empty()) {
        if (engine::GameObject* grid = engine::FindPart<engine::GameObject>(gameObject(), "Content/AllReward/Grid"))
            cardsItem2 = grid->GetComponentsInChildren<reward::CardItem2>(true);
    }
    if (cardItem != nullptr) {
        // The part does not say which card it paid, so the mark goes to numberCardCurrent. That
        // index must therefore already point at the card when TurnCard starts it.
        cardItem->onCredited = [this] {
            const auto i = static_cast<std::size_t>(numberCardCurrent);
            if (i < credited_.size()) credited_[i] = true;
        };
    }
}

void PopupShowReward::Setup(std::shared_ptr<DialogParams> params) {
    BaseDialog::Setup(params);
    ++showing_;
    numberCardCurrent = 0;
    isShowVideoAds = false;
    videoAsked_ = false;
    closing_ = false;
    listCardData.clear();
    credited_.clear();
    SetActive(objAllReward, false);
    SetActive(txtTapTap, true);
    SetActive(objItemsRemaining, true);
    SetActive(txtNoThanks, false);
    SetActive(btnVideoAds, false);
    if (btnNextCard != nullptr) btnNextCard->SetInteractable(true);
    params_ = std::dynamic_pointer_cast<RewardParams>(params);
    valid_ = params_ != nullptr;
    if (!valid_) {
        engine::LogWarning("[PopupShowReward] shown without a card list: it closes");
        return;
    }
    for (const reward::CardData& card : params_->listData) {
        // Unknown prizes are dropped before anything is counted, so the remaining count, the
        // payments and the summary all work from the filtered list.
        if (!reward::CardItem::PrizeExists(card.itemType, card.ID)) {
            engine::LogError("[PopupShowReward] a card of no known hero or stone tier (" + std::to_string(card.ID) +
                             "): skipped");
            continue;
        }
        listCardData.push_back(card);
    }
    // One flag per kept card, all starting as true when the caller has already paid. The two
    // vectors must keep the same length, since CreditRemaining indexes credited_ by the card's
    // position without a bounds check.
    credited_.assign(listCardData.size(), params_->credited);
    // Old listeners go first, as Setup runs for each showing and one tap would otherwise advance
    // several cards.
    auto bind = [](engine::Button* b, std::function<void()> f) {
        if (b == nullptr) return;
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(std::move(f));
    };
    bind(btnClose, [this] { OnClose(); });
    bind(btnNextCard, [this] { OnNextCard(); });
    bind(btnVideoAds, [this] { OnVideoAds(); });
    bind(btnNoThanks, [this] { OnNoThanks(); });
}

void PopupShowReward::WalkIn() {
    BaseDialog::WalkIn();
    // Uncovered again: the showing goes on where it was.
    if (!IsFirstWalkInOfShowing()) return;
    StopAllCoroutines();
    if (!valid_ || listCardData.empty()) {
        // Closed through the manager once the caller has had the chance to set its close action.
        StartCoroutine(IEHideEmpty(showing_));
        return;
    }
    tapHint_ = StartCoroutine(IETapHint());
    TurnCard(0);
    RefreshRemaining();
    StartCoroutine(IEVideoButton());
}

engine::Routine PopupShowReward::IEHideEmpty(int showing) {
    co_await engine::NextFrame{};
    if (showing == showing_ && isShow) DialogManager::I().HideAndRun(this, nullptr);
}

engine::Routine PopupShowReward::IETapHint() {
    SetActive(txtTapTap, false);
    co_await engine::WaitForSeconds{kTapHintSeconds};
    SetActive(txtTapTap, true);
}

// Polls every frame because a video can become ready while the popup is open. The loop has no end
// of its own; StopAllCoroutines in ShowSummary or WalkOut ends it.
engine::Routine PopupShowReward::IEVideoButton() {
    for (;;) {
        if (imgButtonVideo != nullptr)
            imgButtonVideo->look = AdsManager::I().IsVideoReady() ? sprite_HasVideo : sprite_NotVideo;
        co_await engine::NextFrame{};
    }
}

engine::Routine PopupShowReward::IEOffer() {
    SetActive(btnVideoAds, true);
    co_await engine::WaitForSeconds{kNoThanksSeconds};
    SetActive(txtNoThanks, true);
}

void PopupShowReward::TurnCard(std::size_t index) {
    if (cardItem == nullptr || index >= listCardData.size()) return;
    const reward::CardData& card = listCardData[index];
    // A card paid beforehand is still turned over, but its face then credits nothing.
    cardItem->creditsOnShow = !IsCredited(index);
    cardItem->OnShow(card.itemType, card.ID, card.value);
}

// Counts the cards after the current one: with 3 cards, index 0 leaves 2 and index 2 leaves 0. The
// clamp keeps an index at the list's end from giving -1.
void PopupShowReward::RefreshRemaining() {
    const int left = std::max(0, static_cast<int>(listCardData.size()) - numberCardCurrent - 1);
    if (txtItemsRemaining != nullptr) txtItemsRemaining->text = std::to_string(left);
}

// Moves to the next card, or to the summary after the last. A tap while a card is turning is
// ignored; otherwise the index would move on and onCredited would mark the wrong card.
void PopupShowReward::OnNextCard() {
    if (closing_ || (cardItem != nullptr && cardItem->isShow)) return;  // still turning
    ++numberCardCurrent;
    const auto index = static_cast<std::size_t>(numberCardCurrent);
    if (index >= listCardData.size()) {
        numberCardCurrent = static_cast<int>(listCardData.size());
        ShowSummary();
        return;
    }
    AudioManager::I().PlaySound(MenuSoundIndex::OPEN_CARD);
    // Without this stop, a tap 3 seconds into a card would let the old hint appear 2 seconds into
    // the new one instead of after the full 5.
    StopCoroutine(tapHint_);
    tapHint_ = StartCoroutine(IETapHint());
    TurnCard(index);
    RefreshRemaining();
    // On the last card the tap area is switched off, so the player has to answer the offer to go
    // on. Once the offer is answered, isShowVideoAds keeps the extra card from raising it again.
    if (index + 1 == listCardData.size() && !isShowVideoAds) {
        if (btnNextCard != nullptr) btnNextCard->SetInteractable(false);
        if (cardItem != nullptr) cardItem->OnShowComplete = [this] { StartCoroutine(IEOffer()); };
    }
}

void PopupShowReward::OnVideoAds() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    if (videoAsked_ || isShowVideoAds || closing_) return;
    videoAsked_ = true;
    const int showing = showing_;
    engine::Ref<PopupShowReward> self(this);
    AdsManager::I().ShowRewardBasedVideo(kVideoLocation, [self, showing](bool rewarded) {
        if (!self || self->showing_ != showing || !self->isShow) {
            engine::LogWarning("[PopupShowReward] a video answer for cards no longer shown: ignored");
            return;
        }
        self->OnVideoResult(rewarded);
    });
}

// An unpaid video leaves the offer open, with the decline control shown, so it can be asked again.
// A paid one appends a card: with 3 cards the index goes from 2 to 3, which is now inside a list
// of 4, so OnNextCard turns the extra card.
void PopupShowReward::OnVideoResult(bool rewarded) {
    videoAsked_ = false;
    SetActive(txtNoThanks, true);
    if (!rewarded || isShowVideoAds) return;
    SetActive(txtNoThanks, false);
    SetActive(btnVideoAds, false);
    if (btnNextCard != nullptr) btnNextCard->SetInteractable(true);
    isShowVideoAds = true;
    listCardData.push_back(reward::CardData::Default());
    credited_.push_back(false);
    // The caller's shared parameters get the extra card too, so their list includes what was won
    // here.
    if (params_) params_->listData.push_back(listCardData.back());
    OnNextCard();
}

// Declining adds no card, so with 3 cards the index reaches 3, the list's end, and OnNextCard goes
// to the summary.
void PopupShowReward::OnNoThanks() {
    if (isShowVideoAds || closing_) return;
    SetActive(txtNoThanks, false);
    SetActive(btnVideoAds, false);
    isShowVideoAds = true;
    if (btnNextCard != nullptr) btnNextCard->SetInteractable(true);
    OnNextCard();
}

bool PopupShowReward::SummaryShown() const { return objAllReward != nullptr && objAllReward->activeSelf(); }

// Coroutines are stopped before the controls are hidden, or a pending tap hint or offer would
// bring its control back over the grid. Cards beyond the grid's slots are only logged; payment
// does not depend on the grid.
void PopupShowReward::ShowSummary() {
    StopAllCoroutines();
    SetActive(objItemsRemaining, false);
    SetActive(txtTapTap, false);
    SetActive(txtNoThanks, false);
    SetActive(btnVideoAds, false);
    SetActive(objAllReward, true);
    SetActive(cardItem, false);
    for (std::size_t i = 0; i < cardsItem2.size(); ++i) {
        if (cardsItem2[i] == nullptr) continue;
        if (i < listCardData.size()) {
            cardsItem2[i]->OnShow(listCardData[i].itemType, listCardData[i].ID, listCardData[i].value);
        } else {
            cardsItem2[i]->gameObject().SetActive(false);
        }
    }
    if (listCardData.size() > cardsItem2.size())
        engine::LogWarning("[PopupShowReward] more cards than the summary shows: " + std::to_string(listCardData.size()));
}

void PopupShowReward::OnClose() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    if (closing_ || !isShow) return;
    closing_ = true;
    DialogManager::I().HideAndRun(this, nullptr);
}

// Pays each card whose face has not shown, such as cards 2 and 3 when the popup closes on card 1.
// Each flag is set before its payment, so a second call finds nothing left to pay. The deferred
// save covers the whole loop, and it is not opened when there is nothing to credit.
void PopupShowReward::CreditRemaining() {
    if (cardItem != nullptr) cardItem->isShow = false;  // a face that shows later credits nothing
    bool any = false;
    for (bool c : credited_) any |= !c;
    if (!any) return;
    DataManager::DeferSave oneSave(DataManager::I());
    for (std::size_t i = 0; i < listCardData.size(); ++i) {
        if (credited_[i]) continue;
        credited_[i] = true;
        reward::CardItem::Credit(listCardData[i].itemType, listCardData[i].ID, listCardData[i].value);
    }
}

void PopupShowReward::WalkOut() {
    BaseDialog::WalkOut();
    StopAllCoroutines();
    // The reveal is presentation: cards paid for are the player's however the popup closes.
    CreditRemaining();
}

void PopupShowReward::AddDeveloperOptions() {
    auto& options = engine::World::Current().Service<engine::DebugOptions>();
    options.AddAction("Rewards", "ShowRewardCards", [] {
        auto params = std::make_shared<RewardParams>();
        // One card object is reused: push_back copies it, so the next setter does not alter the
        // samples already in the list.
        reward::CardData card;
        card.OnSetCoinValue(150);
        params->listData.push_back(card);
        card.OnSetGemValue(10);
        params->listData.push_back(card);
        card.OnSetEpicKeyValue(1);
        params->listData.push_back(card);
        card.OnSetCommonKeyValue(2);
        params->listData.push_back(card);
        card.OnSetStone(0, 2);
        params->listData.push_back(card);
        card.OnSetStone(4, 1);
        params->listData.push_back(card);
        params->listData.push_back(reward::CardData::Default());
        DialogManager::I().Show(DialogIndex::PopupShowReward, params);
    });
    options.AddAction("Rewards", "ShowEpicChestCards", [] {
        auto params = std::make_shared<RewardParams>();
        params->OnGetEpicData();
        DialogManager::I().Show(DialogIndex::PopupShowReward, params);
    });
}

}  // namespace game
