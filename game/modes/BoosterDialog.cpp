/*
 * Prepares a fight: it shows the level, its rewards, the boosters and the price in lives, then
 * starts the fight the player asked for. Setup stores the parameters that tell a next level, a
 * replay and a return to the map apart, and WalkIn works out the price that OnNext later charges.
 * From OnNext control passes through TakeRoad, an interstitial where ads exist, and
 * AfterInterstitial, which sets the level and resets the match. The booster switches live in
 * GameManager, so they outlast the dialog and are shared with whatever else sets them.
 */
#include "game/modes/BoosterDialog.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/serial/Format.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/InGameManager.h"
#include "game/ui/TutorialView1.h"
#include "game/core/AudioManager.h"
#include "game/core/CampaignTable.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/LifeSystemTask.h"
#include "game/core/Localize.h"
#include "game/modes/BuyBoosterDialog.h"
#include "game/modes/SelectLevelView.h"
#include "game/modes/SelectMapView.h"
#include "game/services/AdsManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadMainMenu.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

// Indexed by the number of the BoosterType, because UpdateUI and AdsBoost cast the same index to
// that type. The order here must match the enum.
constexpr std::array<const char*, BoosterDialog::kBoosterCount> kBoosterPaths{"Content/Boosters/DMG", "Content/Boosters/HP",
                                                                            "Content/Boosters/KI"};

// The opponent of the (already advanced) selected level: the chapter map's
// list when it holds that level, else the campaign table.
int NextOpponent(int fallback) {
    const int level = SelectMapView::LevelSelected();
    const std::vector<int>& list = SelectLevelView::ListEnemyId();
    // The level is a zero-based position in the list: level 3 takes the fourth entry, and level 10
    // of a ten-entry list falls through to the table.
    if (level >= 0 && level < static_cast<int>(list.size())) return list[static_cast<std::size_t>(level)];
    if (auto table = CampaignTable::Load()) {
        const int id = table->EnemyId(SelectMapView::MapSelected(), level);
        // A negative id means the table has no opponent for this level, so the caller's fallback
        // is used and the fight can still start.
        if (id >= 0) return id;
    }
    engine::LogWarning("[BoosterDialog] no opponent for chapter " + std::to_string(SelectMapView::MapSelected()) +
                       " level " + std::to_string(level) + "; the last one stays");
    return fallback;
}

}  // namespace

void BoosterDialog::Awake() {
    BaseDialog::Awake();
    engine::Bind(*this, txtLevel, "Content/Title");
    engine::Bind(*this, objInfoStar, "Content/InfoStar");
    engine::Bind(*this, objLabelReward, "Content/LabelReward");
    engine::Bind(*this, objLayoutReward, "Content/Rewards");
    engine::Bind(*this, objRewardCoin, "Content/Rewards/Coin");
    engine::Bind(*this, objRewardGem, "Content/Rewards/Gem");
    engine::Bind(*this, objRewardHero, "Content/Rewards/Hero");
    engine::Bind(*this, txtRewardCoin, "Content/Rewards/Coin/Count");
    engine::Bind(*this, txtRewardGem, "Content/Rewards/Gem/Count");
    engine::Bind(*this, txtRewardHero, "Content/Rewards/Hero/Count");
    engine::Bind(*this, txtBoosterDMG, "Content/Boosters/DMG/Value");
    engine::Bind(*this, txtBoosterHp, "Content/Boosters/HP/Value");
    engine::Bind(*this, txtLifeSpend, "Content/BtnPlay/Cost/Count");
    for (int i = 0; i < kBoosterCount; ++i) {
        const std::string path = kBoosterPaths[static_cast<std::size_t>(i)];
        engine::Bind(*this, objButtons[static_cast<std::size_t>(i)], path + "/BtnAdd");
        engine::Bind(*this, objTicks[static_cast<std::size_t>(i)], path + "/Tick");
        engine::Button* add = nullptr;
        // Captures the index by value, so each add button buys its own booster.
        if (engine::Bind(*this, add, path + "/BtnAdd")) add->onClick.AddListener([this, i] { AdsBoost(i); });
    }
    engine::Button* button = nullptr;
    if (engine::Bind(*this, button, "Content/BtnPlay")) button->onClick.AddListener([this] { OnNext(); });
    tutorialView = TutorialView1::Find(gameObject(), "Tutorial");
    button = nullptr;
    if (engine::Bind(*this, button, "Content/BtnClose")) button->onClick.AddListener([this] { OnBack(); });
    defaultFocus = "BtnPlay";
}

// The talent's share is added to a base of 0.2 before scaling: a talent value of 0.05 gives 25
// percent. The tooltip and the result panel of the talents use the same base of 20.
float BoosterDialog::DamageBoostPercent() { return (DataManager::I().GetTalentValue(ETalent::DMG_BOOSTER) + 0.2f) * 100.0f; }
float BoosterDialog::HealthBoostPercent() { return (DataManager::I().GetTalentValue(ETalent::HP_BOOSTER) + 0.3f) * 100.0f; }

