/*
 * Shows one reward, credits it and offers a bonus video that multiplies it. Setup resets the
 * state, reads the kind and amount from the parameter record and decides whether a video is
 * offered; hero fragments are credited there, the other kinds at the first WalkIn of the showing.
 * A reward wrapped in CreditedGrantParams was paid beforehand, so it is only displayed. OnX2Rward
 * asks for the video and OnVideoResult credits the extra part. Both the exit and the claim button
 * merely close the dialog, because the base reward has been handled by then.
 */
#include "game/shop/BuyMarevDialog.h"

#include <cmath>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/DataManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/rewards/RewardLooks.h"
#include "game/services/AdsManager.h"
#include "game/shop/BuyMarevDialogParams.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PartActive.h"

namespace game {
namespace {

// The process-wide offer counter lives in the World, so a new World is a fresh process.
struct OfferCounter {
    // Counts showings that offered a video since the last "X3"; Setup raises it and WalkIn resets
    // it.
    int value = 0;
};

// On a mismatch `out` becomes null and the result is false, which lets Setup try one record class
// after another in an else-if chain.
template <class R>
bool Take(const std::shared_ptr<DialogParams>& params, std::shared_ptr<R>& out) {
    out = std::dynamic_pointer_cast<R>(params);
    return out != nullptr;
}

}  // namespace

// Returned by reference so that Setup and WalkIn change the stored counter itself.
int& BuyMarevDialog::BuyMarevDialogCounter() { return engine::World::Current().Service<OfferCounter>().value; }

// The name becomes part of the video's placement, for example "X2_COIN", so changing a string here
// changes what AdsManager is given.
const char* BuyMarevDialog::TypeItemName(TypeItem type) {
    switch (type) {
        case TypeItem::COIN: return "COIN";
        case TypeItem::GEM: return "GEM";
        case TypeItem::HERO: return "HERO";
        case TypeItem::COMMON_KEY: return "COMMON_KEY";
        case TypeItem::EPIC_KEY: return "EPIC_KEY";
        case TypeItem::STONE: return "STONE";
        case TypeItem::TICKET_SPIN: return "TICKET_SPIN";
    }
    return "COIN";
}

// The paths must match the dialog's layout. Much of the code below tests these members for null
// before using them, so keep those tests when adding a use.
void BuyMarevDialog::Awake() {
    BaseDialog::Awake();
    engine::Bind(*this, skeletonGraphic, "Content/Figure");
    engine::Bind(*this, imgFigure, "Content/Figure/Body");
    engine::Bind(*this, txtValue, "Content/GroupCoin/TxtValue");
    engine::Bind(*this, imgMoney, "Content/GroupCoin/ImgMoney");
    engine::Bind(*this, objGroupCoin, "Content/GroupCoin");
    engine::Bind(*this, objCardHero, "Content/CardHero");
    engine::Bind(*this, imgIconHero, "Content/CardHero/ImgIcon");
    engine::Bind(*this, txtHeroName, "Content/CardHero/TxtName");
    engine::Bind(*this, imgProgress, "Content/CardHero/Progress/Fill");
    engine::Bind(*this, txtPogress, "Content/CardHero/Progress/TxtProgress");
    engine::Bind(*this, objArrow, "Content/CardHero/Arrow");
    engine::Bind(*this, btnExit, "Content/BtnExit");
    engine::Bind(*this, btnVideo, "Content/BtnVideo");
    engine::Bind(*this, btnClaim, "Content/BtnClaim");
    engine::Bind(*this, txtX2, "Content/BtnVideo/TxtX2");
    engine::Bind(*this, objRemaining, "Content/Remaining");
    engine::Bind(*this, txtRemaining, "Content/Remaining/TxtRemaining");
}

void BuyMarevDialog::OnEnable() {
    BaseDialog::OnEnable();
    StartCoroutine(IEDelayExit());
}

// The exit stays hidden for the delay, which leaves the video offer on screen first. If the
// routine is stopped while it waits, the last line never runs and the exit stays hidden, so
// whoever stops it must show the button when it is still needed.
engine::Routine BuyMarevDialog::IEDelayExit() {
    SetActive(btnExit, false);
    co_await engine::WaitForSeconds{kExitDelaySeconds};
    SetActive(btnExit, true);
}

void BuyMarevDialog::Setup(std::shared_ptr<DialogParams> params) {
    BaseDialog::Setup(params);
    // A new number for each showing lets a late video answer be recognised as belonging to an
    // earlier reward, since this object can be set up again.
    ++showing_;
    hasKind_ = false;
    offered_ = false;
    videoAsked_ = false;
    videoCredited_ = false;
    closing_ = false;
    credited_ = false;
    // The wrapper says the reward has already been stored. It is unwrapped here so that the code
    // below sees the real record, and credited_ keeps the base amount from being paid a second
    // time.
    if (auto paid = std::dynamic_pointer_cast<CreditedGrantParams>(params)) {
        credited_ = true;
        params = paid->grant;
    }
    // Listeners are replaced at every showing.
    if (btnExit != nullptr) {
        btnExit->onClick.RemoveAllListeners();
        btnExit->onClick.AddListener([this] { OnOK(); });
    }
    if (btnVideo != nullptr) {
        btnVideo->onClick.RemoveAllListeners();
        btnVideo->onClick.AddListener([this] { OnX2Rward(); });
    }
    if (btnClaim != nullptr) {
        btnClaim->onClick.RemoveAllListeners();
        btnClaim->onClick.AddListener([this] { OnClaim(); });
    }

    // The kind by the record's class; its amount, item, offer and location.
    bool* isX2 = nullptr;
    // These locals are filled by the branch that matches the record; `id` is set only for stones
    // and heroes and stays 0 for the other kinds.
    int amount = 0;
    int id = 0;
    std::string where;
    std::shared_ptr<BuyMarevDialogParams> coin;
    std::shared_ptr<StoneDialogParams> stone;
    std::shared_ptr<GemDialogParams> gem;
    std::shared_ptr<TicketSpinDialogParams> ticket;
    std::shared_ptr<EpicKeyDialogParams> epic;
    std::shared_ptr<CommonKeyDialogParams> common;
    std::shared_ptr<HeroFragmentDialogParams> hero;
    // isX2 points into the caller's record and also tells whether a valid reward was found: it
    // stays null for a missing or unknown record and is set back to null for a bad stone tier or
    // hero. The typed pointers above keep the record alive while isX2 is in use.
    if (!params) {
        engine::LogWarning("[BuyMarevDialog] shown without a reward");
    } else if (Take(params, coin)) {
        typeItem = TypeItem::COIN, isX2 = &coin->isX2, amount = coin->marev, where = coin->location;
    } else if (Take(params, stone)) {
        typeItem = TypeItem::STONE, isX2 = &stone->isX2, amount = stone->value, id = stone->id, where = stone->location;
    } else if (Take(params, gem)) {
        typeItem = TypeItem::GEM, isX2 = &gem->isX2, amount = gem->value, where = gem->location;
    } else if (Take(params, ticket)) {
        typeItem = TypeItem::TICKET_SPIN, isX2 = &ticket->isX2, amount = ticket->value, where = ticket->location;
    } else if (Take(params, epic)) {
        typeItem = TypeItem::EPIC_KEY, isX2 = &epic->isX2, amount = epic->value, where = epic->location;
    } else if (Take(params, common)) {
        typeItem = TypeItem::COMMON_KEY, isX2 = &common->isX2, amount = common->value, where = common->location;
    } else if (Take(params, hero)) {
        typeItem = TypeItem::HERO, isX2 = &hero->isX2, amount = hero->value, id = hero->id, where = hero->location;
    } else {
        engine::LogWarning("[BuyMarevDialog] a parameter record of no reward kind: nothing granted");
    }
    // A stone tier or a hero that does not exist grants nothing (it would
    // otherwise land on another tier or on no hero at all).
    if (isX2 != nullptr && typeItem == TypeItem::STONE && !IsStoneTier(id)) {
        engine::LogError("[BuyMarevDialog] no soul-stone tier " + std::to_string(id) + ": nothing granted");
        isX2 = nullptr;
    }
    if (isX2 != nullptr && typeItem == TypeItem::HERO && !IsHero(id)) {
        engine::LogError("[BuyMarevDialog] no hero " + std::to_string(id) + ": nothing granted");
        isX2 = nullptr;
    }

    // From here on the kind and the id are known to be valid, and hasKind_ lets WalkIn credit.
    // Otherwise only the claim button is left, so the dialog can still be closed.
    if (isX2 != nullptr) {
        hasKind_ = true;
        const bool isHero = typeItem == TypeItem::HERO;
        SetActive(objGroupCoin, !isHero);
        SetActive(objCardHero, isHero);
        // The daily cap of bonus videos.
        const int watched = engine::PlayerPrefs::GetInt(kRemainingKey, 0);
        // The counter label is decided before the next line may clear the offer. That line writes
        // into the caller's record, so a record shown after the cap was reached no longer carries
        // an offer.
        SetActive(objRemaining, *isX2 && watched < kDailyVideoCap);
        if (watched >= kDailyVideoCap) *isX2 = false;
        offered_ = *isX2;
        location = where;
        value = amount;
        ID = id;
        if (txtValue != nullptr) txtValue->text = AmountText(value);
        // Exactly one of the two buttons is visible: the video while it is on offer, the claim
        // otherwise.
        SetActive(btnVideo, offered_);
        SetActive(btnClaim, !offered_);

        // The last but one skin serves currencies and any rank or tier without a skin of its own.
        // With six skins that is index 4; with fewer than two it is empty, and PlayFigure then
        // leaves the skin as it is.
        const std::string currencySkin = skinsRank.size() >= 2 ? skinsRank[skinsRank.size() - 2] : std::string();
        // The chest opens on the reward itself: the kind's own look, also beside the amount.
        auto icon = [this](const std::string& look) {
            if (imgFigure != nullptr) imgFigure->look = look;
            if (imgMoney == nullptr) return;
            imgMoney->look = look;
            imgMoney->SetNativeSize();
        };
        // The index is the position in spritesMoney, so that list must keep the order coin, gem,
        // common key, epic key, spin ticket. A missing entry gives an empty look.
        auto money = [this](std::size_t i) { return i < spritesMoney.size() ? spritesMoney[i] : std::string(); };
        switch (typeItem) {
            case TypeItem::COIN: icon(money(0)); break;
            case TypeItem::GEM: icon(money(1)); break;
            case TypeItem::COMMON_KEY: icon(money(2)); break;
            case TypeItem::EPIC_KEY: icon(money(3)); break;
            case TypeItem::TICKET_SPIN: icon(money(4)); break;
            case TypeItem::STONE: icon(StoneLook(ID)); break;
            case TypeItem::HERO:
                if (imgFigure != nullptr) imgFigure->look = GameManager::spritesFragment(ID);
                break;
        }
        if (typeItem == TypeItem::HERO) {
            const HeroDataRecord* record = ConfigDataManager::Hero(ID);
            // The rank's numeric value indexes skinsRank, so the skins must be in the order of
            // ERank. A hero without a record counts as rank d.
            const auto rank = static_cast<std::size_t>(record != nullptr ? record->getRank() : ERank::d);
            PlayFigure(rank < skinsRank.size() ? skinsRank[rank] : currencySkin, AnimationName::OPEN_SHOW);
            // Fragments are credited here, so the card already counts them.
            if (!credited_) DataManager::I().AddFragment(ID, value, location);
            // Runs after the fragments are added, because the card reads the stored count.
            FillHeroCard();
        } else if (typeItem == TypeItem::STONE) {
            // Stone skins start one place further on: tier 0 uses index 1 and tier 2 uses index 3.
            const auto skin = static_cast<std::size_t>(ID + 1);
            PlayFigure(skin < skinsRank.size() ? skinsRank[skin] : currencySkin, AnimationName::OPEN_SHOW_COIN);
        } else {
            PlayFigure(currencySkin, AnimationName::OPEN_SHOW_COIN);
        }
        // Raised before WalkIn reads it, so the current offer is included in the count.
        if (offered_) ++BuyMarevDialogCounter();
    } else {
        SetActive(btnVideo, false);
        SetActive(btnClaim, true);
        SetActive(objRemaining, false);
    }
    // Done after the skin was chosen, so the figure starts from the setup pose and not from one
    // left by the previous showing.
    if (skeletonGraphic != nullptr) skeletonGraphic->SetToSetupPose();
    OnRemaining();
}

// An empty skin or animation name is skipped and the current one stays. The animation loops on
// track 0, the track Update reads to time the breathing.
void BuyMarevDialog::PlayFigure(const std::string& skin, AnimationName animation) {
    if (skeletonGraphic == nullptr) return;
    if (!skin.empty()) skeletonGraphic->SetSkin(skin);
    const std::string name = AnimName(animation);
    if (!name.empty()) skeletonGraphic->state().SetAnimation(0, name, true);
    // The reward's look keeps its own colours; the skin colours the chest around it.
    if (imgFigure != nullptr) imgFigure->color = engine::Color::White();
}

// The enum value is the position in `anims`; one beyond the list gives an empty name, which
// PlayFigure ignores.
std::string BuyMarevDialog::AnimName(AnimationName animation) const {
    const auto i = static_cast<std::size_t>(animation);
    return i < anims.size() ? anims[i] : std::string();
}

void BuyMarevDialog::Update() {
    // The figure breathes with its looping animation.
    if (skeletonGraphic == nullptr || imgFigure == nullptr) return;
    const engine::TrackEntry* entry = skeletonGraphic->state().GetCurrent(0);
    // A duration of zero would make the division below meaningless, so the scale is left alone
    // then.
    if (entry == nullptr || entry->duration() <= 0) return;
    const float phase = entry->animationTime() / entry->duration();
    // One full sine wave per animation loop, 5 percent either way: a quarter through, the scale is
    // 1.05, halfway it is 1.0, and at three quarters 0.95.
    const float s = 1.0f + 0.05f * std::sin(phase * 6.2831853f);
    imgFigure->transform().localScale = {s, s, 1};
}

// Shows the stored fragment count, not the amount of this reward, so call it again after each
// AddFragment.
void BuyMarevDialog::FillHeroCard() {
    const HeroDataRecord* record = ConfigDataManager::Hero(ID);
    if (imgIconHero != nullptr && record != nullptr) imgIconHero->look = GameManager::spritesFragment(ID);
    if (txtHeroName != nullptr && record != nullptr) txtHeroName->text = record->name;
    const FragmentProgress p = FragmentProgress::Of(ID, DataManager::I().GetFragment(ID));
    SetActive(objArrow, p.enough());
    if (imgProgress != nullptr) {
        // More fragments than needed would push the fill above 1, so the bar stops at full while
        // the text still comes from the real progress.
        imgProgress->fillAmount = p.fill() > 1.0f ? 1.0f : p.fill();
        // Sprite 0 is the bar with enough fragments, sprite 1 the bar that is still filling.
        const std::size_t sprite = p.enough() ? 0 : 1;
        if (sprite < spritesProgress.size()) imgProgress->look = spritesProgress[sprite];
    }
    if (txtPogress != nullptr) txtPogress->text = p.text();
}

void BuyMarevDialog::WalkIn() {
    BaseDialog::WalkIn();
    // Uncovered again after a dialog above it closed: nothing more to grant.
    if (!IsFirstWalkInOfShowing()) return;
    int& counter = BuyMarevDialogCounter();
    // Setup has already counted this offer, so offers one to five read "X2" and the sixth, with
    // the counter at 6, reads "X3" and starts the count again. The label also carries the
    // multiplier: OnVideoResult reads it back from this text.
    if (counter > 5) {
        if (txtX2 != nullptr) txtX2->text = "X3";
        counter = 0;
    } else if (txtX2 != nullptr) {
        txtX2->text = "X2";
    }
    if (!hasKind_) return;
    if (credited_) {
        ShowCredited();
    } else {
        // Heroes are left out because Setup has already added their fragments; including them
        // would pay twice.
        Credit(value, /*includeHero=*/false);
    }
}

// Uses the Fly calls where Credit uses the OnClaim ones, since this reward was stored before the
// dialog opened.
void BuyMarevDialog::ShowCredited() {
    DialogManager& dialogs = DialogManager::I();
    const engine::Vec3 from = imgMoney != nullptr ? imgMoney->transform().position() : transform().position();
    switch (typeItem) {
        case TypeItem::COIN: dialogs.FlyCoin(value, from, dialogs.vtTargetCoin); break;
        case TypeItem::GEM: dialogs.FlyDiamond(value, from, dialogs.vtTargetDiamond); break;
        case TypeItem::TICKET_SPIN: dialogs.FlyTicketSpin(value, from, dialogs.vtTargetTicketSpin); break;
        default: break;  // keys, stones and fragments have no pieces to fly
    }
}

// Called with the base amount from WalkIn and with only the extra from OnVideoResult. The kind, id
// and location are those Setup stored. Pieces start from the money image, or from the dialog
// itself when there is none.
void BuyMarevDialog::Credit(int amount, bool includeHero) {
    DataManager& data = DataManager::I();
    DialogManager& dialogs = DialogManager::I();
    const engine::Vec3 from = imgMoney != nullptr ? imgMoney->transform().position() : transform().position();
    switch (typeItem) {
        case TypeItem::COIN: dialogs.OnClaimCoin(amount, location, from, dialogs.vtTargetCoin); break;
        case TypeItem::GEM: dialogs.OnClaimDiamond(amount, location, from, dialogs.vtTargetDiamond); break;
        case TypeItem::TICKET_SPIN: dialogs.OnClaimTicketSpin(amount, location, from, dialogs.vtTargetTicketSpin); break;
        case TypeItem::COMMON_KEY: data.AddCommonKey(amount, location); break;
        case TypeItem::EPIC_KEY: data.AddEpicKey(amount, location); break;
        case TypeItem::STONE: data.EarnStone(ID, amount, location); break;
        case TypeItem::HERO:
            if (includeHero) data.AddFragment(ID, amount, location);
            break;
    }
}

void BuyMarevDialog::OnX2Rward() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    // One video per showing: a second press while it is up, or after it paid, asks nothing.
    if (!offered_ || videoAsked_ || videoCredited_ || closing_) return;
    // Set before the ask, so an answer that arrives during the call can clear it; setting it
    // afterwards would block every further press.
    videoAsked_ = true;
    const int showing = showing_;
    // The answer may come after the dialog is gone or has been set up for another reward. The
    // reference covers the first case and the showing number the second.
    engine::Ref<BuyMarevDialog> self(this);
    AdsManager::I().ShowRewardBasedVideo(std::string("X2_") + TypeItemName(typeItem), [self, showing](bool rewarded) {
        if (!self || self->showing_ != showing) {
            engine::LogWarning("[BuyMarevDialog] a video answer for a reward no longer shown: ignored");
            return;
        }
        self->OnVideoResult(rewarded);
    });
}

