/*
 * Shows one reward card turning over and, when creditsOnShow is set, pays its prize. OnShow picks
 * a skin and starts the opening animation; the animation's open_card event, or its end when it has
 * none, leads to ShowFace, which fills in the face and credits once. isShow is true from OnShow
 * until the face appears and guards that single credit. Update runs the fallback and squeezes the
 * card's scale to look like a turn.
 */
#include "game/rewards/CardItem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameState.h"
#include "game/core/HeroDataRecord.h"
#include "game/core/Localize.h"
#include "game/rewards/RewardLooks.h"
#include "game/ui/PartActive.h"

namespace game::reward {
namespace {

void SetIcon(engine::Image* image, const std::string& look) {
    if (image == nullptr) return;
    image->look = look;
    image->SetNativeSize();
}

}  // namespace

// An unknown hero or stone tier is logged and dropped before any balance is touched.
void CardItem::Credit(ItemType type, int id, int value) {
    if (!PrizeExists(type, id)) {
        engine::LogError("[CardItem] a card of no known hero or stone tier (" + std::to_string(id) + "): skipped");
        return;
    }
    DataManager& data = DataManager::I();
    switch (type) {
        case ItemType::COIN: data.AddMarev(value, kLocation); break;
        case ItemType::GEM: data.AddDiamond(value, kLocation); break;
        case ItemType::EPIC_KEY: data.AddEpicKey(value, kLocation); break;
        case ItemType::COMMON_KEY: data.AddCommonKey(value, kLocation); break;
        case ItemType::STONE: data.EarnStone(id, value, kLocation); break;
        case ItemType::HERO: data.AddFragment(id, value, kLocation); break;
        case ItemType::TICKET_SPIN: data.AddTicketSpin(value, kLocation); break;
    }
}

bool CardItem::PrizeExists(ItemType type, int id) {
    if (type == ItemType::STONE) return IsStoneTier(id);
    if (type == ItemType::HERO) return IsHero(id);
    return true;
}

std::string CardItem::PrizeName(ItemType type, int id) {
    switch (type) {
        case ItemType::COIN: return engine::ToUpper(Localize("Heroes.Coin"));
        case ItemType::GEM: return engine::ToUpper(Localize("Heroes.Gem"));
        case ItemType::EPIC_KEY: return engine::ToUpper(Localize("Other.EpicKey"));
        case ItemType::COMMON_KEY: return engine::ToUpper(Localize("Other.CommonKey"));
        case ItemType::STONE: return engine::ToUpper(Localize("Other.Soul")) + " " + StoneRankLetter(id);
        case ItemType::TICKET_SPIN: return engine::ToUpper(Localize("Heroes.TicketSpin"));
        case ItemType::HERO: {
            const HeroDataRecord* hero = ConfigDataManager::Hero(id);
            return hero != nullptr ? hero->name : std::string();
        }
    }
    return {};
}

void CardItem::Awake() {
    engine::Bind(*this, skeletonGraphic, "Figure");
    engine::Bind(*this, imgBack, "Back");
    engine::Bind(*this, objFace, "Face");
    engine::Bind(*this, txtName, "Face/TxtName");
    engine::Bind(*this, txtAddValue, "Face/TxtAddValue");
    engine::Bind(*this, objCoin, "Face/Coin");
    engine::Bind(*this, imgCoin, "Face/Coin/ImgCoin");
    engine::Bind(*this, objHero, "Face/Hero");
    engine::Bind(*this, imgIcon, "Face/Hero/ImgIcon");
    engine::Bind(*this, objProgress, "Face/Hero/Progress");
    engine::Bind(*this, imgProgress, "Face/Hero/Progress/Fill");
    engine::Bind(*this, txtPogress, "Face/Hero/Progress/TxtProgress");
    engine::Bind(*this, objArrow, "Face/Hero/Arrow");
    if (skeletonGraphic != nullptr) {
        eventToken_ = skeletonGraphic->state().Event.Subscribe(
            [this](engine::TrackEntry&, const engine::EventData& e) {
                // ShowFace clears isShow, so the event does nothing if it fires again in the same
                // showing.
                if (e.name == open_card && isShow) ShowFace(false);
            });
    }
}

void CardItem::OnDestroy() {
    // The handler captures this, so it must not outlive the card. Token 0 means nothing was
    // subscribed.
    if (skeletonGraphic != nullptr && eventToken_ != 0) skeletonGraphic->state().Event.Unsubscribe(eventToken_);
}

std::string CardItem::AnimName(AnimationName a) const {
    const auto i = static_cast<std::size_t>(a);
    // An index beyond the list gives an empty name, which Play takes as no animation.
    return i < anims.size() ? anims[i] : std::string();
}

void CardItem::Play(const std::string& skin, AnimationName first, AnimationName loop) {
    if (skeletonGraphic == nullptr) return;
    if (!skin.empty()) skeletonGraphic->SetSkin(skin);
    skeletonGraphic->SetToSetupPose();
    const std::string a = AnimName(first);
    const std::string b = AnimName(loop);
    engine::TrackEntry* opening = a.empty() ? nullptr : skeletonGraphic->state().SetAnimation(0, a, false);
    // Queued behind the opening on the same track, so the loop starts once the opening is over.
    if (!b.empty()) skeletonGraphic->state().AddAnimation(0, b, true, 0);
    if (imgBack != nullptr) imgBack->color = skeletonGraphic->skeleton().skinColor();
    // An opening without its face event would never show the face: it then
    // shows when the opening ends.
    hasFaceEvent_ = false;
    if (opening != nullptr)
        for (const engine::EventData& e : opening->animation().events) hasFaceEvent_ |= e.name == open_card;
    if (!hasFaceEvent_)
        engine::LogWarning("[CardItem] the card's opening has no \"" + open_card + "\" event: the face shows at its end");
}

void CardItem::OnShow(ItemType type, int idHero, int value) {
    itemType = type;
    IDHero = idHero;
    addValue = value;
    isShow = true;
    // Cleared on every showing, so a caller has to set it after OnShow. onCredited is not touched
    // and stays in place from card to card.
    OnShowComplete = nullptr;
    faceShownFor_ = -1;
    gameObject().SetActive(true);
    SetActive(objFace, false);
    if (txtName != nullptr) txtName->text.clear();
    if (txtAddValue != nullptr) txtAddValue->text.clear();
    // Currency cards use the last but one skin of the list. With fewer than two entries the name
    // is empty and Play keeps the current skin.
    const std::string currencySkin = skinsRank.size() >= 2 ? skinsRank[skinsRank.size() - 2] : std::string();
    if (type == ItemType::HERO) {
        SetActive(objHero, true);
        SetActive(objCoin, false);
        const HeroDataRecord* hero = ConfigDataManager::Hero(idHero);
        // The tutorial uses rank 1 whatever the hero is, and an unknown hero counts as rank d.
        // Ranks below 4 play OPEN, the higher ones OPEN_SL.
        const int r = GameState::isTutorial() ? 1 : static_cast<int>(hero != nullptr ? hero->getRank() : ERank::d);
        const auto skin = static_cast<std::size_t>(r);
        Play(skin < skinsRank.size() ? skinsRank[skin] : currencySkin, r < 4 ? AnimationName::OPEN : AnimationName::OPEN_SL,
             AnimationName::OPEN_SHOW);
        return;
    }
    SetActive(objHero, false);
    SetActive(objCoin, true);
    std::string skin = currencySkin;
    // Stone tier 0 takes skinsRank[1] and tier 2 takes skinsRank[3]. Tier -1 would land on index
    // 0, which the idHero >= 0 test rules out; a tier with no skin keeps the currency one.
    if (type == ItemType::STONE && static_cast<std::size_t>(idHero + 1) < skinsRank.size() && idHero >= 0)
        skin = skinsRank[static_cast<std::size_t>(idHero + 1)];
    Play(skin, AnimationName::OPEN_COIN, AnimationName::OPEN_SHOW_COIN);
}

// Goes straight to the face with no opening. OnShowComplete is not cleared here, so one set
// beforehand does run.
void CardItem::OnShowHeroProfile2(int idHero, int value) {
    itemType = ItemType::HERO;
    IDHero = idHero;
    addValue = value;
    isShow = true;
    ShowFace(true);
}

// `doubled` changes only the amount written on a hero card: an addValue of 5 reads as 10, while
// the progress and the credit use 5.
void CardItem::ShowFace(bool doubled) {
    if (!isShow) return;
    isShow = false;  // first: the credit below happens once
    // Starts the widening in Update; -1 stands for no face shown yet.
    faceShownFor_ = 0;
    SetActive(objFace, true);
    if (txtName != nullptr) txtName->text = PrizeName(itemType, IDHero);
    switch (itemType) {
        case ItemType::COIN: SetIcon(imgCoin, spriteCoin); break;
        case ItemType::GEM: SetIcon(imgCoin, spriteGem); break;
        case ItemType::EPIC_KEY: SetIcon(imgCoin, spriteEpicKey); break;
        case ItemType::COMMON_KEY: SetIcon(imgCoin, spriteCommonKey); break;
        case ItemType::STONE: SetIcon(imgCoin, StoneLook(IDHero)); break;
        case ItemType::TICKET_SPIN: SetIcon(imgCoin, spriteTicketSpin); break;
        case ItemType::HERO: ShowHeroFace(doubled ? addValue * 2 : addValue); break;
    }
    if (txtAddValue != nullptr && itemType != ItemType::HERO) txtAddValue->text = AmountText(addValue);
    if (OnShowComplete) {
        // Moved out and cleared before the call, so a new callback set by the handler is not wiped
        // afterwards.
        auto done = std::move(OnShowComplete);
        OnShowComplete = nullptr;
        done();
    }
    // Comes after ShowHeroFace has read the fragment count; credited earlier, the prize would be
    // in that count and be added to the progress a second time.
    if (creditsOnShow) Credit(itemType, IDHero, addValue);
    if (onCredited) onCredited();
}

void CardItem::ShowHeroFace(int shown) {
    const HeroDataRecord* hero = ConfigDataManager::Hero(IDHero);
    // A prize credited beforehand is already in the count.
    oldValue = DataManager::I().GetFragment(IDHero) - (creditsOnShow ? 0 : addValue);
    if (txtAddValue != nullptr) txtAddValue->text = AmountText(shown);
    if (imgIcon != nullptr && hero != nullptr) imgIcon->look = GameManager::spritesFragment(IDHero);
    // Both ways of crediting give the same progress. With a prize of 5 and 7 fragments before it,
    // the count reads 12 if it was credited beforehand, less 5 is 7; if credited here it reads 7
    // as it is. Either way the bar shows 12.
    FragmentProgress p = FragmentProgress::Of(IDHero, oldValue + addValue, GameState::isTutorial());
    SetActive(objProgress, true);
    SetActive(objArrow, p.enough());
    if (imgProgress != nullptr) {
        imgProgress->fillAmount = std::min(1.0f, p.fill());
        // Sprite 0 is the full bar, sprite 1 the one still filling.
        const std::size_t sprite = p.enough() ? 0 : 1;
        if (sprite < spritesProgress.size()) imgProgress->look = spritesProgress[sprite];
    }
    if (txtPogress != nullptr) txtPogress->text = p.text();
}

void CardItem::Update() {
    // The turn: the back lifts and narrows to the edge by the face event,
    // then the face widens back out.
    float width = 1;
    float lift = 1;
    if (isShow && !hasFaceEvent_) {
        const engine::TrackEntry* entry = skeletonGraphic != nullptr ? skeletonGraphic->state().GetCurrent(0) : nullptr;
        // Covers an opening without the event: no entry, a finished one or the loop already
        // playing all bring up the face. Without this isShow would stay true and the prize would
        // never be credited.
        if (entry == nullptr || entry->trackTime() >= entry->duration() || entry->loop) ShowFace(false);
    }
    if (isShow && skeletonGraphic != nullptr) {
        if (const engine::TrackEntry* entry = skeletonGraphic->state().GetCurrent(0)) {
            float faceAt = entry->duration();
            for (const engine::EventData& e : entry->animation().events)
                if (e.name == open_card) faceAt = e.time;
            // Runs from 0 to 1 up to the face event, or up to the entry's end when there is none.
            // A time of 0 counts as done, which avoids dividing by it.
            const float p = faceAt > 0 ? std::clamp(entry->trackTime() / faceAt, 0.0f, 1.0f) : 1.0f;
            // Half a sine wave over the first 60 percent: the scale peaks at 1.08 when p is 0.3
            // and is back at 1 from 0.6 on.
            lift = 1.0f + 0.08f * std::sin(std::min(p / 0.6f, 1.0f) * 3.14159265f);
            // Full width until 0.6, then a quarter cosine: at p = 0.8 it is about 0.71 and at 1 it
            // reaches 0, edge on.
            width = p < 0.6f ? 1.0f : std::cos((p - 0.6f) / 0.4f * 1.5707963f);
        }
    } else if (faceShownFor_ >= 0) {
        faceShownFor_ += world().deltaTime();
        // The time keeps growing after the turn, so the minimum holds the width at 1.
        width = std::min(1.0f, faceShownFor_ / kFaceTurnSeconds);
    }
    if (imgBack != nullptr) imgBack->gameObject().SetActive(isShow);
    // The floor of 0.02 keeps the horizontal scale from reaching zero at the edge.
    transform().localScale = {std::max(0.02f, width) * lift, lift, 1};
}

}  // namespace game::reward