bool BoosterDialog::BoosterOn(BoosterType type) {
    const GameManager& game = GameManager::I();
    switch (type) {
        case BoosterType::DMG: return game.BoostPower;
        case BoosterType::HP: return game.BoostHp;
        case BoosterType::KI: return game.BoostKi;
    }
    return false;
}

// Changes only the shared switch; the dialog shows the new state at its next UpdateUI.
void BoosterDialog::SetBooster(BoosterType type, bool on) {
    GameManager& game = GameManager::I();
    switch (type) {
        case BoosterType::DMG: game.BoostPower = on; break;
        case BoosterType::HP: game.BoostHp = on; break;
        case BoosterType::KI: game.BoostKi = on; break;
    }
}

const char* BoosterDialog::BoosterTypeName(BoosterType type) {
    switch (type) {
        case BoosterType::DMG: return "DMG";
        case BoosterType::HP: return "HP";
        case BoosterType::KI: return "KI";
    }
    return "";
}

void BoosterDialog::Setup(std::shared_ptr<DialogParams> params) {
    // Becomes null when no parameters are given or they are of another type. LevelToFight, OnNext
    // and TakeRoad all accept that, and replacing the pointer each time keeps an earlier showing's
    // road from being reused.
    params_ = std::dynamic_pointer_cast<BoosterDialogParams>(params);
    UpdateUI();
    if (txtBoosterDMG != nullptr) txtBoosterDMG->text = engine::Format("+{0}% DMG", DamageBoostPercent());
    if (txtBoosterHp != nullptr) txtBoosterHp->text = engine::Format("+{0}% HP", HealthBoostPercent());
}

void BoosterDialog::UpdateUI() {
    for (int i = 0; i < kBoosterCount; ++i) {
        const bool on = BoosterOn(static_cast<BoosterType>(i));
        // The add button and the tick exclude each other, so a booster that is already on cannot
        // be bought again from here.
        if (engine::GameObject* buy = objButtons[static_cast<std::size_t>(i)]) buy->SetActive(!on);
        if (engine::GameObject* tick = objTicks[static_cast<std::size_t>(i)]) tick->SetActive(on);
    }
}

void BoosterDialog::WalkIn() {
    BaseDialog::WalkIn();
    // Limited to the first walk-in of a showing, so the tutorial does not start over if the dialog
    // walks in again.
    if (IsFirstWalkInOfShowing()) TutorialView1::Show(tutorialView);
    UpdateUI();
    const GameManager& game = GameManager::I();
    // Rewards and title both come from this one answer, so after a win a replay shows the level
    // just played and not the one the selection moved to.
    const FoughtLevel fought = LevelToFight();
    const int level = fought.level;
    const int chapter = fought.chapter;
    const int coins = game.GetCoinReward(level, chapter, fought.completed);
    const int gems = game.GetGemReward(level, fought.completed);
    const int fragments = GameManager::GetHeroReward(fought.completed);
    if (txtRewardCoin != nullptr) txtRewardCoin->text = std::to_string(coins);
    if (txtRewardGem != nullptr) txtRewardGem->text = std::to_string(gems);
    if (txtRewardHero != nullptr) txtRewardHero->text = "x" + std::to_string(fragments);
    const bool story = game.gameMode == GameMode::VERSUS;
    // The star hint and the reward block belong to the story alone; every other mode takes the
    // tournament branch below.
    for (engine::GameObject* o : {objInfoStar, objLayoutReward, objLabelReward})
        if (o != nullptr) o->SetActive(story);
    if (story) {
        // A reward of zero hides its icon, so no entry reads "0" or "x0".
        if (objRewardHero != nullptr) objRewardHero->SetActive(fragments > 0);
        if (objRewardCoin != nullptr) objRewardCoin->SetActive(coins > 0);
        if (objRewardGem != nullptr) objRewardGem->SetActive(gems > 0);
        // The price grows with the difficulty: 0 costs kStoryCost alone, and 2 adds kHardExtraCost
        // twice. OnNext charges this stored figure, so WalkIn must have run before it.
        LifeSpend = kStoryCost + kHardExtraCost * game.dif();
        if (txtLevel != nullptr)
            txtLevel->text = game::Localize("Heroes.Level") + " " + std::to_string(chapter + 1) + "-" + std::to_string(level + 1);
    } else {
        for (engine::GameObject* o : {objRewardHero, objRewardCoin, objRewardGem})
            if (o != nullptr) o->SetActive(false);
        LifeSpend = kTournamentCost;
        // Keeps a stored round outside the name list from reading past it: with four names, round
        // 7 shows the last and -1 the first. The list must not be empty.
        const int round = std::clamp(DataManager::I().tournamentData.roundCurrent, 0, static_cast<int>(nameRound.size()) - 1);
        if (txtLevel != nullptr) txtLevel->text = engine::ToUpper(game::Localize(nameRound[static_cast<std::size_t>(round)]));
    }
    if (txtLifeSpend != nullptr) txtLifeSpend->text = std::to_string(LifeSpend);
}