void BuyMarevDialog::OnVideoResult(bool rewarded) {
    // Cleared for either answer, so after an unrewarded video the player may press the button
    // again.
    videoAsked_ = false;
    if (!rewarded) {
        // The delay routine must not hide the exit again.
        StopAllCoroutines();
        SetActive(btnExit, true);
        return;
    }
    // A repeated rewarded answer must neither pay again nor count a second video against the day's
    // cap.
    if (videoCredited_) return;
    videoCredited_ = true;
    // The day's video count and what the video adds: one save.
    DataManager::DeferSave oneSave(DataManager::I());
    engine::PlayerPrefs::SetInt(kRemainingKey, engine::PlayerPrefs::GetInt(kRemainingKey, 0) + 1);
    OnRemaining();
    SetActive(btnVideo, false);
    SetActive(btnClaim, true);
    // Without the label the multiplier is 2, the same as for "X2".
    const int m = txtX2 != nullptr && txtX2->text == "X3" ? 3 : 2;
    // The base amount was paid earlier, so only the rest is added: with 250 coins and "X3", 500
    // are credited here and the text shows 750. Heroes are included this time, because nothing
    // else pays their extra fragments.
    Credit(value * (m - 1), /*includeHero=*/true);
    if (txtValue != nullptr) txtValue->text = AmountText(value * m);
    if (typeItem == TypeItem::HERO) FillHeroCard();
}

