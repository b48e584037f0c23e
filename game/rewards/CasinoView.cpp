/*
 * Runs the prize wheel and the featured hero beside it. A spin is drawn, paid for and credited
 * before the wheel moves; the turn, the delay and the grant dialog only present a prize the player
 * already owns. The coin, free and video buttons each check their own conditions and meet in
 * RequestSpin, while the gem button draws a batch of cards and skips the wheel. Two flags, one for
 * a running spin and one for a requested video, hold back further spins and leaving. Setup picks
 * the featured hero once, and the panel, the figures and the ticket unlock all work on that id.
 */
#include "game/rewards/CasinoView.h"

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDailyMission.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameTypes.h"
#include "game/core/HeroDataRecord.h"
#include "game/core/ThisPlatform.h"
#include "game/core/WeightedRandom.h"
#include "game/heroes/CharacterInfo.h"
#include "game/heroes/HeroTexts.h"
#include "game/heroes/HeroUIManager.h"
#include "game/heroes/PopupUnlock.h"
#include "game/rewards/CardData.h"
#include "game/rewards/RewardLooks.h"
#include "game/rewards/RewardParams.h"
#include "game/rewards/WheelTurn.h"
#include "game/services/AdsManager.h"
#include "game/shop/BuyMarevDialogParams.h"
#include "game/ui/CasinoViewParams.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadUIView.h"
#include "game/ui/PartActive.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;
using T = CasinoView::CasinoRewardType;
using TypeMission = ConfigDailyMissionRecord::TypeMission;

// What lives for the process: the hero the hero screen named, and the last prize paid.
struct CasinoState {
    // -1 means that no hero was named; GetIDHero then draws one by weight.
    int idFromShop = -1;
    std::optional<CasinoView::Prize> lastPrize;
    int lastSlot = -1;
};

CasinoState& State() { return engine::World::Current().Service<CasinoState>(); }

// The featured candidates when the hero screen names none.
constexpr std::array<int, kHeroCount> kFeaturedWeights{0, 0, 0, 0, 0, 0, 0, 10, 10, 0, 0, 10, 10, 10};

// Names for the log and the state dump. A value that matches no case is reported as MAREVE, so the
// result is never null.
const char* KindName(T type) {
    switch (type) {
        case T::FIGHTER_0: return "FIGHTER_0";
        case T::FIGHTER_1: return "FIGHTER_1";
        case T::FIGHTER_2: return "FIGHTER_2";
        case T::FIGHTER_3: return "FIGHTER_3";
        case T::FIGHTER_4: return "FIGHTER_4";
        case T::FIGHTER_5: return "FIGHTER_5";
        case T::FIGHTER_RANDOM: return "FIGHTER_RANDOM";
        case T::MAREVE: return "MAREVE";
        case T::GEM: return "GEM";
        case T::EPIC_KEY: return "EPIC_KEY";
        case T::COMMON_KEY: return "COMMON_KEY";
        case T::STONE: return "STONE";
        case T::TICKET_SPIN: return "TICKET_SPIN";
    }
    return "MAREVE";
}

// Depends on the numbering of the kinds: whatever is numbered up to FIGHTER_RANDOM counts as a
// fighter. A new kind placed below it would be paid as hero fragments with its own number as the
// hero id.
bool IsFighter(T type) { return static_cast<int>(type) <= static_cast<int>(T::FIGHTER_RANDOM); }

// The wheel's slot, the random fighter prizes, the ten picks and the featured hero draw from this
// one stream. Adding, removing or reordering a draw therefore shifts the results of the draws
// after it.
engine::Random& Stream() { return engine::World::Current().RandomStream(WheelTurn::kRandomStream); }

std::array<int, CasinoView::kSlotCount> Weights() {
    std::array<int, CasinoView::kSlotCount> w{};
    const auto& slots = CasinoView::sConfigReward();
    for (std::size_t i = 0; i < slots.size(); ++i) w[i] = slots[i].chance;
    return w;
}

// The data store's credit of a drawn prize.
void Credit(const CasinoView::Prize& prize) {
    // Needs a prize that has been through Resolve: stones and fighter kinds are credited by
    // prize.id, which a raw slot does not have.
    DataManager& data = DataManager::I();
    const char* where = CasinoView::kLocation;
    switch (prize.type) {
        case T::MAREVE: data.AddMarev(prize.amount, where); break;
        case T::GEM: data.AddDiamond(prize.amount, where); break;
        case T::EPIC_KEY: data.AddEpicKey(prize.amount, where); break;
        case T::COMMON_KEY: data.AddCommonKey(prize.amount, where); break;
        case T::STONE: data.EarnStone(prize.id, prize.amount, where); break;
        case T::TICKET_SPIN: data.AddTicketSpin(prize.amount, where); break;
        default: data.AddFragment(prize.id, prize.amount, where); break;  // the fighter kinds
    }
}

