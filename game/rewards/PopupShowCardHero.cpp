/*
 * Reveals one card of hero fragments and pays for it apart from the animation. Setup clears the
 * last showing's state and judges the card, then WalkIn wires the buttons and calls OnShowCard,
 * which credits the fragments before the turn starts. The card's completion callback leads to
 * ItemComplete, which unlocks closing and may offer the video; OnX2 and OnVideoResult handle that
 * second payment. The showing_ counter ties delayed work to the showing that began it.
 */
#include "game/rewards/PopupShowCardHero.h"

#include "engine/anim/StateAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/rewards/CardItem.h"
#include "game/rewards/RewardLooks.h"
#include "game/services/AdsManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PartActive.h"
#include "game/ui/PopupShowCardHeroParams.h"

namespace game {

void PopupShowCardHero::Awake() {
    BaseDialog::Awake();
    engine::Bind(*this, cardItem, "Content/Card");
    engine::Bind(*this, btnClose, "Content/BtnClose");
    engine::Bind(*this, btnVideoX2, "Content/BtnVideoX2");
    engine::Bind(*this, objTaptap, "Content/TxtTapTap");
    defaultFocus = "BtnClose";
}

void PopupShowCardHero::Setup(std::shared_ptr<DialogParams> params) {
    BaseDialog::Setup(params);
    // The card's own turn is the entrance.
    if (anim != nullptr) anim->SetEnabled(false);
    // The same dialog object can be set up again, so IEHideEmpty and the video callback compare
    // this number before they act.
    ++showing_;
    StopAllCoroutines();
    completed_ = false;
    videoAsked_ = false;
    videoCredited_ = false;
    credited_ = 0;
    _params = std::dynamic_pointer_cast<PopupShowCardHeroParams>(params);
    // Hero 0 with 3 fragments passes; a value of 0 or an unknown hero does not. OnShowCard relies
    // on this flag before it reads _params.
    valid_ = _params != nullptr && IsHero(_params->ID) && _params->value > 0;
    if (!valid_) {
        engine::LogWarning(_params ? "[PopupShowCardHero] a card of no known hero or no fragments (" +
                                         std::to_string(_params->ID) + ", " + std::to_string(_params->value) +
                                         "): nothing credited, it closes"
                                   : std::string("[PopupShowCardHero] shown without a card: it closes"));
    }
    SetActive(btnVideoX2, false);
    SetActive(objTaptap, false);
    // A valid card keeps closing locked until ItemComplete; an invalid one has nothing to wait
    // for.
    SetReady(!valid_);
}

void PopupShowCardHero::WalkIn() {
    BaseDialog::WalkIn();
    // Uncovered again after a dialog above it closed: the showing goes on where it was.
    if (!IsFirstWalkInOfShowing()) return;
    if (btnClose != nullptr) {
        // Cleared first because this runs again for each showing, and piled-up handlers would make
        // one click act several times.
        btnClose->onClick.RemoveAllListeners();
        btnClose->onClick.AddListener([this] { OnBack(); });
    }
    if (btnVideoX2 != nullptr) {
        btnVideoX2->onClick.RemoveAllListeners();
        btnVideoX2->onClick.AddListener([this] { OnX2(); });
    }
    if (!valid_) {
        SetActive(cardItem, false);
        StartCoroutine(IEHideEmpty(showing_));
        return;
    }
    OnShowCard();
}

void PopupShowCardHero::SetReady(bool ready) {
    isReadyClose = ready;
    // The back key waits with the close button.
    isSkipDevice = !ready;
}

void PopupShowCardHero::Credit(int amount) {
    credited_ += amount;
    reward::CardItem::Credit(reward::CardItem::ItemType::HERO, _params->ID, amount);
}

// Pays first, then hands the card to its part for the turn. Without that part no completion
// callback will come, so closing is unlocked here directly.
void PopupShowCardHero::OnShowCard() {
    if (!valid_ || cardItem == nullptr) {
        // Nothing to turn: what it would have shown is credited and the dialog may close.
        if (valid_ && !_params->credited) Credit(_params->value);
        SetReady(true);
        return;
    }
    AudioManager::I().PlaySound(MenuSoundIndex::OPEN_CARD);
    // Credited and saved before the card moves: the turn only shows it.
    if (!_params->credited) Credit(_params->value);
    // The payment is settled by now, so the part must not credit the same fragments when its face
    // shows.
    cardItem->creditsOnShow = false;
    cardItem->OnShow(reward::CardItem::ItemType::HERO, _params->ID, _params->value);
    cardItem->OnShowComplete = [this] { ItemComplete(); };
}

// Takes effect once per showing: completed_ turns a repeated completion away, so a used video
// button is not brought back.
void PopupShowCardHero::ItemComplete() {
    if (completed_) return;
    completed_ = true;
    SetReady(true);
    hint_ = StartCoroutine(IEHint());
    if (_params && _params->isX2) {
        SetActive(btnVideoX2, true);
        if (btnVideoX2 != nullptr) btnVideoX2->SetInteractable(true);
    }
}

engine::Routine PopupShowCardHero::IEHint() {
    co_await engine::WaitForSeconds{kHintSeconds};
    // Closing is locked again while a video is pending or after OnBack, and the hint must not
    // invite a tap then.
    if (isReadyClose) SetActive(objTaptap, true);
}

engine::Routine PopupShowCardHero::IEHideEmpty(int showing) {
    co_await engine::NextFrame{};
    if (showing == showing_ && isShow) DialogManager::I().HideAndRun(this, nullptr);
}

void PopupShowCardHero::OnX2() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    if (!completed_ || !_params || !_params->isX2 || videoAsked_ || videoCredited_) return;
    videoAsked_ = true;
    if (btnVideoX2 != nullptr) btnVideoX2->SetInteractable(false);
    // Closing stays locked until the answer comes, because the callback below drops an answer for
    // a hidden dialog, and the reward with it.
    SetReady(false);
    StopCoroutine(hint_);
    SetActive(objTaptap, false);
    const int showing = showing_;
    engine::Ref<PopupShowCardHero> self(this);
    AdsManager::I().ShowRewardBasedVideo(kVideoLocation, [self, showing](bool rewarded) {
        if (!self || self->showing_ != showing || !self->isShow) {
            engine::LogWarning("[PopupShowCardHero] a video answer for a card no longer shown: ignored");
            return;
        }
        self->OnVideoResult(rewarded);
    });
}

