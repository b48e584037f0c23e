/*
 * Turns a finished fight into coins, credits them, and leads the player on to a revive, a rematch
 * or a menu. Setup works out the reward and bonus, picks the win or the loss layout and calls
 * OnClaim, which pays the gap between the shown figures and paid; X2 raises the figures later and
 * claims again by the same rule. The revive buttons pass through BattleToResume and the leaving
 * buttons through Leave, which lets one press through per showing. The battle and its
 * RebornCounter identify a result, so showing it a second time pays nothing more.
 */
#include "game/modes/RewardView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/services/AdsManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadMainMenu.h"
#include "game/ui/LoadUIView.h"
#include "game/ui/PopupIapParams.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

void Shown(engine::Component* part, bool on) {
    if (part != nullptr) part->gameObject().SetActive(on);
}

void Shown(engine::GameObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

// With a battle alive, its own scene change does the work; without one the main scene is brought
// in through the global GUI. With neither, nothing happens.
void LeaveBattle() {
    if (InGameManager::Exists()) {
        InGameManager::I().ChangeScene();
    } else if (GlobalGUI::Exists()) {
        GlobalGUI::I().loadMainMenu().ShowBackground(SceneIndex::MainScene);
    }
}

// An interstitial when its gate allows, then the road out.
void AfterInterstitial(std::function<void()> road) {
    // Without the ads manager the road runs at once, so the leaving buttons do not depend on ads.
    if (AdsManager::Exists()) {
        AdsManager::I().ShowInterstitial(std::move(road));
    } else {
        road();
    }
}

}  // namespace

// The tutorial outranks the mode: an ARCADE fight in the tutorial leads to SelectMapView, not
// ArcadeView. Modes without a case of their own fall to VersusView.
ViewIndex RewardView::ContinueView(GameMode mode, bool tutorial) {
    if (tutorial) return ViewIndex::SelectMapView;
    switch (mode) {
        case GameMode::ARCADE:
        case GameMode::SURVIVAL: return ViewIndex::ArcadeView;
        case GameMode::VERSUS: return ViewIndex::StoryModeView;
        default: return ViewIndex::VersusView;
    }
}

void RewardView::Awake() {
    OlderModeView::Awake();
    engine::Bind(*this, objWin, "Content/Header/Win");
    engine::Bind(*this, objLose, "Content/Header/Lose");
    engine::Bind(*this, txtReward, "Content/Lines/Reward/Value");
    engine::Bind(*this, txtBonus, "Content/Lines/Bonus/Value");
    engine::Bind(*this, btnRebornDiamond, "Content/Buttons/BtnRebornDiamond");
    engine::Bind(*this, btnReborn, "Content/Buttons/BtnReborn");
    engine::Bind(*this, btnVideo, "Content/Buttons/BtnVideo");
    engine::Bind(*this, txtVideo, "Content/Buttons/BtnVideo/Label");
    engine::Bind(*this, btnMainMenu, "Content/Leave/BtnMainMenu");
    engine::Bind(*this, btnReplay, "Content/Leave/BtnReplay");
    engine::Bind(*this, btnContinue, "Content/Leave/BtnContinue");
    const auto wire = [](engine::Button* button, auto action) {
        if (button != nullptr) button->onClick.AddListener(action);
    };
    wire(btnRebornDiamond, [this] { OnRebornDiamond(); });
    wire(btnReborn, [this] { OnReborn(); });
    wire(btnVideo, [this] { X2(); });
    wire(btnMainMenu, [this] { OnMainMenu(); });
    wire(btnReplay, [this] { OnReplay(); });
    wire(btnContinue, [this] { OnContinue(); });
}

bool RewardView::SameResult() const {
    // Without a battle each showing is a result of its own.
    if (!InGameManager::Exists()) return false;
    // The same battle object is not enough: a revived fight ends again in the same battle, but
    // with RebornCounter raised, say from 0 to 1, so it counts as a new result and is paid afresh.
    const InGameManager& battle = InGameManager::I();
    return battle_.get() == &battle && resultRevives_ == battle.RebornCounter;
}