// The reward-grant dialog's record of a prize already credited.
std::shared_ptr<DialogParams> GrantRecord(const CasinoView::Prize& prize) {
    const std::string where = CasinoView::kLocation;
    std::shared_ptr<DialogParams> record;
    switch (prize.type) {
        case T::MAREVE: record = std::make_shared<BuyMarevDialogParams>(prize.amount, true, where); break;
        case T::GEM: record = std::make_shared<GemDialogParams>(prize.amount, true, where); break;
        case T::EPIC_KEY: record = std::make_shared<EpicKeyDialogParams>(prize.amount, true, where); break;
        case T::COMMON_KEY: record = std::make_shared<CommonKeyDialogParams>(prize.amount, true, where); break;
        // Stone and fragment records take the amount before the id, the reverse of EarnStone and
        // AddFragment in Credit. Both are plain numbers, so the compiler would not notice a swap.
        case T::STONE: record = std::make_shared<StoneDialogParams>(prize.amount, prize.id, true, where); break;
        case T::TICKET_SPIN: record = std::make_shared<TicketSpinDialogParams>(prize.amount, where, false); break;
        default: record = std::make_shared<HeroFragmentDialogParams>(prize.amount, prize.id, true, where); break;
    }
    return std::make_shared<CreditedGrantParams>(record);
}

}  // namespace

const std::array<CasinoView::CasinoRewardConfig, CasinoView::kSlotCount>& CasinoView::sConfigReward() {
    // The last number of a slot is a weight, not a percentage. The eight add up to 128, so the
    // 10000 coin slot comes up 3 times in 128, about 2.3 percent, and the 1000 coin slot 40 times
    // in 128, about 31 percent. The position in the table is also the place on the wheel, because
    // Awake and Setup use the same index for icons and amounts; moving a row moves its picture
    // too.
    static constexpr std::array<CasinoRewardConfig, kSlotCount> slots{{
        {T::MAREVE, 2000, 30},
        {T::TICKET_SPIN, 1, 7},
        {T::MAREVE, 1000, 40},
        {T::MAREVE, 10000, 3},
        {T::MAREVE, 3000, 20},
        {T::GEM, 30, 10},
        {T::MAREVE, 5000, 10},
        {T::STONE, 1, 8},
    }};
    return slots;
}

int& CasinoView::IdFromShop() { return State().idFromShop; }

// Null until the first wheel spin of the process; ten picks do not set it. The pointer leads into
// the shared state, so the next spin changes what it points at.
const CasinoView::Prize* CasinoView::LastPrize() {
    auto& state = State();
    return state.lastPrize ? &*state.lastPrize : nullptr;
}

int CasinoView::LastSlot() { return State().lastSlot; }

// The stored flag becomes 1 when the free spin is taken; a flag that was never written counts as
// available.
bool CasinoView::FreeSpinAvailable() { return GetInt(kFreeTodayKey, 0) != 1; }

int CasinoView::VideoSpinsToday() { return GetInt(kVideoSpinsKey, 0); }

// ---------------------------------------------------------------- creation

