/*
 * Runs the victory popup: it shows the stars and rewards, offers to multiply them for a video,
 * plays the star chest and then opens the ways out. Control passes from Show to the player's
 * choice, to CheckFreeCard, to a clip whose end event starts StarRoutine, and last to AfterStars.
 * WinRewards holds the amounts, while this class displays and animates them. A set rewards_ marks
 * a live showing; Claim closes and drops it, so later steps check the pointer before acting.
 * Adverts, tweens and dialogs can answer late, so their callbacks hold a Ref or a shared flag.
 */
#include "game/modes/PopupWin.h"

#include <algorithm>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/resources/Resources.h"
#include "engine/serial/Format.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/InGameManager.h"
#include "game/battle/TutorialScene.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameTypes.h"
#include "game/core/HeroDataRecord.h"
#include "game/core/Localize.h"
#include "game/core/ThisPlatform.h"
#include "game/core/ViewIndex.h"
#include "game/fighters/BaseCharacter.h"
#include "game/heroes/UpgradeHint.h"
#include "game/modes/BoosterDialog.h"
#include "game/modes/SelectMapView.h"
#include "game/rewards/RewardParams.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/DialogManager.h"
#include "game/ui/FxClaimStarReward.h"
#include "game/ui/PopupShowCardHeroParams.h"
#include "game/ui/ViewManager.h"
#include "game/ui/PopupIapParams.h"