void RewardView::Setup(std::shared_ptr<ViewParams> params) {
    View::Setup(std::move(params));
    if (InGameGUI::Exists()) InGameGUI::I().HideAll();
    // Leave shuts the leaving buttons with this flag, so a view that is shown again has to reopen
    // them here.
    changeScene = false;
    // Shown again for the result it has credited (back from a declined
    // revive video): the same figures, nothing credited twice.
    if (SameResult()) {
        // Returning here keeps paid, videoTaken_ and the button layout of the first showing.
        // Running on would set paid to 0 and credit the coins again.
        ShowResultTexts();
        return;
    }
    battle_ = InGameManager::Exists() ? engine::Ref<InGameManager>(&InGameManager::I()) : engine::Ref<InGameManager>();
    resultRevives_ = InGameManager::Exists() ? InGameManager::I().RebornCounter : -1;
    paid = 0;
    videoTaken_ = false;
    GameManager& game = GameManager::I();
    DataManager& data = DataManager::I();
    const bool doubled = data.saveData.buffgold_;
    // The coins, the rating counter and the credit go in one save, before anything is shown.
    DataManager::DeferSave oneSave(data);
    if (game.isWin) {
        // The rating dialog comes up on wins with the counter at 0, 3, 6 and 9. The win at 11
        // raises it to 12, after which this block is skipped.
        if (data.saveData.ratingCounter_ <= 11) {
            if (data.saveData.ratingCounter_ % 3 == 0 && DialogManager::Exists()) DialogManager::I().Show(DialogIndex::RatingDialog);
            data.saveData.ratingCounter_ += 1;
            data.SaveGameData();
        }
        bonus = game.isPrefectWin ? 5 : 0;
        reward = game.GetMareveReward();
    } else {
        bonus = game.totalBonus;
        reward = game.GetMareveReward();
    }
    // This doubling comes before the X2 video, so the two stack: 50 coins become 100 here and 200
    // after the video.
    if (doubled) {
        reward *= 2;
        bonus *= 2;
    }
    // A survival run that was not won but earned coins gets the win layout and keeps them. Other
    // losses go to ShowLoss, which drops the figures worked out above.
    if (game.isWin || (game.gameMode == GameMode::SURVIVAL && reward > 0)) {
        ShowWin();
    } else {
        ShowLoss();
    }
    // Claimed last, because ShowLoss may have cleared the figures; claiming earlier would pay out
    // a lost fight.
    OnClaim();
}

void RewardView::ShowWin() {
    showsWin = true;
    Shown(objWin, true);
    Shown(objLose, false);
    Shown(btnMainMenu, true);
    Shown(btnContinue, true);
    Shown(btnReplay, false);
    Shown(btnVideo, true);
    if (txtVideo != nullptr) txtVideo->text = "X2 COIN";
    Shown(btnRebornDiamond, false);
    Shown(btnReborn, false);
    ShowResultTexts();
}

void RewardView::ShowLoss() {
    showsWin = false;
    reward = 0;
    bonus = 0;
    Shown(objWin, false);
    Shown(objLose, true);
    Shown(btnMainMenu, true);
    // While a revive is left, the two revive buttons are offered. Once RebornCounter reaches
    // sMaxReborn, or with no battle, the rematch and the coin video take their place.
    const bool canRevive = InGameManager::Exists() && InGameManager::I().RebornCounter < InGameManager::sMaxReborn;
    Shown(btnRebornDiamond, canRevive);
    Shown(btnReborn, canRevive);
    Shown(btnContinue, false);
    Shown(btnReplay, !canRevive);
    Shown(btnVideo, !canRevive);
    if (txtVideo != nullptr) txtVideo->text = "GET " + std::to_string(bonusWhenLose) + " COIN";
    ShowResultTexts();
}

void RewardView::ShowResultTexts() {
    if (txtReward != nullptr) txtReward->text = "x" + std::to_string(reward);
    if (txtBonus != nullptr) txtBonus->text = "x" + std::to_string(bonus);
}

void RewardView::WalkedIn() {
    OlderModeView::WalkedIn();
    if (GlobalGUI::Exists()) GlobalGUI::I().loadUIView().EndLoadView(nullptr);
}

void RewardView::WalkedOut() { OlderModeView::WalkedOut(); }

void RewardView::Update() {
    OlderModeView::Update();
    // Whether a video is ready can change while the view is open, so the grey is worked out again
    // on each update.
    if (btnReborn != nullptr)
        if (auto* image = btnReborn->gameObject().GetComponent<engine::Image>())
            image->grey = !(AdsManager::Exists() && AdsManager::I().IsVideoReady());
}

// Continue is hidden after a loss, so the choice falls on the menu button, which both layouts
// show.
engine::Button* RewardView::PreferredButton() const { return showsWin ? btnContinue : btnMainMenu; }

// Pays the difference, so a repeated call adds nothing. With 40 + 5 shown and paid at 0 it credits
// 45; after X2 makes them 80 + 10 it credits the other 45.
void RewardView::OnClaim() {
    const int owed = reward + bonus - paid;
    if (owed <= 0) return;
    paid += owed;
    DataManager::I().AddMarev(owed, kLocation);
}