void CasinoView::Awake() {
    engine::Bind(*this, tfButtonBack, "Top/BtnBack");
    engine::Bind(*this, btnBack, "Top/BtnBack");
    engine::Bind(*this, rtfTitle, "Title");
    engine::Bind(*this, tfMid, "Mid");
    engine::Bind(*this, rtfSpin, "Mid/Spin");
    engine::Bind(*this, RotateObject, "Mid/Spin/Wheel");
    for (int i = 0; i < kSlotCount; ++i) {
        const std::string slot = "Mid/Spin/Wheel/Slot" + std::to_string(i);
        engine::Bind(*this, RewardImages[static_cast<std::size_t>(i)], slot + "/Icon");
        engine::Bind(*this, RewardTexts[static_cast<std::size_t>(i)], slot + "/Amount");
    }
    engine::Bind(*this, objFREE, "Mid/Buttons/Free");
    engine::Bind(*this, FreeButton2, "Mid/Buttons/Free/BtnFree");
    engine::Bind(*this, objFREE_WAIT, "Mid/Buttons/FreeWait");
    engine::Bind(*this, txtTimerOneday, "Mid/Buttons/FreeWait/Timer");
    engine::Bind(*this, FreeButton, "Mid/Buttons/BtnCoin");
    engine::Bind(*this, AdsButton, "Mid/Buttons/BtnVideo");
    engine::Bind(*this, videoReaddy, "Mid/Buttons/BtnVideo/Ready");
    engine::Bind(*this, videoNotReaddy, "Mid/Buttons/BtnVideo/Waiting");
    engine::Bind(*this, txtTimeCountdown, "Mid/Buttons/BtnVideo/Waiting/Timer");
    engine::Bind(*this, txtRemaining, "Mid/Buttons/Remaining");
    engine::Bind(*this, GemButton, "Mid/Buttons/BtnGem");
    engine::Bind(*this, objSelwyr, "Mid/Featured");
    engine::Bind(*this, heroUI, "Mid/Featured/Hero");
    engine::Bind(*this, txtNameHero, "Mid/Featured/TxtName");
    engine::Bind(*this, txtHP, "Mid/Featured/Stats/Hp/Value");
    engine::Bind(*this, txtDmg, "Mid/Featured/Stats/Damage/Value");
    engine::Bind(*this, txtSpeed, "Mid/Featured/Stats/Speed/Value");
    engine::Bind(*this, txtKI, "Mid/Featured/Stats/KI/Value");
    engine::Bind(*this, txtValueTicketCurrent, "Mid/Featured/Tickets/Value");
    engine::Bind(*this, objGetSelwyr, "Mid/Featured/Hint");
    engine::Bind(*this, objBtnGetSelwyr, "Mid/Featured/BtnUnlock");
    engine::Bind(*this, btnGetSelwyr, "Mid/Featured/BtnUnlock");

    const std::pair<engine::Button*, void (CasinoView::*)()> buttons[] = {
        {btnBack, &CasinoView::OnBack},     {FreeButton, &CasinoView::FreeSpin},
        {FreeButton2, &CasinoView::FreeSpin2}, {AdsButton, &CasinoView::AdsSpin},
        {GemButton, &CasinoView::SpinByGem}, {btnGetSelwyr, &CasinoView::UnlockSelwyr},
    };
    // The handler is copied into the listener because the table it comes from is local to this
    // method and gone by the time a click arrives.
    for (const auto& [button, handler] : buttons)
        if (button != nullptr) button->onClick.AddListener([this, h = handler] { (this->*h)(); });
}

void CasinoView::OnEnable() {
    View::OnEnable();
    OnChangeMoney();
    // subscribed_ pairs this with OnDisable, so enabling twice cannot register the listener twice,
    // and a data store that did not exist yet gets another chance at the next enable.
    if (DataManager::Exists() && !subscribed_) {
        DataManager::I().OnItemChange.Subscribe(this, [this] { OnChangeMoney(); });
        subscribed_ = true;
    }
    // A view disabled in the middle of a spin lost the coroutine that would have cleared these
    // flags and freed the buttons. Without the reset here it would come back locked.
    isSpinning = false;
    mIsSpinning = false;
    videoAsked_ = false;
    SetSpinButtonsClickable(true);
    // A 4:3 screen has less width for the wheel and its two side panels.
    if (ThisPlatform::IsTablet() && tfMid != nullptr) tfMid->transform().localScale = {0.75f, 0.75f, 1};
    if (tfButtonBack != nullptr)
        tfButtonBack->SetAnchoredPosition({ThisPlatform::IsIphoneX() ? 100.0f : 59.0f, tfButtonBack->anchoredPosition().y});
}

void CasinoView::OnDisable() {
    View::OnDisable();
    StopAllCoroutines();
    // Stopping the coroutines ends a payout that is already waiting; the new generation turns away
    // the callback of a wheel still turning. If the view were disabled and enabled again during a
    // turn, the active check alone would let the old callback through. The player loses only the
    // dialog, since the prize was credited when the spin was requested.
    ++payoutGeneration_;
    if (subscribed_ && DataManager::Exists()) DataManager::I().OnItemChange.Unsubscribe(this);
    subscribed_ = false;
    walk_.Drop();
}

// ---------------------------------------------------------------- the view's steps

