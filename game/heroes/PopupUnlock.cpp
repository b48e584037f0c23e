/*
 * Presents a newly unlocked or evolved hero and stores an unlock before the effect plays. Setup
 * checks the parameters and connects the effect, and the first WalkIn hides the parts, stores the
 * unlock and starts the animation. The skeleton's callbacks then drive the rest: an event slides
 * the portrait and stats in, and completion shows the back button. hasHero_ separates a real
 * celebration from one that closes itself, and isSkipDevice keeps the dialog open until the effect
 * is over.
 */
#include "game/heroes/PopupUnlock.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/text/UnicodeCase.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/core/Localize.h"
#include "game/heroes/CharacterInfo.h"
#include "game/heroes/HeroTexts.h"
#include "game/heroes/HeroUIManager.h"
#include "game/ui/DialogManager.h"

namespace game {
namespace {

// Where the portrait and the stats wait before the show-in presents them.
constexpr engine::Vec2 kCharStart{-11, -123};
constexpr engine::Vec2 kInfoStart{1179, 8};

}  // namespace

// The resting places are read here, before WalkIn moves both rects to their start positions. Read
// later, they could be the start positions, and the slide would lead nowhere.
void PopupUnlock::Awake() {
    BaseDialog::Awake();
    defaultFocus = "BtnBack";
    engine::Bind(*this, content_, "Content");
    engine::Bind(*this, heroUI, "Content/Char/Hero");
    engine::Bind(*this, skeletonFx, "Content/Char/Fx");
    engine::Bind(*this, txtName, "Content/TxtName");
    engine::Bind(*this, btnBack, "Content/BtnBack");
    engine::Bind(*this, tfChar, "Content/Char");
    engine::Bind(*this, tfInfo, "Content/Info");
    engine::Bind(*this, txtDmg, "Content/Info/Stats/TxtDmg");
    engine::Bind(*this, txtHp, "Content/Info/Stats/TxtHp");
    engine::Bind(*this, txtKI, "Content/Info/Stats/TxtKI");
    engine::Bind(*this, txtSpeed, "Content/Info/Stats/TxtSpeed");
    engine::Bind(*this, txtRank, "Content/Info/TxtRank");
    engine::Bind(*this, txtLevel, "Content/Info/TxtLevel");
    engine::Bind(*this, imgRank, "Content/Info/ImgRank");
    // The template's places are where the show-in brings them.
    if (tfChar != nullptr) charShown_ = tfChar->anchoredPosition();
    if (tfInfo != nullptr) infoShown_ = tfInfo->anchoredPosition();
}

void PopupUnlock::Setup(std::shared_ptr<DialogParams> params) {
    // Passed on as a copy, because params is needed again for the cast below.
    BaseDialog::Setup(params);
    auto p = std::dynamic_pointer_cast<PopupUnlockParams>(params);
    // The cast yields null for absent or foreign parameters, and the null test comes first so that
    // ID is not read from them. An ID without a hero record is refused in the same way.
    hasHero_ = p != nullptr && ConfigDataManager::Hero(p->ID) != nullptr;
    if (!hasHero_) {
        engine::LogWarning("[PopupUnlock] shown without a hero to celebrate: nothing changes and it closes");
        // Closing waits until the manager has it on the stack; nothing of a hero shows meanwhile.
        if (content_ != nullptr) content_->SetActive(false);
        // No effect will run to clear this flag, so it is cleared here.
        isSkipDevice = false;
        return;
    }
    if (content_ != nullptr) content_->SetActive(true);
    ID = p->ID;
    isRankup = p->isRankup;
    if (skeletonFx != nullptr) {
        auto& state = skeletonFx->state();
        // Connected during Setup, so both callbacks are in place before WalkIn starts the
        // animation they react to.
        state.Event.Subscribe(this, [this](engine::TrackEntry& entry, const engine::EventData& event) {
            OnEventFxUpgrade(entry, event);
        });
        state.Complete.Subscribe(this, [this](engine::TrackEntry& entry) { OnComplete(entry); });
    }
    if (btnBack != nullptr) {
        // Setup runs for each showing of the same object; without the removal the listeners would
        // pile up and one press would close and click several times.
        btnBack->onClick.RemoveAllListeners();
        btnBack->onClick.AddListener([this] { OnBack(); });
    }
}

// Closes a showing that has no hero. It waits until the dialog is shown and is the current one, so
// it does not close from beneath another dialog.
void PopupUnlock::Update() {
    if (hasHero_ || !isShow || !DialogManager::Exists()) return;
    if (DialogManager::I().currentDialog() == this) DialogManager::I().HideAndRun(this, nullptr);
}

void PopupUnlock::WalkIn() {
    BaseDialog::WalkIn();
    if (!hasHero_) return;
    // A walk-in after a dialog above closed only shows the stored state again.
    if (!IsFirstWalkInOfShowing()) {
        ShowInfo();
        return;
    }
    AudioManager::I().PlaySound(MenuSoundIndex::UNLOCK);
    if (heroUI != nullptr) heroUI->OnShow(ID, true);
    // Name and back button start hidden: anim_showinfo brings back the first and FinishEffect the
    // second.
    if (txtName != nullptr) txtName->gameObject().SetActive(false);
    if (btnBack != nullptr) btnBack->gameObject().SetActive(false);
    if (tfChar != nullptr) tfChar->SetAnchoredPosition(kCharStart);
    if (tfInfo != nullptr) tfInfo->SetAnchoredPosition(kInfoStart);
    // The unlock is stored before anything plays, so the effect only presents it.
    if (isRankup) OnShowRankup(ID);
    else OnShowUnlock(ID);
    // Comes after the unlock is stored, so the figures are read from the updated record. The texts
    // are filled while the panel still waits at its start position.
    ShowInfo();
    StartEffect();
}

// Plays kFxUprank once and queues kFxEnd behind it on the same track. Closing is blocked from here
// until FinishEffect.
void PopupUnlock::StartEffect() {
    isSkipDevice = true;
    endQueued_ = false;
    engine::TrackEntry* uprank = nullptr;
    if (skeletonFx != nullptr) skeletonFx->gameObject().SetActive(true);
    // Switching the object on is not enough when a parent is inactive, hence the test on the whole
    // hierarchy before playing.
    if (skeletonFx != nullptr && skeletonFx->gameObject().activeInHierarchy()) {
        uprank = skeletonFx->state().SetAnimation(0, kFxUprank, false);
        if (uprank != nullptr) endQueued_ = skeletonFx->state().AddAnimation(0, kFxEnd, false, 0) != nullptr;
    }
    // With no animation neither callback would arrive, leaving the stats at their start position
    // and the back button hidden. Both steps are therefore run directly.
    if (uprank == nullptr) {
        engine::LogWarning("[PopupUnlock] the effect cannot play: the celebration shows at once");
        anim_showinfo();
        FinishEffect();
    }
}

// Setting the hero unlocked and making it the player come before the save, so that both are part
// of it.
void PopupUnlock::OnShowUnlock(int hero) {
    const HeroDataRecord* record = ConfigDataManager::Hero(hero);
    if (record == nullptr) return;
    SetText(txtName, game::Localize("Other.YouUnlock") + " " + engine::ToUpper(record->name));
    record->setUnlocked();
    GameManager::I().SetPlayer(ID);
    // One save holds the unlock and the choice of hero.
    DataManager::I().SaveGameData();
}

// Changes the title and stores nothing; the rank shown comes from the record as ShowInfo finds it.
void PopupUnlock::OnShowRankup(int hero) {
    const HeroDataRecord* record = ConfigDataManager::Hero(hero);
    if (record == nullptr) return;
    SetText(txtName, game::Localize("Other.EvolveFor") + " " + engine::ToUpper(record->name));
}

void PopupUnlock::ShowInfo() {
    const HeroDataRecord* record = ConfigDataManager::Hero(ID);
    const auto stats = LoadBaseStats(record, "PopupUnlock");
    // Without base stats the labels keep their earlier contents.
    if (stats == nullptr) return;
    const int level = record->getLevel();
    const ERank rank = record->getRank();
    SetText(txtDmg, std::to_string(stats->totalDamage(level)));
    SetText(txtHp, std::to_string(stats->getMaxHP(level)));
    SetText(txtKI, std::to_string(record->GetKI_RankCurrent()));
    SetText(txtSpeed, std::to_string(stats->totalMoveSpeed(level)));
    // The stored level counts from zero: level 4 with a maximum of 10 reads "Level 5/10".
    SetText(txtLevel, "Level " + std::to_string(level + 1) + "/" + std::to_string(record->getMaxLevel_RankCurrent()));
    SetText(txtRank, "<color=#00e4fe>Rank</color> <color=#75FA59> " + RankName(rank) + " </color>");
    // The look's name is the prefix plus the rank's number, so number 2 gives "hero_rank_2".
    if (imgRank != nullptr) imgRank->look = spriteRank + std::to_string(static_cast<int>(rank));
}

// Called from the effect's event, or from StartEffect when nothing can play. Both rects slide from
// where they stand to the places read in Awake.
void PopupUnlock::anim_showinfo() {
    if (txtName != nullptr) txtName->gameObject().SetActive(true);
    auto& tweens = world().Service<engine::TweenSystem>();
    if (tfChar != nullptr) tweens.AnchorPos(*tfChar, charShown_, kShowInfoSeconds).SetTarget(*tfChar);
    if (tfInfo != nullptr) tweens.AnchorPos(*tfInfo, infoShown_, kShowInfoSeconds).SetTarget(*tfInfo);
}

// The event's name is not looked at, so an event added to the effect's animations would also
// redraw the hero and start the slide.
void PopupUnlock::OnEventFxUpgrade(engine::TrackEntry& entry, const engine::EventData& event) {
    (void)entry;
    (void)event;
    if (heroUI != nullptr) heroUI->OnShow(ID, true);
    anim_showinfo();
}

void PopupUnlock::OnComplete(engine::TrackEntry& entry) {
    const std::string& name = entry.animation().name;
    // With kFxEnd queued, the completion of kFxUprank is passed over and the end is awaited. If
    // queuing failed, kFxUprank is the last animation and has to finish the effect itself.
    if (name == kFxEnd || (!endQueued_ && name == kFxUprank)) FinishEffect();
}

void PopupUnlock::FinishEffect() {
    // The effect has done its work: only the hero stays.
    if (skeletonFx != nullptr) skeletonFx->gameObject().SetActive(false);
    if (btnBack != nullptr) btnBack->gameObject().SetActive(true);
    // From here OnBack lets the dialog close.
    isSkipDevice = false;
}

void PopupUnlock::OnBack() {
    if (isSkipDevice) return;
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    DialogManager::I().HideAndRun(this, nullptr);
}

}  // namespace game