namespace game {
namespace {

constexpr float kTabletScale = 0.8f;
constexpr float kTabletButtonScale = 0.9f;
const engine::Vec2 kTabletHand{-289, -311};
constexpr float kStarPop = 0.5f;   // the flying star grows in place...
constexpr float kStarFly = 0.5f;   // ...then flies to the bar
constexpr float kChestPop = 0.5f;  // the chest grows...
// Growth and flight start together on each leg. On the first the chest is full size after 0.5 of
// its 1.0 seconds; on the second both take 0.5, so it is under way for 1.5 seconds before it
// opens.
constexpr float kChestToBar = 1.0f;
constexpr float kChestGrow = 0.5f;  // ...then grows again on its way to the multiplier's place
constexpr float kChestToButton = 0.5f;

constexpr std::array<MenuSoundIndex, 3> kStarSounds = {MenuSoundIndex::STAR_0, MenuSoundIndex::STAR_1,
                                                       MenuSoundIndex::STAR_2};

void PlaySound(MenuSoundIndex id) {
    if (AudioManager::Exists()) AudioManager::I().PlaySound(id);
}

// A part missing from the layout gives the world origin, so an effect starts or ends there and no
// null pointer is followed.
engine::Vec3 WorldOf(const engine::Component* part) {
    return part != nullptr ? part->transform().position() : engine::Vec3{};
}
engine::Vec3 WorldOf(const engine::GameObject* part) {
    return part != nullptr ? part->transform().position() : engine::Vec3{};
}

}  // namespace

// ---------------------------------------------------------------- parts

void PopupWin::Awake() { Wire(); }

void PopupWin::Wire() {
    // Awake and Show both call this. A repeated pass would register each listener twice, and one
    // press would run its handler twice.
    if (wired_) return;
    wired_ = true;
    engine::Bind(*this, txtCoin, "Tablet/BalanceCoin/Value");
    engine::Bind(*this, txtDiamond, "Tablet/BalanceGem/Value");
    for (std::size_t i = 0; i < imgStarsWin.size(); ++i)
        engine::Bind(*this, imgStarsWin[i], "Tablet/Stars/Star" + std::to_string(i));
    engine::Bind(*this, imgCoin, "Tablet/Rewards/Coin/Icon");
    engine::Bind(*this, txtCoinReward, "Tablet/Rewards/Coin/Value");
    engine::Bind(*this, objGemReward, "Tablet/Rewards/Gem");
    engine::Bind(*this, imgGem, "Tablet/Rewards/Gem/Icon");
    engine::Bind(*this, txtGemReward, "Tablet/Rewards/Gem/Value");
    engine::Bind(*this, objHeroReward, "Tablet/Rewards/Hero");
    engine::Bind(*this, heroCard, "Tablet/Rewards/Hero/Card");
    engine::Bind(*this, imgHero, "Tablet/Rewards/Hero/Avatar");
    engine::Bind(*this, txtValueHero, "Tablet/Rewards/Hero/Value");
    engine::Bind(*this, objStarReward, "Tablet/StarReward");
    engine::Bind(*this, imgProgressStarReward, "Tablet/StarReward/Bar/Fill");
    engine::Bind(*this, txtProgressStarReward, "Tablet/StarReward/Value");
    engine::Bind(*this, tfObjReward, "Tablet/StarReward/Chest");
    engine::Bind(*this, tfButton, "Buttons");
    engine::Bind(*this, objChoice, "Buttons/Choice");
    engine::Bind(*this, btnNoThank, "Buttons/Choice/BtnNoThanks");
    engine::Bind(*this, objx2Button, "Buttons/Choice/BtnX2");
    engine::Bind(*this, objIconVideo, "Buttons/Choice/BtnX2/IconVideo");
    engine::Bind(*this, txtNext, "Buttons/Choice/BtnX2/Label");
    engine::Bind(*this, objEnd, "Buttons/End");
    engine::Bind(*this, btnHome, "Buttons/End/BtnHome");
    engine::Bind(*this, objUpgrade, "Buttons/End/BtnUpgrade");
    engine::Bind(*this, objUpgradeHeroNote, "Buttons/End/BtnUpgrade/Note");
    engine::Bind(*this, btnReplay, "Buttons/End/BtnReplay");
    engine::Bind(*this, btnNext, "Buttons/End/BtnNext");
    engine::Bind(*this, tfTablet, "Tablet");
    engine::Bind(*this, tfHand, "Hand");
    engine::Bind(*this, tfHand2, "Hand2");
    engine::Bind(*this, tutorialGamePlay, "TutorialGamePlay");

    // No click sound is added here. The handlers play it themselves after their own checks, so a
    // refused press stays silent.
    auto wire = [](engine::Button* button, std::function<void()> action) {
        if (button != nullptr) button->onClick.AddListener(std::move(action));
    };
    wire(objx2Button, [this] { OnX2(); });
    wire(btnNoThank, [this] { OnNoThank(); });
    wire(btnNext, [this] { OnNext(); });
    wire(btnReplay, [this] { OnReplay(); });
    wire(btnHome, [this] { OnHome(); });
    wire(objUpgrade, [this] { OnUpgrade(); });
    // Needed only while wiring, so these two buttons have no member of their own.
    engine::Button* coinPacks = nullptr;
    engine::Button* gemPacks = nullptr;
    engine::Bind(*this, coinPacks, "Tablet/BalanceCoin/BtnPlus");
    engine::Bind(*this, gemPacks, "Tablet/BalanceGem/BtnPlus");
    wire(coinPacks, [this] { OnShowCoinPacks(); });
    wire(gemPacks, [this] { OnShowGemPacks(); });
    // Must follow the bindings, because the clips take Refs to the panel and the end buttons as
    // they are at this moment.
    BuildClips();
}

// The popup's three clips: the panel comes in with the rewards, the star bar
// comes in (and its end starts the stars), the ways out come in.
void PopupWin::BuildClips() {
    anim = gameObject().GetComponent<engine::ClipPlayer>();
    if (anim == nullptr) anim = &gameObject().AddComponent<engine::ClipPlayer>();
    engine::Ref<engine::GameObject> tablet(tfTablet);
    engine::ClipPlayer::Clip reward;
    reward.name = "Reward";
    reward.length = kRewardClip;
    // The size runs from 0.7 to 1.0 of the target, and OutBack carries it slightly past the target
    // before it settles. On a tablet that is 0.56 to 0.8. tabletScale_ is read on each sample and
    // not captured, because Show sets it after the clips are built.
    reward.sample = [this, tablet](float, float t) {
        if (!tablet) return;
        const float to = tabletScale_;
        const float s = to * (0.7f + 0.3f * engine::EvaluateEase(engine::Ease::OutBack, std::min(t, 1.0f)));
        tablet->transform().localScale = {s, s, 1};
    };
    anim->AddClip(reward);

    engine::ClipPlayer::Clip stars;
    stars.name = "ShowStarReward";
    stars.length = kShowStarRewardClip;
    // This clip has no sample function and moves nothing. It serves as a timer whose event, placed
    // at its very end, starts the star sequence.
    stars.events.push_back({kShowStarRewardClip, "OnEventUpStarReward"});
    anim->AddClip(stars);
    anim->SetEventHandler("OnEventUpStarReward", [this] { OnEventUpStarReward(); });

    engine::ClipPlayer::Clip end;
    end.name = "End";
    end.length = kEndClip;
    engine::Ref<engine::GameObject> buttons(objEnd);
    // Grows the end buttons from 0.6 to 1.0. The tablet factor is left out here because it sits on
    // the parent, "Buttons", and multiplies in: the visible size there runs from 0.54 to 0.9.
    end.sample = [buttons](float, float t) {
        if (!buttons) return;
        const float s = 0.6f + 0.4f * engine::EvaluateEase(engine::Ease::OutBack, std::min(t, 1.0f));
        buttons->transform().localScale = {s, s, 1};
    };
    anim->AddClip(end);
}

void PopupWin::ShowPart(engine::GameObject* part, bool on) {
    if (part != nullptr) part->SetActive(on);
}

// ---------------------------------------------------------------- opening

void PopupWin::Show() {
    // Collects the fight's numbers for the overload below. Without a battle the three stay zero,
    // and without a player the two health values do.
    float seconds = 0;
    int health = 0;
    int maxHealth = 0;
    if (InGameManager::Exists()) {
        const InGameManager& battle = InGameManager::I();
        seconds = battle.fightTime;
        if (const BaseCharacter* player = battle.Player.get()) {
            health = player->HP();
            maxHealth = player->MaxHP();
        }
    }
    Show(seconds, health, maxHealth);
}

// The order of steps carries the meaning: the earlier showing is closed, the flags are reset, the
// win is reported, and only then does Open work out the rewards. The parts are filled from its
// results, so nothing that reads rewards_ may move above that call.
void PopupWin::Show(float fightSeconds, int health, int maxHealth) {
    Wire();
    // A showing left without going away (the popup shown again) saves first.
    Claim();
    gameObject().SetActive(true);
    // A star routine left from an earlier showing would otherwise resume against the new rewards
    // and play its stars a second time.
    StopAllCoroutines();
    Localize();
    if (AudioManager::Exists()) AudioManager::I().StopMusic();
    PlaySound(MenuSoundIndex::POPUP_WIN);
    videoPending_ = false;
    starRoutineDone_ = false;
    chestOpening_ = false;
    chest_.reset();  // a chest of an earlier showing is credited already
    leaving_ = false;
    // Counts the stars landed in this showing, so the star sounds start again from the first one.
    countStar = 0;

    tabletScale_ = 1.0f;
    if (ThisPlatform::IsTablet()) {
        tabletScale_ = kTabletScale;
        if (tfButton != nullptr) tfButton->transform().localScale = {kTabletButtonScale, kTabletButtonScale, 1};
        for (engine::GameObject* hand : {tfHand, tfHand2}) {
            if (hand == nullptr) continue;
            if (auto* rect = hand->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(kTabletHand);
        }
    }
    if (InGameManager::Exists()) InGameManager::I().isFighting = false;

    const bool tutorial = TutorialScene::isTutorial();
    // The number runs on across maps: level 4 on map 0 is reported as 4, and the same level on map
    // 1 as 4 plus kLevelsPerChapter.
    if (!tutorial && AnalyticsManager::Exists()) {
        // Sent for the level that was won, before the selection moves on.
        const int global = SelectMapView::LevelSelected() + kLevelsPerChapter * SelectMapView::MapSelected();
        GameManager& game = GameManager::I();
        const HeroDataRecord* hero = ConfigDataManager::Hero(game.player());
        AnalyticsManager::I().hero_profile(game.player(), hero != nullptr ? hero->getLevel() : 0,
                                           std::to_string(global));
        AnalyticsManager::I().winrate(global, "win", "");
    }

    rewards_ = std::make_unique<WinRewards>();
    // The hooks capture the popup without a Ref because they are handed to rewards_, which this
    // popup owns. They send the pieces flying from the reward icon to the popup's own balance
    // label.
    WinRewards::Hooks hooks;
    hooks.payCoins = [this](int value) {
        DialogManager& dialogs = DialogManager::I();
        dialogs.OnClaimCoin(value, kLocation, From(imgCoin), Target(txtCoin, dialogs.vtTargetCoin));
    };
    hooks.payGems = [this](int value) {
        DialogManager& dialogs = DialogManager::I();
        dialogs.OnClaimDiamond(value, kLocation, From(imgGem), Target(txtDiamond, dialogs.vtTargetDiamond));
    };
    rewards_->Open(fightSeconds, health, maxHealth, std::move(hooks));

    const WinRewards::Rewards& won = rewards_->shown();
    LevelCurrent = rewards_->LevelCurrent();
    MapCurrent = rewards_->MapCurrent();
    isStars = rewards_->stars();
    isFirstWin = won.firstWin;
    isBackToWorldMap = rewards_->isBackToWorldMap();
    isShowRate = rewards_->isShowRate();
    for (std::size_t i = 0; i < imgStarsWin.size(); ++i)
        if (imgStarsWin[i] != nullptr) imgStarsWin[i]->look = isStars[i] ? kLookStarEarned : kLookStarMissed;

    ShowPart(objGemReward, won.gems > 0);
    // Both a valid hero and at least one fragment are needed. Otherwise idHero becomes -1, which
    // later makes CheckFreeCard skip the reveal.
    const bool heroCardShown = won.hero >= 0 && won.fragments > 0;
    ShowPart(objHeroReward, heroCardShown);
    idHero = heroCardShown ? won.hero : -1;
    if (heroCardShown && heroCard != nullptr) {
        const HeroDataRecord* record = ConfigDataManager::Hero(won.hero);
        // The tutorial uses rank 1 and an unknown hero rank 0. A rank beyond the last skin falls
        // back to the last one, so the index stays inside the array.
        const std::size_t rank =
            tutorial ? 1 : static_cast<std::size_t>(record != nullptr ? static_cast<int>(record->getRank()) : 0);
        heroCard->SetSkin(skin_heroCard[std::min(rank, skin_heroCard.size() - 1)]);
    }
    // The portrait stays hidden until the card reveal closes and puts it in the card's place.
    if (imgHero != nullptr) imgHero->gameObject().SetActive(false);
    // The tutorial keeps the template's label; the others name their multiplier.
    if (txtNext != nullptr && !tutorial) txtNext->text = WinRewards::Label(won.multiplier);
    // OnX2 tests the same two conditions, so the video icon is missing exactly when the button
    // pays without a video.
    const bool skipAd = tutorial && AnalyticsManager::I().remote.isTutorial_SkipAd();
    ShowPart(objIconVideo, !skipAd);

    // The popup starts with only the choice open. The star bar appears in OnEventUpStarReward and
    // the end buttons in AfterStars, so the player cannot leave by them before the stars are
    // counted.
    ShowPart(objChoice, true);
    EnableChoice(true);
    ShowPart(objEnd, false);
    ShowPart(objStarReward, false);
    ShowPart(tutorialGamePlay, false);
    ShowPart(objUpgradeHeroNote, false);
    ShowBalances();
    ShowReward();
    if (anim != nullptr) anim->Play("Reward");
}

engine::Vec3 PopupWin::From(const engine::Image* icon) const {
    return icon != nullptr ? icon->transform().position() : transform().position();
}

// The pieces land on the popup's own balances: in a battle there is no top bar.
engine::Vec3 PopupWin::Target(const engine::Text* balance, engine::Vec3 fallback) const {
    if (!DialogManager::Exists()) return fallback;
    return DialogManager::I().LocalTarget(balance, fallback);
}

void PopupWin::ShowBalances() {
    // Without saved data the labels keep the text they had.
    if (!DataManager::Exists()) return;
    const DataManager& data = DataManager::I();
    if (txtCoin != nullptr) txtCoin->text = std::to_string(data.marev());
    if (txtDiamond != nullptr) txtDiamond->text = std::to_string(data.diamond());
}

void PopupWin::ShowReward() {
    // The amounts are copied into members, which keep their last values once rewards_ has been
    // dropped.
    if (rewards_) {
        const WinRewards::Rewards& shown = rewards_->shown();
        coinReward = shown.coins;
        gemReward = shown.gems;
        valueHero = shown.fragments;
    }
    if (txtCoinReward != nullptr) txtCoinReward->text = std::to_string(coinReward);
    if (txtGemReward != nullptr) txtGemReward->text = std::to_string(gemReward);
    if (txtValueHero != nullptr) txtValueHero->text = std::to_string(valueHero);
}

void PopupWin::ShowStarReward() {
    // The floor of 1 prevents a division by zero. With 7 stars and a chest size of 20 the bar
    // fills to 0.35 and the label reads "7/20". Only the bar is clamped: 22 stars would fill it
    // completely while the label read "22/20".
    const int chest = std::max(starRequiteKey, 1);
    if (imgProgressStarReward != nullptr)
        imgProgressStarReward->fillAmount = std::clamp(static_cast<float>(starsReward) / static_cast<float>(chest), 0.0f, 1.0f);
    if (txtProgressStarReward != nullptr) txtProgressStarReward->text = engine::Format("{0}/{1}", starsReward, chest);
}

void PopupWin::Localize() {
    // Every label of the popup is a number or a multiplier; the titles are the template's.
    ShowBalances();
}

// ---------------------------------------------------------------- the choice

void PopupWin::EnableChoice(bool on) {
    // The buttons stay visible but cannot be pressed, which holds the choice still while a video
    // is pending.
    for (engine::Button* button : {objx2Button, btnNoThank})
        if (button != nullptr) button->SetInteractable(on);
}

void PopupWin::OnX2() {
    // BeginX2 has the say on whether the offer can be taken. When it refuses, nothing is played,
    // shown or paid.
    if (!rewards_ || !rewards_->BeginX2()) return;
    PlaySound(MenuSoundIndex::CLICK);
    // Here the offer counts as a watched video: the result is reported as rewarded and the flow
    // goes straight on.
    if (rewards_->isTutorial() && AnalyticsManager::I().remote.isTutorial_SkipAd()) {
        rewards_->OnVideoResult(true);
        AfterChoice();
        return;
    }
    // Set before the video is requested, because the answer can come within this very call, as it
    // does without an ads manager. Set afterwards, the flag would stay true and keep the keyboard
    // focus blocked.
    videoPending_ = true;
    EnableChoice(false);
    engine::Ref<PopupWin> self(this);
    auto answer = [self](bool rewarded) {
        // The popup may have been destroyed, or its showing claimed, while the video was up. In
        // either case the answer is dropped.
        if (!self || !self->rewards_) return;
        PopupWin& popup = *self;
        popup.videoPending_ = false;
        popup.rewards_->OnVideoResult(rewarded);
        if (!rewarded) {
            // Nothing paid: the choice stays open, no thanks goes on.
            popup.EnableChoice(true);
            return;
        }
        popup.AfterChoice();
    };
    if (AdsManager::Exists()) {
        AdsManager::I().ShowRewardBasedVideo(kVideoLocation, answer);
    } else {
        // Having no ads manager is treated like an unfinished video: nothing is paid and the
        // choice opens again.
        answer(false);
    }
}

void PopupWin::OnNoThank() {
    // A refusal ends the press here, so the steps that follow are not started twice by a quick
    // second press.
    if (!rewards_ || !rewards_->NoThanks()) return;
    PlaySound(MenuSoundIndex::CLICK);
    ShowPart(objChoice, false);
    DropFocus();
    CheckFreeCard();
}

void PopupWin::AfterChoice() {
    // Comes first because CheckFreeCard reads valueHero, and the video may have changed the number
    // of fragments.
    ShowReward();
    ShowPart(objChoice, false);
    DropFocus();
    CheckFreeCard();
}

void PopupWin::DropFocus() {
    // Called when the set of visible buttons changes, so that the highlight does not stay on one
    // that has just been hidden.
    walk_.Drop();
}

// Leads to the star clip by one of two ways: at once when no fragments were won, or after the card
// reveal. Both must end in that clip, since its event is what finally brings up the ways out.
void PopupWin::CheckFreeCard() {
    ShowPart(objUpgradeHeroNote, CanImproveAHero());
    if (idHero < 0 || valueHero <= 0) {
        if (anim != nullptr) anim->Play("ShowStarReward");
        return;
    }
    const int hero = idHero;
    const int fragments = valueHero;
    engine::Ref<PopupWin> self(this);
    // Replaces the card with the hero's portrait and resumes the sequence. The hero number is
    // copied, so the callback does not depend on idHero, which another showing may change.
    auto revealed = [self, hero] {
        if (!self) return;
        if (self->imgHero != nullptr) {
            if (ConfigDataManager::Hero(hero) != nullptr) self->imgHero->look = GameManager::spritesFragment(hero);
            self->imgHero->gameObject().SetActive(true);
            self->imgHero->transform().localScale = {1.7f, 1.7f, 1};
        }
        if (self->heroCard != nullptr) self->heroCard->gameObject().SetActive(false);
        if (self->anim != nullptr) self->anim->Play("ShowStarReward");
    };
    // The fragments were credited with the win (and the video's share with
    // the video): the reveal shows the card and credits nothing.
    auto card = std::make_shared<PopupShowCardHeroParams>(hero, fragments, false, true);
    BaseDialog* reveal =
        DialogManager::Exists() ? DialogManager::I().Show(DialogIndex::PopupShowCardHero, card) : nullptr;
    // With no dialog there will be no close action, so the continuation is run directly. Without
    // this the popup would stop before its end buttons appear.
    if (reveal == nullptr) {
        revealed();
        return;
    }
    reveal->onClose = revealed;
}

// ---------------------------------------------------------------- the star chest

void PopupWin::OnEventUpStarReward() {
    // The clip can reach its end after the showing has been claimed, and then there are no stars
    // left to count.
    if (!rewards_) return;
    starsReward = DataManager::I().StarReward();
    // A count left full (by an older version): its chest is granted now and shown first.
    if (!chest_) chest_ = WinRewards::GrantFullStarChest();
    // While a chest is waiting the bar is drawn full, whatever the saved count is by now.
    if (chest_) starsReward = starRequiteKey;
    ShowPart(objStarReward, true);
    ShowStarReward();
    StartCoroutine(StarRoutine());
}

engine::Routine PopupWin::StarRoutine() {
    // Goes through the stars in order and flies only those earned now and not yet saved for this
    // level and difficulty. If the first was saved by an earlier win and the second is new, only
    // the second flies. The chest test stands outside that condition, so a chest granted before
    // the loop opens on the first pass even when no star flies.
    for (int i = 0; i < 3; ++i) {
        // Tested on each pass because the routine is suspended in between, and the showing may
        // have been closed meanwhile.
        if (!rewards_) co_return;
        const bool earned = isStars[static_cast<std::size_t>(i)];
        if (earned && DataManager::I().GetStarLevel(LevelCurrent, rewards_->dif(), MapCurrent, i) == 0) {
            co_await FlyStar(i);
        }
        if (chest_) co_await OpenStarChest();
    }
    AfterStars();
}

// Animates one star to the bar and then counts it. The counting does not depend on the effect:
// with a missing template or a destroyed effect the star is still saved as long as the showing is
// live.
engine::Routine PopupWin::FlyStar(int index) {
    engine::World& w = world();
    auto tmpl = w.Service<engine::Resources>().Load<engine::Template>(kFxUpStarRewardPath);
    engine::Ref<engine::GameObject> fx;
    if (tmpl) {
        fx = &w.Instantiate(*tmpl, &gameObject());
        fx->transform().SetPosition(WorldOf(imgStarsWin[static_cast<std::size_t>(index)]));
        fx->transform().localScale = {0, 0, 1};
        auto& tweens = w.Service<engine::TweenSystem>();
        // The tweens may outlive this routine (the popup stopped mid-flight),
        // so their completion flags are shared, not locals of the routine.
        auto grown = std::make_shared<bool>(false);
        tweens.Scale(fx->transform(), engine::Vec3{2, 2, 1}, kStarPop)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([grown] { *grown = true; });
        // Also ends when the effect is destroyed, since its tween might then never report and the
        // sequence would hang. The raw pointer is valid here because the shared flag lives in the
        // suspended routine.
        co_await engine::WaitUntil{[g = grown.get(), &fx] { return *g || !fx; }};
        if (fx) {
            auto landed = std::make_shared<bool>(false);
            // Shrinking and moving take the same time, so it is enough for the move to report the
            // landing.
            tweens.Scale(fx->transform(), engine::Vec3{0.3f, 0.3f, 1}, kStarFly).SetEase(engine::Ease::InBack);
            tweens.Move(fx->transform(), WorldOf(txtProgressStarReward), kStarFly)
                .SetEase(engine::Ease::InBack)
                .OnComplete([landed] { *landed = true; });
            co_await engine::WaitUntil{[l = landed.get(), &fx] { return *l || !fx; }};
        }
    } else {
        engine::LogWarning(std::string("[PopupWin] no flying star: template not found: ") + kFxUpStarRewardPath);
    }
    // Arrival: the star is counted toward the chest and saved as earned at
    // once; the star that fills the chest grants it in that same save.
    if (rewards_) {
        // The sound follows the order of arrival and not the star's place: if only the second and
        // third stars fly, they play the first and second sounds. The limit of 2 keeps the index
        // inside the array.
        PlaySound(kStarSounds[static_cast<std::size_t>(std::min(countStar, 2))]);
        ++countStar;
        std::shared_ptr<RewardParams> chest;
        // If the star is not accepted, the shown count and any waiting chest stay as they are. If
        // it filled the chest, the bar shows the full amount until the chest has been opened;
        // otherwise it takes the saved count.
        if (rewards_->CountStar(index, &chest)) {
            starsReward = chest ? starRequiteKey : DataManager::I().StarReward();
            if (chest) chest_ = std::move(chest);
        }
        ShowStarReward();
    }
    if (fx) w.Destroy(*fx);
}

// Flies the chest in, turns its cards over and then redraws the bar. Without the template only the
// animation is lost, and the cards are still shown.
engine::Routine PopupWin::OpenStarChest() {
    chestOpening_ = true;
    engine::World& w = world();
    auto tmpl = w.Service<engine::Resources>().Load<engine::Template>(kFxClaimStarRewardPath);
    engine::Ref<engine::GameObject> fx;
    if (tmpl) {
        fx = &w.Instantiate(*tmpl, &gameObject());
        fx->transform().SetPosition(WorldOf(tfObjReward));
        fx->transform().localScale = {0, 0, 1};
        auto& tweens = w.Service<engine::TweenSystem>();
        auto there = std::make_shared<bool>(false);
        tweens.Scale(fx->transform(), engine::Vec3{2, 2, 1}, kChestPop).SetEase(engine::Ease::OutBack);
        tweens.Move(fx->transform(), WorldOf(imgProgressStarReward), kChestToBar)
            .OnComplete([there] { *there = true; });
        // Waits for the move, the longer of the two tweens, or for the effect to be destroyed.
        co_await engine::WaitUntil{[t = there.get(), &fx] { return *t || !fx; }};
        if (fx) {
            auto centred = std::make_shared<bool>(false);
            tweens.Scale(fx->transform(), engine::Vec3{3, 3, 1}, kChestGrow);
            tweens.Move(fx->transform(), WorldOf(objx2Button), kChestToButton)
                .OnComplete([centred] { *centred = true; });
            co_await engine::WaitUntil{[c = centred.get(), &fx] { return *c || !fx; }};
        }
        // Tested again because the wait above may have ended by losing the effect.
        if (fx) {
            auto* chest = fx->GetComponentInChildren<FxClaimStarReward>();
            // Waiting makes sense only when there is a skeleton to play; otherwise the cards
            // follow at once.
            if (chest != nullptr && chest->skeletonGraphic != nullptr) {
                auto opened = std::make_shared<bool>(false);
                chest->OnShowAnim([opened] { *opened = true; });
                co_await engine::WaitUntil{[o = opened.get(), &fx] { return *o || !fx; }};
            }
        }
    } else {
        engine::LogWarning(std::string("[PopupWin] no star chest effect: template not found: ") + kFxClaimStarRewardPath);
    }
    PlaySound(MenuSoundIndex::OPEN_CARD);
    // The cards are the player's already (granted with the star that filled
    // the chest): the card popup only turns them over.
    std::shared_ptr<RewardParams> cards = std::move(chest_);
    // Moving the parameters out has emptied chest_, so the next pass of StarRoutine does not open
    // the same chest again and a later star can fill another.
    BaseDialog* popup = cards && DialogManager::Exists() ? DialogManager::I().Show(DialogIndex::PopupShowReward, cards)
                                                         : nullptr;
    if (popup != nullptr) {
        // The close action may run after this routine is gone (the game quits
        // with the cards up), so its flag is shared, not a local of the routine.
        auto closed = std::make_shared<bool>(false);
        popup->onClose = [closed] { *closed = true; };
        // The Ref ends the wait even if the dialog is destroyed without its close action being
        // run.
        engine::Ref<BaseDialog> shown(popup);
        co_await engine::WaitUntil{[c = closed.get(), &shown] { return *c || !shown; }};
    }
    if (fx) w.Destroy(*fx);
    // The bar now leaves its full display and returns to the saved count.
    starsReward = DataManager::I().StarReward();
    ShowStarReward();
    chestOpening_ = false;
}

void PopupWin::AfterStars() {
    // The last star's wait may have outlived the showing; then no offer is taken and no button is
    // brought up.
    if (!rewards_) return;
    starRoutineDone_ = true;
    if (rewards_->isTutorial()) {
        engine::PlayerPrefs::SetInt(kTutorialGamePlayKey, 1);
        ShowPart(tutorialGamePlay, true);
    }
    // Asked before the rating is considered. When both apply, the rating dialog is shown and the
    // sale offer is not.
    const bool sale = rewards_->TakeSaleOffer();
    ShowPart(objEnd, true);
    DropFocus();  // the ways out take the keys, next first
    if (anim != nullptr) anim->Play("End");
    // Placed after the end buttons are shown, so the player can leave even when no dialog can be
    // opened.
    if (!DialogManager::Exists()) return;
    if (isShowRate) {
        DialogManager::I().Show(DialogIndex::RatingDialog);
    } else if (sale) {
        switch (GameManager::I().RandomSalePack()) {
            case 0: DialogManager::I().Show(DialogIndex::PopupRemoveAds); break;
            case 1: DialogManager::I().Show(DialogIndex::PopupPackMoney); break;
            default: DialogManager::I().Show(DialogIndex::PackCombo); break;
        }
    }
}

bool PopupWin::CanImproveAHero() { return UpgradeHint::AnyHeroCanImprove(); }

// ---------------------------------------------------------------- ways out

void PopupWin::OnNext() { OpenBooster(static_cast<int>(BoosterDialogParams::EType::NEXT)); }

void PopupWin::OnReplay() { OpenBooster(static_cast<int>(BoosterDialogParams::EType::REPLAY)); }

// Next and replay go through the booster dialog, whose confirmation leaves
// the battle; the tutorial fight's both lead to the main menu.
void PopupWin::OpenBooster(int type) {
    // leaving_ is only checked here. Opening the booster dialog does not set it, so closing the
    // dialog gives the popup's buttons back.
    if (!rewards_ || leaving_) return;
    PlaySound(MenuSoundIndex::CLICK);
    // The tutorial leaves directly, without the booster dialog and without an interstitial.
    if (rewards_->isTutorial()) {
        Leave(static_cast<int>(ViewIndex::MenuView));
        return;
    }
    auto params = std::make_shared<BoosterDialogParams>();
    params->eType = static_cast<BoosterDialogParams::EType>(type);
    params->objDestroy = &gameObject();
    // Going on needs only the world map flag. A replay carries the level and map kept when the
    // popup opened, because the current selection may have moved on with the win.
    if (params->eType == BoosterDialogParams::EType::NEXT) {
        params->isBackToWorldMap = isBackToWorldMap;
    } else {
        params->PrevLevel = LevelCurrent;
        params->PrevMap = MapCurrent;
    }
    DialogManager::I().Show(DialogIndex::BoosterDialog, params);
}

void PopupWin::OnHome() { LeaveAfterInterstitial(static_cast<int>(ViewIndex::MenuView)); }

void PopupWin::OnUpgrade() { LeaveAfterInterstitial(static_cast<int>(ViewIndex::ShopView)); }

// An interstitial is offered on the way out; the battle is left when it closes
// (or at once when none shows).
void PopupWin::LeaveAfterInterstitial(int view) {
    if (!rewards_ || leaving_) return;
    // A screen not built yet: the popup stays, rather than a menu with nothing on it.
    if (!ViewManager::I().CheckCanShow(static_cast<ViewIndex>(view))) return;
    PlaySound(MenuSoundIndex::CLICK);
    // Set before the advert, so that no other way out and no keyboard press acts while it is up.
    leaving_ = true;
    engine::Ref<PopupWin> self(this);
    auto leave = [self, view] {
        // The advert may close after the popup is gone, and then there is nothing left to leave
        // from.
        if (self) self->Leave(view);
    };
    if (AdsManager::Exists()) {
        AdsManager::I().ShowInterstitial(leave);
    } else {
        leave();
    }
}

void PopupWin::Leave(int view) {
    // Already set on the way through an interstitial, but the tutorial comes here directly and
    // needs it too.
    leaving_ = true;
    // The target view has to be set before the scene changes. Hiding the popup comes last, as
    // going inactive leads to OnDisable, which claims the showing.
    GameManager::I().ClearToMenu(static_cast<ViewIndex>(view), nullptr);
    if (InGameManager::Exists()) InGameManager::I().ChangeScene();
    gameObject().SetActive(false);
}

void PopupWin::OnShowCoinPacks() {
    PlaySound(MenuSoundIndex::CLICK);
    DialogManager::I().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::COINS));
}