// Shows the videos already watched over the daily cap, not the number left.
void BuyMarevDialog::OnRemaining() {
    if (txtRemaining != nullptr)
        txtRemaining->text = std::to_string(engine::PlayerPrefs::GetInt(kRemainingKey, 0)) + "/" +
                             std::to_string(kDailyVideoCap);
}

void BuyMarevDialog::OnOK() { Close(); }

void BuyMarevDialog::OnClaim() { Close(); }

// Shared by both closing buttons. The closing_ mark is set before the hide starts, so a second
// press during it does nothing; Setup clears it for the next showing.
void BuyMarevDialog::Close() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    // A double press closes this dialog once, never the one beneath it.
    if (closing_ || !isShow) return;
    closing_ = true;
    DialogManager::I().HideAndRun(this, nullptr);
}

void BuyMarevDialog::WalkOut() {
    BaseDialog::WalkOut();
    // Ends a delay routine that is still waiting, so it cannot touch the exit button after the
    // dialog has left.
    StopAllCoroutines();
    engine::LogInfo("get reward");
}

// Each action opens the dialog through the normal path with a video offer and "cheat" as the
// location, so these grants really are credited. The spin-ticket record takes the location before
// the offer flag, unlike the others.
void BuyMarevDialog::AddDeveloperOptions() {
    // A new record at each press: the dialog may clear a record's offer.
    auto& options = engine::World::Current().Service<engine::DebugOptions>();
    options.AddAction("Rewards", "GrantCoins", [] {
        DialogManager::I().Show(DialogIndex::BuyMarevDialog, std::make_shared<BuyMarevDialogParams>(250, true, "cheat"));
    });
    options.AddAction("Rewards", "GrantGems", [] {
        DialogManager::I().Show(DialogIndex::BuyMarevDialog, std::make_shared<GemDialogParams>(20, true, "cheat"));
    });
    options.AddAction("Rewards", "GrantCommonKeys", [] {
        DialogManager::I().Show(DialogIndex::BuyMarevDialog, std::make_shared<CommonKeyDialogParams>(2, true, "cheat"));
    });
    options.AddAction("Rewards", "GrantEpicKeys", [] {
        DialogManager::I().Show(DialogIndex::BuyMarevDialog, std::make_shared<EpicKeyDialogParams>(1, true, "cheat"));
    });
    options.AddAction("Rewards", "GrantStones", [] {
        DialogManager::I().Show(DialogIndex::BuyMarevDialog, std::make_shared<StoneDialogParams>(5, 2, true, "cheat"));
    });
    options.AddAction("Rewards", "GrantHeroFragments", [] {
        DialogManager::I().Show(DialogIndex::BuyMarevDialog,
                                std::make_shared<HeroFragmentDialogParams>(6, 1, true, "cheat"));
    });
    options.AddAction("Rewards", "GrantSpinTickets", [] {
        DialogManager::I().Show(DialogIndex::BuyMarevDialog, std::make_shared<TicketSpinDialogParams>(3, "cheat", true));
    });
}

}  // namespace game