BoosterDialog::FoughtLevel BoosterDialog::LevelToFight() const {
    const DataManager& data = DataManager::I();
    const int track = GameManager::I().dif();
    FoughtLevel fought{SelectMapView::LevelSelected(), SelectMapView::MapSelected(), false};
    if (params_ && params_->eType == BoosterDialogParams::EType::REPLAY) {
        // A replay fights the level just played, wherever the win moved the
        // selection; after a win that level counts as completed, since its
        // completion is stored when the win popup goes, before the fight.
        fought.level = params_->PrevLevel;
        fought.chapter = params_->PrevMap;
        const WinCache win = data.GetCacheLevelWin();
        // The cached win has to match level, map and difficulty, or a win on another track would
        // make this level look completed and change its rewards.
        if (win.isWin && win.level == fought.level && win.map == fought.chapter && win.dif == track)
            fought.completed = true;
    }
    // Either source is enough: the cached win covers a completion not stored yet, and the saved
    // data covers older ones.
    fought.completed = fought.completed || data.GetCompletedLevel(fought.level, track, fought.chapter);
    return fought;
}

void BoosterDialog::OnNext() {
    TutorialView1::Advance(tutorialView);
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    // Next after the last level of a chapter leads back to the chapter view,
    // not into a fight, so it costs nothing.
    const bool noFight = params_ && params_->eType == BoosterDialogParams::EType::NEXT && params_->isBackToWorldMap;
    if (!noFight) {
        // Having exactly the price is enough. When lives are short, the life popup opens and this
        // dialog is not hidden, so nothing is spent and the player can press play again.
        if (LifeSystemTask::LifeCurrent() < LifeSpend) {
            DialogManager::I().Show(DialogIndex::PopupLife);
            return;
        }
        LifeSystemTask::AddLifeToInstalled(-LifeSpend);
    }
    // The callback gets its own shared pointer and does not touch the dialog, which is being
    // hidden by the time it runs.
    auto params = params_;
    DialogManager::I().HideAndRun(this, [params] { TakeRoad(params); });
}

void BoosterDialog::TakeRoad(const std::shared_ptr<BoosterDialogParams>& params) {
    // Without parameters there is no road to follow, so play starts directly and no interstitial
    // is shown.
    if (!params) {
        engine::LogInfo("no ads");
        GameManager::I().OnPlay();
        return;
    }
    // A copy by value goes into the ad callback, so the road cannot change or vanish while the ad
    // is on screen. Without an ad service the same step runs at once.
    const BoosterDialogParams road = *params;
    if (AdsManager::Exists()) {
        AdsManager::I().ShowInterstitial([road] { AfterInterstitial(road); });
    } else {
        AfterInterstitial(road);
    }
}

void BoosterDialog::AfterInterstitial(const BoosterDialogParams& params) {
    GameManager& game = GameManager::I();
    switch (params.eType) {
        case BoosterDialogParams::EType::WORLDMAP: return;
        case BoosterDialogParams::EType::NEXT:
            // The way back to the chapter view clears the game to the menu and leaves before any
            // match reset, since no fight follows.
            if (params.isBackToWorldMap) {
                game.ClearToMenu(ViewIndex::SelectMapView, nullptr);
                LeaveBattle();
                ViewManager::I().OnResetPopup();
                return;
            }
            // The opponent has to be settled before the match is reset below; if none is found,
            // the current one stays.
            game.npc = NextOpponent(game.npc);
            break;
        case BoosterDialogParams::EType::REPLAY:
            // Puts the selection back on the level just played, because a win may have moved it
            // on. Both values must be set before the reset.
            SelectMapView::SetLevelSelected(params.PrevLevel);
            SelectMapView::SetMapSelected(params.PrevMap);
            break;
    }
    if (game.gameMode == GameMode::VERSUS) {
        game.ResetVernusMatch();
    } else {
        game.ResetNewMatch();
    }
    LeaveBattle();
    ViewManager::I().OnResetPopup();
}

void BoosterDialog::LeaveBattle() {
    // Inside a battle its own manager changes the scene; with no battle running, the main menu
    // loader brings up the main scene instead.
    if (InGameManager::Exists()) {
        InGameManager::I().ChangeScene();
    } else {
        GlobalGUI::I().loadMainMenu().ShowBackground(SceneIndex::MainScene);
    }
}

void BoosterDialog::OnBack() {
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    // Closing this way has no follow-up step: no lives are spent and the booster switches keep
    // their state.
    DialogManager::I().HideAndRun(this, nullptr);
}

void BoosterDialog::AdsBoost(int boostType) {
    // Rejects numbers without a booster before the cast below turns them into a BoosterType.
    if (boostType < 0 || boostType >= kBoosterCount) return;
    auto buy = std::make_shared<BuyBoosterParams>();
    buy->boosterType = static_cast<BoosterType>(boostType);
    buy->boosterParams = params_;  // so that the reopened dialog still leads to the right fight
    // The purchase dialog opens from the callback of hiding this one, and the callback holds only
    // the purchase parameters, not this dialog.
    DialogManager::I().HideAndRun(this, [buy] { DialogManager::I().Show(DialogIndex::BuyBoosterDialog, buy); });
}

}  // namespace game