void PopupWin::OnShowGemPacks() {
    PlaySound(MenuSoundIndex::CLICK);
    DialogManager::I().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::GEMS));
}

// ---------------------------------------------------------------- going away

void PopupWin::Claim() {
    // Dropping rewards_ makes a second call do nothing, so Show, OnDisable and OnDestroy can each
    // call this without knowing whether another did.
    if (!rewards_) return;
    rewards_->Claim();
    rewards_.reset();
}

void PopupWin::OnDisable() {
    // The routines are stopped before the rewards are dropped, so none of them resumes halfway
    // through a closed showing.
    StopAllCoroutines();
    DropFocus();
    Claim();
}

// Covers a popup destroyed while its showing is still open; after OnDisable there is nothing left
// to do.
void PopupWin::OnDestroy() { Claim(); }

// ---------------------------------------------------------------- every frame

void PopupWin::Update() {
    // Refreshed every frame, so the labels follow payments made while the popup is up, including
    // those from the shop dialogs opened over it.
    ShowBalances();
    UpdateFocus();
}

// Keyboard and gamepad: the direction keys or the stick move a highlight
// through the popup's buttons; Enter, Space or A press the highlighted one.
// A dialog on top (the booster dialog, the card reveal) takes the keys.
void PopupWin::UpdateFocus() {
    // A video on screen takes the keys too: the press that closes it must not
    // reach the popup. The main button of the moment: the multiplier, then next.
    walk_.Step(world(), gameObject(), leaving_ || videoPending_ || DialogFocus::FocusRoot() != nullptr, {objx2Button, btnNext});
}

}  // namespace game
