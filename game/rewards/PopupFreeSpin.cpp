/*
 * Runs the wheel offer from one enabling to the next: OnEnable resets the flags and rolls fresh
 * prizes, OnVideo asks for a video, and its reward leads to Spin, then IEPay, then the card
 * reveal. Spin settles and saves the prize before anything moves, so the later steps only show it.
 * Four flags, isSpinning, spun_, videoAsked_ and closing_, decide which input is accepted, and
 * showing_ ties a video's answer to the showing that asked for it. Closing goes through OnBack,
 * IEClose and OnClose, which deactivates the object so that it can be enabled again.
 */
#include "game/rewards/PopupFreeSpin.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/EndOfFight.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/Localize.h"
#include "game/rewards/CardItem2.h"
#include "game/rewards/WheelTurn.h"
#include "game/services/AdsManager.h"
#include "game/rewards/OfferBackKey.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PartActive.h"
#include "game/ui/PopupShowCardHeroParams.h"

namespace game {

namespace {

// Reads the saved count afresh on each call, so the cap test, the increment and the label agree. A
// missing key counts as no spins taken.
int SpinsToday() { return engine::PlayerPrefs::GetInt(EndOfFight::kFreeSpinKey, 0); }


}  // namespace

void PopupFreeSpin::Awake() {
    // Parts are looked up by layout path. Code further down tests the pointers for null, so a
    // layout that lacks a part loses that part and not the whole offer.
    engine::Bind(*this, RotateObject, "Content/Wheel");
    for (std::size_t i = 0; i < cardItem.size(); ++i) {
        // The slots are shown when the offer is enabled, before they wake.
        if (engine::Bind(*this, cardItem[i], "Content/Wheel/Slot" + std::to_string(i))) cardItem[i]->BindParts();
    }
    engine::Bind(*this, btnVideo, "Content/Side/BtnVideo");
    engine::Bind(*this, btnClose, "Content/Side/BtnClose");
    engine::Bind(*this, txtFree, "Content/Side/BtnVideo/TxtFree");
    engine::Bind(*this, txtCancel, "Content/Side/BtnClose/TxtCancel");
    engine::Bind(*this, txtRemaining, "Content/Side/TxtRemaining");
    engine::Bind(*this, txtRemainingValue, "Content/Side/TxtRemainingValue");
    if (btnVideo != nullptr) btnVideo->onClick.AddListener([this] { OnVideo(); });
    if (btnClose != nullptr) btnClose->onClick.AddListener([this] { OnBack(); });
}

void PopupFreeSpin::OnEnable() {
    // A new number for each showing: a video asked for in an earlier one carries the old number,
    // and its answer is dropped.
    ++showing_;
    isSpinning = false;
    spun_ = false;
    videoAsked_ = false;
    closing_ = false;
    drawnSlot_ = -1;
    if (RotateObject != nullptr) {
        // The object is reused, so the wheel would otherwise still stand at the angle where its
        // last turn ended.
        RotateObject->transform().localRotationZ = 0;
        RotateObject->transform().localScale = {1, 1, 1};
    }
    engine::Random& random = world().RandomStream(kSlotStream);
    // Each slot is rolled again at every showing. configHero[i] and cardItem[i] must describe the
    // same prize, because Spin pays from the first while the player sees the second.
    for (std::size_t i = 0; i < configHero.size(); ++i) {
        configHero[i].OnHero(random);
        if (cardItem[i] != nullptr) cardItem[i]->OnShowItem(CurrencyType::FRAGMENT, configHero[i].idHero, configHero[i].amount);
    }
    if (txtFree != nullptr) txtFree->text = Localize("Menu.Free");
    if (txtCancel != nullptr) txtCancel->text = Localize("Other.Cancel");
    if (txtRemaining != nullptr) txtRemaining->text = Localize("Other.Remaining");
    OnRemaining();
    if (btnVideo != nullptr) btnVideo->SetInteractable(true);
    SetActive(btnClose, true);
    DialogFocus::Offer(gameObject());
}

void PopupFreeSpin::OnDisable() {
    // Pairs with the Offer call in OnEnable. Stopping the coroutines also ends a pending IEPay or
    // IEClose, so neither can act on a later showing.
    DialogFocus::Withdraw(gameObject());
    StopAllCoroutines();
    if (RotateObject != nullptr) world().Service<engine::TweenSystem>().KillTweensOf(&RotateObject->transform());
}

void PopupFreeSpin::OnRemaining() {
    if (txtRemainingValue != nullptr) txtRemainingValue->text = std::to_string(SpinsToday()) + "/" + std::to_string(kDailySpins);
}

void PopupFreeSpin::OnVideo() {
    // One video and one spin per showing: spun_ stays set until the next OnEnable, so a second tap
    // after the prize does nothing.
    if (isSpinning || spun_ || videoAsked_ || closing_) return;
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    // The day's cap is this handler's own test too, not only the offer's.
    if (SpinsToday() >= kDailySpins) {
        engine::LogInfo("[PopupFreeSpin] today's five free spins are taken");
        if (btnVideo != nullptr) btnVideo->SetInteractable(false);
        return;
    }
    // Set before the request, so an answer that came back at once would still find the flag to
    // clear. Set afterwards, it would stay true and block OnBack.
    videoAsked_ = true;
    const int showing = showing_;
    engine::Ref<PopupFreeSpin> self(this);
    AdsManager::I().ShowRewardBasedVideo(kVideoLocation, [self, showing](bool rewarded) {
        // The answer can come after the offer was destroyed, hidden, or hidden and shown again.
        // The null test must come first, as the other two read through the reference.
        if (!self || self->showing_ != showing || !self->gameObject().activeInHierarchy()) {
            engine::LogWarning("[PopupFreeSpin] a video answer for a wheel no longer shown: ignored");
            return;
        }
        self->videoAsked_ = false;
        // A video that pays nothing leaves the wheel as it was.
        if (rewarded) self->Spin();
    });
}

void PopupFreeSpin::Spin() {
    // The weights are pushed in slot order, so the drawn index can be used on configHero directly.
    std::vector<int> weights;
    for (const RewardConfig& slot : configHero) weights.push_back(slot.chance);
    const WheelTurn turn = WheelTurn::Draw(weights, world().RandomStream(WheelTurn::kRandomStream));
    const RewardConfig& prize = configHero[static_cast<std::size_t>(turn.slot)];
    {
        // Counted and credited in one save before the wheel moves.
        DataManager& data = DataManager::I();
        // The deferral lasts to the end of this block and covers both the count and the fragments.
        // With 4 spins taken, 5 is stored here, and OnRemaining below then reads it back as "5/5".
        DataManager::DeferSave oneSave(data);
        engine::PlayerPrefs::SetInt(EndOfFight::kFreeSpinKey, SpinsToday() + 1);
        data.AddFragment(prize.idHero, prize.amount, kGrantLocation);
    }
    drawnSlot_ = turn.slot;
    spun_ = true;
    OnRemaining();
    if (btnVideo != nullptr) btnVideo->SetInteractable(false);
    AudioManager::I().PlaySound(MenuSoundIndex::SPIN);
    // Holds off OnBack until IEPay clears it, so each path from here has to reach IEPay or end
    // with the offer disabled.
    isSpinning = true;
    // Without a wheel there is nothing to turn, but IEPay must still run to show the prize and
    // release isSpinning.
    if (RotateObject == nullptr) {
        StartCoroutine(IEPay(turn.slot));
        return;
    }
    const int slot = turn.slot;
    engine::Ref<PopupFreeSpin> self(this);
    // The slot is copied into the callback because the turn may end after this function has
    // returned. An offer hidden by then skips the reveal; its prize is already credited.
    turn.Present(world(), RotateObject->transform(), [self, slot] {
        if (self && self->gameObject().activeInHierarchy()) self->StartCoroutine(self->IEPay(slot));
    });
}

// Waits a moment after the wheel stops, then opens the reveal and hands the closing of the offer
// to it. The prize is still the one drawn, since configHero is rolled again only in OnEnable and a
// disable before that stops this routine.
engine::Routine PopupFreeSpin::IEPay(int slot) {
    co_await engine::WaitForSeconds{kPaySeconds};
    const RewardConfig& prize = configHero[static_cast<std::size_t>(slot)];
    // Shown as already paid: the reveal credits nothing more.
    BaseDialog* reveal = DialogManager::Exists()
                             ? DialogManager::I().Show(DialogIndex::PopupShowCardHero,
                                                       std::make_shared<PopupShowCardHeroParams>(prize.idHero, prize.amount,
                                                                                                 false, true))
                             : nullptr;
    // Cleared before either way out, because OnBack returns early while it is true and the offer
    // could then not close.
    isSpinning = false;
    if (reveal == nullptr) {
        engine::LogWarning("[PopupFreeSpin] no card reveal: the paid prize is not shown");
        OnBack();
        co_return;
    }
    engine::Ref<PopupFreeSpin> self(this);
    reveal->onClose = [self] {
        if (self && self->gameObject().activeInHierarchy()) self->OnBack();
    };
}

void PopupFreeSpin::OnBack() {
    // A video on its way may still pay a spin: the wheel waits for it.
    if (isSpinning || videoAsked_ || closing_) return;
    // Set before the coroutine starts, so a second press during the shrink neither restarts it nor
    // asks for a video.
    closing_ = true;
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    StartCoroutine(IEClose());
}

engine::Routine PopupFreeSpin::IEClose() {
    // The offer's closing: it shrinks away, then goes.
    if (engine::GameObject* content = engine::FindRelative(gameObject(), "Content"))
        world().Service<engine::TweenSystem>().Scale(content->transform(), 0.0f, kCloseSeconds);
    // Waits as long as the tween lasts, so the object is deactivated only once its content has
    // shrunk to nothing.
    co_await engine::WaitForSeconds{kCloseSeconds};
    OnClose();
}

// Restores the content's full size, which OnEnable does not do: without this the next showing
// would start at scale zero. The tween is killed first so it cannot overwrite that size.
void PopupFreeSpin::OnClose() {
    if (engine::GameObject* content = engine::FindRelative(gameObject(), "Content")) {
        world().Service<engine::TweenSystem>().KillTweensOf(&content->transform());
        content->transform().localScale = {1, 1, 1};
    }
    // Comes last because it triggers OnDisable, which stops the coroutine this was called from.
    gameObject().SetActive(false);
}

void PopupFreeSpin::Update() {
    // The key takes the same path as the close button, so the tests in OnBack hold for both.
    if (OfferBackPressed(world())) OnBack();
}

nlohmann::ordered_json PopupFreeSpin::DumpState() {
    auto* offer = engine::World::Current().FindObjectOfType<PopupFreeSpin>(true);
    if (offer == nullptr) return nullptr;
    nlohmann::ordered_json j;
    // An offer that was put away still exists and can be reported; this value tells it from one on
    // screen, while the others keep what the last showing left.
    j["shown"] = offer->gameObject().activeInHierarchy();
    j["spinning"] = offer->isSpinning;
    j["spun"] = offer->spun_;
    j["slot"] = offer->drawnSlot_;
    j["angle"] = offer->RotateObject != nullptr ? offer->RotateObject->transform().localRotationZ : 0.0f;
    auto slots = nlohmann::ordered_json::array();
    for (const RewardConfig& slot : offer->configHero) slots.push_back({{"hero", slot.idHero}, {"amount", slot.amount}});
    j["slots"] = slots;
    return j;
}

}  // namespace game