void CasinoView::Setup(std::shared_ptr<ViewParams> params) {
    // Comes before GetIDHero, which prefers this id, and before the params are moved into the base
    // class. Params of another type leave the stored id as it is.
    if (auto named = std::dynamic_pointer_cast<CasinoViewParams>(params)) IdFromShop() = named->idFromShop;
    View::Setup(std::move(params));
    // Picked once per Setup and kept, because GetIDHero may draw at random: a second call could
    // name a different hero than the one on screen.
    ID_Hero = GetIDHero();
    const auto& slots = sConfigReward();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        engine::Image* icon = RewardImages[i];
        const CasinoRewardConfig& slot = slots[i];
        if (icon != nullptr) {
            // An index past the end of the editor's sprite list gives an empty look instead of
            // reading outside the vector.
            auto sprite = [this](std::size_t n) { return n < RewardImageSprites.size() ? RewardImageSprites[n] : std::string(); };
            switch (slot.type) {
                case T::MAREVE: icon->look = sprite(0); break;
                case T::GEM: icon->look = sprite(1); break;
                case T::EPIC_KEY: icon->look = sprite(2); break;
                case T::COMMON_KEY: icon->look = sprite(3); break;
                case T::TICKET_SPIN: icon->look = sprite(4); break;
                // The slot pays a common tier (0 to 2): it shows the first of them.
                case T::STONE: icon->look = StoneLook(0); break;
                default: icon->look = GameManager::spritesFragment(static_cast<int>(slot.type) % kHeroCount); break;
            }
        }
        SetText(RewardTexts[i], std::to_string(slot.amount));
    }
    UpdateUI();
    CheckSelwyr();
}

bool CasinoView::PreWalkIn() {
    if (UI2DManager::Exists()) UI2DManager::I().ShowUI(UI2DManager::UI2D::SHOP);
    return View::PreWalkIn();
}

void CasinoView::WalkedIn() {
    View::WalkedIn();
    if (GlobalGUI::Exists()) GlobalGUI::I().loadUIView().EndLoadView(nullptr);
    // Relies on ID_Hero from Setup, as do the figures written by ShowFeaturedStats below.
    if (heroUI != nullptr) heroUI->OnShowRankMax(ID_Hero);
    OnRemaining();
    ShowFreeBlock();
    ShowFeaturedStats();
}

void CasinoView::WalkedOut() {
    View::WalkedOut();
    // Forgets the named hero on leaving, so the next visit without a name draws its own candidate.
    IdFromShop() = -1;
    walk_.Drop();
}

void CasinoView::OnBack() {
    // Leaving is refused while a video is pending as well: its callback does nothing on an
    // inactive view, so the watched video would bring no spin.
    if (mIsSpinning || videoAsked_) return;
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    ViewManager& views = ViewManager::I();
    const auto& stack = views.stackView();
    const ViewIndex top = stack.empty() ? ViewIndex::EmptyView : stack.back();
    // A wheel opened straight after a scene load has nothing behind it: the level map then.
    views.SwitchViewBehindCurtain(top == ViewIndex::EmptyView ? ViewIndex::SelectLevelView : top);
}

// ---------------------------------------------------------------- spins

int CasinoView::GetID_Reward(engine::World& world) {
    // Draws a slot index for a pick that has no wheel turn to show; SpinByGem calls it once per
    // card. RequestSpin gets its slot from WheelTurn::Draw with the same weights.
    const auto weights = Weights();
    std::vector<float> asFloat(weights.begin(), weights.end());
    return WeightedPick(asFloat, world.RandomStream(WheelTurn::kRandomStream).Value());
}

CasinoView::Prize CasinoView::Resolve(const CasinoRewardConfig& slot) const {
    // Fixes everything random about a prize exactly once, so the credit, the dialog and the state
    // dump agree. Kinds not handled below keep the slot's amount and id 0.
    Prize prize{slot.type, slot.amount, 0};
    engine::Random& random = Stream();
    switch (slot.type) {
        case T::STONE: prize.id = GameManager::I().RandomStoneCommon(); break;
        case T::FIGHTER_RANDOM:
            prize.amount = random.Range(9, 15);
            prize.id = random.Range(0, kHeroCount);
            break;
        default:
            if (IsFighter(slot.type)) {
                prize.amount = 1;
                // For a named fighter the kind's own number is the hero id, and one fragment is
                // paid whatever amount the slot holds.
                prize.id = static_cast<int>(slot.type);
            }
            break;
    }
    return prize;
}

