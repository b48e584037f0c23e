/*
 * Draws a prize card and takes it from a press to a paid, opened state. OnRefreshUI derives the
 * widgets from state and the stored prize, so a change of state needs a Redraw to be seen. A press
 * goes through OnOpenCard, which asks popupParent for leave to open, then OpenCard pays by
 * currency and Opened marks the card and tells the parent. The video and the fragment reveal
 * finish later through callbacks, so both hold a Ref to the card and test it first.
 */
#include "game/rewards/LuckyCardItem.h"

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/rewards/PopupLuckyCard.h"
#include "game/rewards/RewardLooks.h"
#include "game/services/AdsManager.h"
#include "game/shop/BuyMarevDialogParams.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PartActive.h"
#include "game/ui/PopupShowCardHeroParams.h"

namespace game::lucky {

// Sets the icon only for fragments; for coins and gems CardItem::OnRefreshUI has already set it on
// the shared coin icon.
void CardItemCurrency::OnShow(int amount, CurrencyType kind, int hero) {
    SetActive(obj, true);
    if (txtValue != nullptr) txtValue->text = AmountText(amount);
    if (kind != CurrencyType::FRAGMENT || imgIcon == nullptr) return;
    if (const HeroDataRecord* record = ConfigDataManager::Hero(hero)) imgIcon->look = record->getSprite2(true);
}

const char* CardItem::StateName(STATE s) {
    switch (s) {
        case STATE::FREE: return "FREE";
        case STATE::LOCKED_VIDEO: return "LOCKED_VIDEO";
        case STATE::UNLOCKED: return "UNLOCKED";
        case STATE::UNLOCKED_2: return "UNLOCKED_2";
    }
    return "FREE";
}

void CardItem::Awake() {
    engine::Bind(*this, imgBackground, "");
    engine::Bind(*this, btnFree, "BtnFree");
    engine::Bind(*this, btnVideoAds, "BtnVideo");
    engine::Bind(*this, typeReward[0].obj, "Currency");
    engine::Bind(*this, typeReward[0].txtValue, "Currency/TxtValue");
    engine::Bind(*this, imgIconCoin, "Currency/ImgIcon");
    // Both names point to one widget: OnRefreshUI changes its look through imgIconCoin, while the
    // display reaches it as typeReward[0].imgIcon.
    typeReward[0].imgIcon = imgIconCoin;
    engine::Bind(*this, typeReward[1].obj, "Fragment");
    engine::Bind(*this, typeReward[1].txtValue, "Fragment/TxtValue");
    engine::Bind(*this, typeReward[1].imgIcon, "Fragment/ImgIcon");
    engine::Bind(*this, objLock, "ObjLock");
    engine::Bind(*this, objTick, "ObjLock/ObjTick");
    for (engine::Button* button : {btnFree, btnVideoAds}) {
        if (button != nullptr) button->onClick.AddListener([this] { OnOpenCard(); });
    }
    // The offer may have dealt this card before its parts were bound.
    Redraw();
}

void CardItem::OnRefreshUI(int amount, CurrencyType kind, int hero) {
    value = amount;
    currency = kind;
    IDHero = hero;
    const bool opened = state == STATE::UNLOCKED || state == STATE::UNLOCKED_2;
    SetActive(btnFree, state == STATE::FREE);
    SetActive(btnVideoAds, state == STATE::LOCKED_VIDEO);
    SetActive(objLock, opened);
    // By its path the tick sits under ObjLock, so although it is switched on for closed cards too,
    // it shows only with the lock: UNLOCKED has lock and tick, UNLOCKED_2 the lock alone.
    SetActive(objTick, state != STATE::UNLOCKED_2);
    if (imgBackground != nullptr) imgBackground->look = spriteBG[opened ? 1 : 0];
    const bool fragments = kind == CurrencyType::FRAGMENT;
    if (!fragments && imgIconCoin != nullptr) imgIconCoin->look = kind == CurrencyType::GEM ? spriteGem : spriteCoin;
    // The two displays exclude each other: fragments hide display 0 and fill display 1, anything
    // else the reverse.
    SetActive(typeReward[fragments ? 0 : 1].obj, false);
    typeReward[fragments ? 1 : 0].OnShow(amount, kind, hero);
}

void CardItem::OnOpenCard() {
    if (popupParent == nullptr) return;
    if (state == STATE::FREE) {
        // The parent can refuse the opening; the card then stays as it was and nothing is paid.
        if (!popupParent->BeginOpening(*this)) return;
        OpenCard();
        return;
    }
    // BeginOpening comes last in the test, so an already opened card never claims the parent's
    // opening.
    if (state != STATE::LOCKED_VIDEO || !popupParent->BeginOpening(*this)) return;
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    // The video ends after this call has returned, and the card may be destroyed by then; a plain
    // this would dangle.
    engine::Ref<CardItem> self(this);
    AdsManager::I().ShowRewardBasedVideo(kVideoLocation, [self](bool rewarded) {
        if (!self) return;
        // A video that pays nothing leaves the card as it was.
        if (rewarded && self->state == STATE::LOCKED_VIDEO && self->popupParent->IsOpening(*self)) {
            self->OpenCard();
        } else {
            // Opened is not reached on this path, so the opening begun before the video has to be
            // ended here.
            self->popupParent->EndOpening(*self);
        }
    });
}

namespace {

// The grant dialog credits as it opens; without one the player still gets the prize.
void Grant(std::shared_ptr<DialogParams> params, const char* what, const std::function<void()>& creditWithout) {
    AudioManager::I().PlaySound(MenuSoundIndex::OPEN_CARD_FREE);
    // creditWithout runs before Grant returns, which is why OpenCard's lambdas can capture its
    // locals by reference. Crediting when the dialog did open would pay the prize twice.
    if (DialogManager::Exists() && DialogManager::I().Show(DialogIndex::BuyMarevDialog, std::move(params)) != nullptr) return;
    engine::LogWarning(std::string("[LuckyCard] no reward dialog: the ") + what + " are credited without it");
    creditWithout();
}

}  // namespace

void CardItem::OpenCard() {
    DataManager& data = DataManager::I();
    switch (currency) {
        case CurrencyType::GEM:
            Grant(std::make_shared<GemDialogParams>(value, false, kGrantLocation), "gems",
                  [&] { data.AddDiamond(value, kGrantLocation); });
            break;
        case CurrencyType::FRAGMENT: {
            BaseDialog* reveal = DialogManager::Exists() ? DialogManager::I().Show(
                                                               DialogIndex::PopupShowCardHero,
                                                               std::make_shared<PopupShowCardHeroParams>(IDHero, value, false))
                                                         : nullptr;
            if (reveal != nullptr) {
                // The reveal credits the fragments as it opens; the card waits for it to close.
                engine::Ref<CardItem> self(this);
                // Opened is put off until the reveal closes, hence the return below; falling
                // through would mark the card opened while the reveal is still up.
                reveal->onClose = [self] {
                    if (self) self->Opened();
                };
                return;
            }
            engine::LogWarning("[LuckyCard] no card reveal: the fragments are credited without it");
            data.AddFragment(IDHero, value, kGrantLocation);
            break;
        }
        default:
            Grant(std::make_shared<BuyMarevDialogParams>(value, false, kGrantLocation), "coins",
                  [&] { data.AddMarev(value, kGrantLocation); });
            break;
    }
    Opened();
}

void CardItem::Opened() {
    // Keeps a second call from reporting the same card to the parent again.
    if (state == STATE::UNLOCKED) return;
    // The state has to change before Redraw, which picks the buttons, lock and background from it.
    state = STATE::UNLOCKED;
    Redraw();
    if (popupParent != nullptr) popupParent->CardOpened(*this);
}

}  // namespace game::lucky