void RewardView::X2() {
    // videoTaken_ is tested at the press and again in the callback, since two videos asked for
    // before the first one ends would otherwise both raise the figures.
    if (videoTaken_ || !AdsManager::Exists()) return;
    Sound(MenuSoundIndex::CLICK);
    engine::Ref<RewardView> self(this);
    AdsManager::I().ShowRewardBasedVideo("X2_Win", [self](bool rewarded) {
        if (!self || !rewarded || self->videoTaken_) return;
        RewardView& view = *self;
        view.videoTaken_ = true;
        if (view.showsWin) {
            view.reward *= 2;
            view.bonus *= 2;
        } else {
            view.bonus += view.bonusWhenLose;
        }
        view.OnClaim();  // the added coins, saved as the video is credited
        view.ShowResultTexts();
        Shown(view.btnVideo, false);
    });
}

InGameManager* RewardView::BattleToResume() const {
    // The result must be a decided loss: an empty optional (not decided yet) and true (won) both
    // differ from false and are refused.
    if (!InGameManager::Exists() || !InGameManager::I().Player || InGameManager::I().result() != std::optional<bool>(false)) {
        engine::LogWarning("[Modes] no lost fight to resume; the revive is refused and nothing is charged");
        return nullptr;
    }
    InGameManager& battle = InGameManager::I();
    if (battle.RebornCounter >= InGameManager::sMaxReborn) {
        engine::LogWarning("[Modes] this fight's revive is used; the revive is refused and nothing is charged");
        return nullptr;
    }
    return &battle;
}

void RewardView::OnRebornDiamond() {
    Sound(MenuSoundIndex::CLICK);
    // The fight is checked before the gems, so nobody is charged or sent to the gem shop for a
    // fight that cannot go on.
    InGameManager* battle = BattleToResume();
    if (battle == nullptr) return;
    DataManager& data = DataManager::I();
    if (data.diamond() < kRebornGems) {
        ShowMessage(kNotEnoughGems);
        DialogManager::I().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::GEMS));
        return;
    }
    {
        DataManager::DeferSave oneSave(data);
        data.SpendDiamond(kRebornGems, kLocation);
        battle->RebornCounter += 1;
    }
    engine::Ref<InGameManager> resume(battle);
    // The fight resumes once the empty view has replaced the result. The handle is tested then,
    // because the battle may be gone by that time.
    ViewManager::I().SwitchToEmpty([resume] {
        if (resume) resume->ResumeAfterResult();
    });
}

void RewardView::OnReborn() {
    Sound(MenuSoundIndex::CLICK);
    InGameManager* battle = BattleToResume();
    if (battle == nullptr || !AdsManager::Exists()) return;
    engine::Ref<InGameManager> resume(battle);
    ViewManager::I().SwitchToEmpty([resume] {
        AdsManager::I().ShowRewardBasedVideo("Reborn", [resume](bool rewarded) {
            if (!resume) return;
            if (!rewarded) {
                // Declined: back to the result, which still offers its ways out.
                ViewManager::I().SwitchView(ViewIndex::RewardView);
                return;
            }
            // Raised after a watched video and not at the press. A declined one leaves the count
            // alone, so SameResult holds when the view comes back and the revive is still on
            // offer.
            resume->RebornCounter += 1;
            resume->ResumeAfterResult();
        });
    });
}

bool RewardView::Leave(const char* why) {
    if (changeScene) return false;
    changeScene = true;
    Sound(MenuSoundIndex::CLICK);
    // Setup and X2 already claim for themselves, so this pays a remainder if there is one.
    OnClaim();
    engine::LogInfo(std::string("[Modes] leaving the result: ") + why);
    return true;
}

void RewardView::OnMainMenu() {
    if (!Leave("menu")) return;
    AfterInterstitial([] {
        GameManager::I().ClearToMenu();
        LeaveBattle();
    });
}

void RewardView::OnContinue() {
    if (!Leave("continue")) return;
    // Worked out before the ad and carried by value, so the road needs nothing from this view when
    // it finally runs.
    const ViewIndex next = ContinueView(GameManager::I().gameMode, GameState::isTutorial());
    AfterInterstitial([next] {
        GameManager::I().ClearToMenu(next, nullptr);
        LeaveBattle();
    });
}

void RewardView::OnReplay() {
    if (!Leave("rematch")) return;
    AfterInterstitial([] {
        GameManager& game = GameManager::I();
        if (game.gameMode == GameMode::VERSUS) {
            game.ResetVernusMatch();
        } else {
            game.ResetNewMatch();
        }
        LeaveBattle();
    });
}

}  // namespace game