// Checks neither price nor limits: the callers must have made sure that the coins, the free spin
// or the video spin are there. It settles the whole spin first and only then starts the show, so
// closing the view or the game during the turn does not change what was won.
void CasinoView::RequestSpin(SpinKind kind) {
    DataManager& data = DataManager::I();
    const WheelTurn turn = WheelTurn::Draw(Weights(), Stream());
    const Prize prize = Resolve(sConfigReward()[static_cast<std::size_t>(turn.slot)]);
    {
        // The price, the day's count, the prize and the mission: one save, before anything moves.
        DataManager::DeferSave oneSave(data);
        switch (kind) {
            case SpinKind::Coin: data.SpendMarev(kCoinSpinPrice, kLocation); break;
            case SpinKind::Free: SetInt(kFreeTodayKey, 1); break;
            case SpinKind::Video:
                SetInt(kVideoSpinsKey, VideoSpinsToday() + 1);
                // Restarts the wait between two videos, which AdsSpin checks before it offers the
                // next one. Without a current user only the day's count limits video spins.
                if (auto user = CurrentUser::main()) user->_FreeSpinVideoSchedule.OnResetTimer();
                break;
        }
        Credit(prize);
        data.UpdateDailyMission(TypeMission::CASINO, 1);
    }
    State().lastPrize = prize;
    State().lastSlot = turn.slot;

    AudioManager::I().PlaySound(MenuSoundIndex::SPIN);
    // isSpinning stops Update from swaying the wheel, which would overwrite the turn's rotation;
    // mIsSpinning blocks the buttons' handlers and the back key. Both are set before the labels
    // are refreshed because ShowFreeBlock reads mIsSpinning to keep the free button in place.
    isSpinning = true;
    mIsSpinning = true;
    SetSpinButtonsClickable(false);
    UpdateUI();
    ShowFreeBlock();
    OnRemaining();
    // Without a wheel there is no turn to wait for, so the payout starts directly. It still has to
    // run, since CRGetReward is what unlocks the buttons again.
    if (RotateObject == nullptr) {
        StartCoroutine(CRGetReward(prize));
        return;
    }
    // The callback arrives after the turn, when the view may be destroyed, inactive, or disabled
    // and enabled again. The reference, the active check and the generation each catch one of
    // these cases.
    engine::Ref<CasinoView> self(this);
    const int generation = payoutGeneration_;
    turn.Present(world(), RotateObject->transform(), [self, prize, generation] {
        if (self && self->payoutGeneration_ == generation && self->gameObject().activeInHierarchy())
            self->StartCoroutine(self->CRGetReward(prize));
    });
}

// Takes the prize by value so that the coroutine holds its own copy; the caller's is gone before
// the delay ends. The credit is not repeated here: this shows the dialog and then gives the
// controls back.
engine::Routine CasinoView::CRGetReward(Prize prize) {
    co_await engine::WaitForSeconds{kPayoutDelaySeconds};
    BaseDialog& grant = DialogManager::I().ShowDialog(DialogIndex::BuyMarevDialog, GrantRecord(prize));
    // One more ticket can complete the price of the featured hero, so the panel is checked again
    // when the dialog closes.
    if (prize.type == T::TICKET_SPIN) {
        engine::Ref<CasinoView> self(this);
        grant.onClose = [self] {
            if (self) self->CheckSelwyr();
        };
    }
    engine::LogInfo(std::string("[CasinoView] paid ") + KindName(prize.type) + " " + std::to_string(prize.amount));
    SetSpinButtonsClickable(true);
    isSpinning = false;
    // Cleared before ShowFreeBlock, which reads it: after a free spin the button now gives way to
    // the countdown.
    mIsSpinning = false;
    UpdateUI();
    ShowFreeBlock();
}

// The handler of BtnFree, the day's free spin. A taken spin is refused here because UpdateUI only
// greys the button and leaves it clickable.
void CasinoView::FreeSpin2() {
    if (mIsSpinning || videoAsked_) return;
    if (!FreeSpinAvailable()) {
        engine::LogInfo("[CasinoView] today's free spin is taken: refused");
        return;
    }
    RequestSpin(SpinKind::Free);
}

// Despite its name this is the paid spin behind BtnCoin. Having exactly the price is enough; with
// less, the coin packs open and nothing is drawn or spent.
void CasinoView::FreeSpin() {
    if (mIsSpinning || videoAsked_) return;
    if (DataManager::I().marev() < kCoinSpinPrice) {
        OnShowCoinPacks();
        return;
    }
    RequestSpin(SpinKind::Coin);
}