// Settles the request and unlocks closing whatever the answer. With a card of 3 fragments, a paid
// video takes credited_ from 3 to 6, or from 0 to 3 if the caller had already paid the card. An
// unpaid video re-enables the button for another try.
void PopupShowCardHero::OnVideoResult(bool rewarded) {
    videoAsked_ = false;
    if (rewarded && !videoCredited_) {
        videoCredited_ = true;
        Credit(_params->value);
        SetActive(btnVideoX2, false);
        if (cardItem != nullptr) {
            cardItem->creditsOnShow = false;
            cardItem->OnShowHeroProfile2(_params->ID, _params->value);
        }
    } else if (btnVideoX2 != nullptr) {
        btnVideoX2->SetInteractable(true);
    }
    SetReady(true);
    SetActive(objTaptap, true);
}

void PopupShowCardHero::OnBack() {
    if (!isReadyClose || !isShow) return;
    isReadyClose = false;
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    DialogManager::I().HideAndRun(this, nullptr);
}

void PopupShowCardHero::WalkOut() {
    BaseDialog::WalkOut();
    StopAllCoroutines();
    // The callback holds a bare this pointer; clearing it stops a late turn from calling
    // ItemComplete on a hidden dialog.
    if (cardItem != nullptr) cardItem->OnShowComplete = nullptr;
}

void PopupShowCardHero::AddDeveloperOptions() {
    engine::World::Current().Service<engine::DebugOptions>().AddAction("Rewards", "ShowHeroCard", [] {
        DialogManager::I().Show(DialogIndex::PopupShowCardHero, std::make_shared<PopupShowCardHeroParams>(0, 3, true));
    });
}

nlohmann::ordered_json PopupShowCardHero::DumpState() {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (!DialogManager::Exists()) return j;
    auto* reveal = dynamic_cast<PopupShowCardHero*>(DialogManager::I().Instance(DialogIndex::PopupShowCardHero));
    if (reveal == nullptr) return j;
    j["shown"] = reveal->isShow;
    j["hero"] = reveal->_params ? reveal->_params->ID : -1;
    j["value"] = reveal->_params ? reveal->_params->value : 0;
    j["paidBefore"] = reveal->_params && reveal->_params->credited;
    j["credited"] = reveal->credited_;
    j["opened"] = reveal->completed_;
    j["readyClose"] = reveal->isReadyClose;
    return j;
}

}  // namespace game