void CasinoView::AdsSpin() {
    if (mIsSpinning || videoAsked_) return;
    if (VideoSpinsToday() >= kVideoSpinsPerDay) {
        engine::LogInfo("[CasinoView] the day's five video spins are used: refused");
        return;
    }
    auto user = CurrentUser::main();
    // The wait applies even when spins are left for the day. With no current user there is no
    // schedule to ask, and the check is skipped.
    if (user != nullptr && user->_FreeSpinVideoSchedule.IsCounDown()) {
        engine::LogInfo("[CasinoView] the next video spin is not due yet: refused");
        return;
    }
    if (!AdsManager::Exists()) return;
    // Set before the video is requested, because the callback clears it. Set afterwards, a
    // callback that ran at once would leave the flag standing and the view blocked.
    videoAsked_ = true;
    SetSpinButtonsClickable(false);
    engine::Ref<CasinoView> self(this);
    AdsManager::I().ShowRewardBasedVideo(kVideoLocation, [self](bool rewarded) {
        if (!self) return;
        self->videoAsked_ = false;
        // An inactive view must not spin. Its buttons need no care here, since OnEnable makes them
        // clickable again.
        if (!self->gameObject().activeInHierarchy()) return;
        if (!rewarded) {
            self->SetSpinButtonsClickable(true);
            return;
        }
        // The day's cap once more: another road may have spun meanwhile.
        if (VideoSpinsToday() >= kVideoSpinsPerDay) {
            self->SetSpinButtonsClickable(true);
            return;
        }
        // The buttons stay unclickable from the video request through the spin; CRGetReward frees
        // them after the payout.
        self->RequestSpin(SpinKind::Video);
    });
}

// Draws all cards first, then pays and credits them together, then opens the reveal. The wheel
// stays still, no spin flag is set, and the last prize of the wheel is left alone.
void CasinoView::SpinByGem() {
    if (mIsSpinning || videoAsked_) return;
    DataManager& data = DataManager::I();
    if (data.diamond() < kTenPicksPrice) {
        OnShowGemPacks();
        return;
    }
    auto params = std::make_shared<RewardParams>();
    engine::World& w = world();
    for (int i = 0; i < kTenPicks; ++i) {
        const CasinoRewardConfig& slot = sConfigReward()[static_cast<std::size_t>(GetID_Reward(w))];
        // Every card starts as a default hero card (the very first one ever is hero 0's).
        reward::CardData card = reward::CardData::Default();
        switch (slot.type) {
            case T::MAREVE: card.OnSetCoinValue(slot.amount); break;
            case T::GEM: card.OnSetGemValue(slot.amount); break;
            case T::EPIC_KEY: card.OnSetEpicKeyValue(1); break;
            case T::COMMON_KEY: card.OnSetCommonKeyValue(1); break;
            case T::STONE: card.OnSetStone(GameManager::I().RandomStoneCommon(), 1); break;
            case T::TICKET_SPIN: card.OnSetTicketSpinValue(slot.amount); break;
            // The default card already names a hero, so only its amount is drawn.
            case T::FIGHTER_RANDOM: card.value = Stream().Range(9, 15); break;
            default: card = reward::CardData(static_cast<int>(slot.type), 1); break;
        }
        params->listData.push_back(card);
    }
    {
        // The gems, the ten cards and the mission: one save; the popup only turns them over.
        DataManager::DeferSave oneSave(data);
        data.SpendDiamond(kTenPicksPrice, kLocation);
        params->CreditAll();
        // Each card counts as one turn of the wheel for the daily mission, where RequestSpin adds
        // 1.
        data.UpdateDailyMission(TypeMission::CASINO, kTenPicks);
    }
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    DialogManager::I().Show(DialogIndex::PopupShowReward, params);
}

// Covers only the four spin buttons. The back and unlock buttons remain clickable, and their
// handlers check the flags themselves.
void CasinoView::SetSpinButtonsClickable(bool clickable) {
    for (engine::Button* b : {FreeButton, AdsButton, FreeButton2, GemButton})
        if (b != nullptr) b->SetInteractable(clickable);
}

// ---------------------------------------------------------------- the featured hero

int CasinoView::GetIDHero() const {
    // A named hero with a record wins even when already unlocked; CheckSelwyr then hides the
    // panel. Otherwise a locked hero is drawn by weight.
    const int named = IdFromShop();
    if (named >= 0 && ConfigDataManager::Hero(named) != nullptr) return named;
    std::array<float, kHeroCount> weights{};
    for (int i = 0; i < kHeroCount; ++i) {
        const HeroDataRecord* hero = ConfigDataManager::Hero(i);
        const bool candidate = hero != nullptr && !hero->getUnlocked();
        // An unlocked hero gets weight 0 and drops out. Heroes 7, 8, 11, 12 and 13 carry weight 10
        // each, so with hero 7 unlocked the other four share 40 and each has a chance of one in
        // four.
        weights[static_cast<std::size_t>(i)] = candidate ? static_cast<float>(kFeaturedWeights[static_cast<std::size_t>(i)]) : 0.0f;
    }
    return WeightedPick(weights, Stream().Value());
}

// Also false when the id has no record, so callers treat an unknown hero like one that needs no
// unlocking.
bool CasinoView::FeaturedLocked() const {
    const HeroDataRecord* hero = ConfigDataManager::Hero(ID_Hero);
    return hero != nullptr && !hero->getUnlocked();
}

// While the featured hero is locked, exactly one of the hint and the unlock button is active,
// depending on the tickets. Safe to repeat, so it is called after anything that may change either
// condition.
void CasinoView::CheckSelwyr() {
    if (FeaturedLocked()) {
        const bool enough = DataManager::Exists() && DataManager::I().ticket_spin() >= kTicketsToUnlock;
        SetActive(objSelwyr, true);
        SetActive(objGetSelwyr, !enough);
        SetActive(objBtnGetSelwyr, enough);
        return;
    }
    SetActive(objSelwyr, false);
    // Without the side panel the wheel block goes to a fixed place, replacing the position from
    // the layout.
    if (rtfSpin != nullptr) rtfSpin->SetAnchoredPosition({-160, 0});
}

void CasinoView::OnChangeMoney() {
    // Runs at every enable and every item change, possibly before the store has loaded, when there
    // is no ticket count to show yet.
    if (!DataManager::Exists() || !DataManager::I().IsInitialised()) return;
    const int tickets = DataManager::I().ticket_spin();
    SetText(txtValueTicketCurrent, "<color=green>" + std::to_string(tickets) + "</color>/10 TO GET");
    // Only having enough tickets switches the panel from here. When the unlock spends them,
    // UnlockSelwyr checks the panel itself.
    if (tickets >= kTicketsToUnlock) CheckSelwyr();
}

void CasinoView::UnlockSelwyr() {
    if (mIsSpinning) return;
    DataManager& data = DataManager::I();
    if (data.ticket_spin() < kTicketsToUnlock) return;
    const HeroDataRecord* hero = ConfigDataManager::Hero(ID_Hero);
    // The hero may have been unlocked since the button appeared. In that case no tickets are spent
    // and the panel is only brought up to date.
    if (hero == nullptr || hero->getUnlocked()) {
        CheckSelwyr();
        return;
    }
    {
        // The tickets and the unlock: one save.
        DataManager::DeferSave oneSave(data);
        data.SpendTicketSpin(kTicketsToUnlock, kLocation);
        hero->setUnlocked();
        data.SaveGameData();
    }
    engine::Ref<CasinoView> self(this);
    BaseDialog& popup = DialogManager::I().ShowDialog(DialogIndex::PopupUnlock, std::make_shared<PopupUnlockParams>(ID_Hero, false));
    popup.onClose = [self] {
        if (self) self->CheckSelwyr();
    };
    // Checked now as well as on closing, so the panel is already gone behind the popup.
    CheckSelwyr();
}

void CasinoView::ShowFeaturedStats() {
    const HeroDataRecord* record = ConfigDataManager::Hero(ID_Hero);
    const auto stats = LoadBaseStats(record, "CasinoView");
    if (record != nullptr) SetText(txtNameHero, record->name);
    if (stats == nullptr) return;
    // The figures are those at the highest level the hero's current rank allows, not at its
    // present level.
    const int cap = record->getMaxLevel_RankCurrent();
    SetText(txtHP, std::to_string(stats->getMaxHP(cap)));
    SetText(txtDmg, std::to_string(stats->totalDamage(cap)));
    SetText(txtSpeed, std::to_string(stats->totalMoveSpeed(cap)));
    SetText(txtKI, std::to_string(record->GetKI_RankCurrent()));
}

// ---------------------------------------------------------------- labels

void CasinoView::UpdateUI() {
    // Grey is only a look here; whether a click starts a spin is decided in the handlers. Without
    // an ads manager the video button is grey.
    const bool video = AdsManager::Exists() && AdsManager::I().IsVideoReady();
    if (AdsButton != nullptr)
        if (auto* image = AdsButton->gameObject().GetComponent<engine::Image>()) image->grey = !video;
    if (FreeButton2 != nullptr)
        if (auto* image = FreeButton2->gameObject().GetComponent<engine::Image>()) image->grey = !FreeSpinAvailable();
}

void CasinoView::OnRemaining() {
    // Counts the spins used, not those left: after two videos it reads 2/5.
    SetText(txtRemaining, std::to_string(VideoSpinsToday()) + "/" + std::to_string(kVideoSpinsPerDay));
}

void CasinoView::ShowFreeBlock() {
    // The free spin's button stays while its own spin pays out.
    const bool free = FreeSpinAvailable() || mIsSpinning;
    SetActive(objFREE, free);
    SetActive(objFREE_WAIT, !free);
}

// ---------------------------------------------------------------- every frame

bool CasinoView::KeysBlocked() const {
    // The view must be the current one and the view manager idle, so keys do nothing during a
    // change of views. A dialog that holds the focus blocks them too.
    if (!ViewManager::Exists() || ViewManager::I().currentView() != this || !ViewManager::I().IsIdle()) return true;
    return mIsSpinning || videoAsked_ || DialogFocus::FocusRoot() != nullptr;
}

void CasinoView::HandleBackKey() {
    auto* controls = world().FindService<engine::TouchControls>();
    if (controls == nullptr || !controls->BackPressed()) return;
    if (!ViewManager::Exists() || ViewManager::I().currentView() != this) return;
    // A spin under way keeps the player here, and the card reveal closes only by its own buttons.
    if (mIsSpinning || videoAsked_) return;
    const BaseDialog* top = DialogManager::I().currentDialog();
    if (top != nullptr && top->isShow && top->dialogID == DialogIndex::PopupShowReward) return;
    HandleDeviceBack();
}

void CasinoView::Update() {
    HandleBackKey();
    auto user = CurrentUser::main();
    const bool fiveUsed = VideoSpinsToday() >= kVideoSpinsPerDay;
    // The day's cap outranks the wait between videos. After the fifth spin the label counts down
    // the daily schedule, even if the shorter wait is still running; before that it shows the time
    // to the next video.
    const bool waiting = fiveUsed || (user != nullptr && user->_FreeSpinVideoSchedule.IsCounDown());
    SetActive(videoReaddy, !waiting);
    SetActive(videoNotReaddy, waiting);
    if (waiting && user != nullptr)
        SetText(txtTimeCountdown, fiveUsed ? user->_OnedaySchedule.GetTimer() : user->_FreeSpinVideoSchedule.GetTimer());
    // The idle sway writes the rotation every frame, so it must pause while a turn owns the wheel.
    if (!isSpinning && RotateObject != nullptr)
        RotateObject->transform().localRotationZ = WheelSwayAngle(static_cast<float>(world().clock().time));
    if (objFREE_WAIT != nullptr && objFREE_WAIT->activeSelf() && user != nullptr)
        SetText(txtTimerOneday, user->_OnedaySchedule.GetTimer());
    walk_.Step(world(), gameObject(), KeysBlocked(), {FreeButton2, FreeButton, AdsButton});
}

// ---------------------------------------------------------------- the dump

void CasinoView::RegisterDumpSection(engine::World& world) {
    // The callback captures nothing and looks up the view when a dump is taken, so it works
    // whether or not the wheel is on screen. Before the data store is ready the section is a null
    // value, and "last" appears only once a spin was made.
    world.Service<engine::StateDump>().AddSection("wheel", [] {
        nlohmann::ordered_json j;
        if (!DataManager::Exists() || !DataManager::I().IsInitialised()) return j;
        j["freeToday"] = GetInt(kFreeTodayKey, 0);
        j["videoSpins"] = VideoSpinsToday();
        j["tickets"] = DataManager::I().ticket_spin();
        j["idFromShop"] = IdFromShop();
        auto* view = ViewManager::Exists() ? dynamic_cast<CasinoView*>(ViewManager::I().currentView()) : nullptr;
        j["shown"] = view != nullptr;
        if (view != nullptr) {
            j["featured"] = view->ID_Hero;
            j["featuredLocked"] = view->FeaturedLocked();
            j["spinning"] = view->mIsSpinning;
            if (view->RotateObject != nullptr) j["angle"] = view->RotateObject->transform().localRotationZ;
        }
        if (const Prize* prize = LastPrize()) {
            nlohmann::ordered_json last;
            last["slot"] = LastSlot();
            last["kind"] = KindName(prize->type);
            last["amount"] = prize->amount;
            last["id"] = prize->id;
            j["last"] = last;
        }
        return j;
    });
}

}  // namespace game
