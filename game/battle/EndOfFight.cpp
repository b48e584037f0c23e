/*
 * Runs what follows a decided match as coroutines on the HUD, with the ending picked by game mode.
 * Banner shows the KO and the result image, while PlayerWin and NpcWin hold the camera on the
 * loser and then the winner before they branch: a tournament reports to DataManager and leaves for
 * its own screens, other modes outside VERSUS go to the reward view, and VERSUS may wait on an
 * offer before its popup. RecordStoryWin stands apart from these routines, so the HUD can call it
 * before any waiting starts. What was offered and where control went stay in gui.offerMade and
 * gui.handOver.
 */
#include "game/battle/EndOfFight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/battle/CameraFxHandle.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/battle/TutorialScene.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDailyMission.h"
#include "game/core/DataManager.h"
#include "game/core/DeveloperOptions.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/GameTypes.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/ViewManager.h"

namespace game {

namespace {

using Mission = ConfigDailyMissionRecord::TypeMission;

constexpr const char* kRandomStream = "battle.end";

bool FirstClear() {
    return !DataManager::I().GetCompletedLevel(GameState::LevelSelected(), GameManager::I().dif(),
                                               GameState::MapSelected());
}

// Any non-zero difficulty counts towards the hard mission.
Mission StoryMission() { return GameManager::I().dif() != 0 ? Mission::STORY_MODE_HARD : Mission::STORY_MODE_NORMAL; }

// The controls are scaled to zero instead of deactivated. InGameGUI::ScaleAllUI skips them once a
// result exists, so a late end of an ultimate does not bring them back.
void HideControls(InGameGUI& gui) {
    if (gui.tfControl != nullptr) gui.tfControl->transform().localScale = {0, 0, 0};
}

// The offer's object, activated when it is there: true when the routine must
// wait for it to close.
bool Offer(engine::Ref<engine::GameObject>& object, const char* what) {
    // The Ref stays empty when InGameGUI::AttachOffers found no layout. Returning false then keeps
    // the caller from waiting on an object that was never shown.
    if (!object) {
        engine::LogInfo(std::string("[Battle] no ") + what + " offer in this battle");
        return false;
    }
    object->SetActive(true);
    return true;
}

// The controls go; the camera holds on the beaten fighter, then on the winner.
// The older modes (arcade, survival, training) end on their own result view,
// which reads the result from the game state.
void ShowOlderResult(InGameGUI& gui) {
    gui.handOver = "RewardView";
    if (ViewManager::Exists()) ViewManager::I().SwitchView(ViewIndex::RewardView);
}

engine::Routine ShowBeatenThenWinner(InGameGUI& gui, bool playerWon) {
    HideControls(gui);
    // The loser comes first: a player win gives false then true, so P2 is shown and then P1; a
    // loss gives the reverse.
    for (const bool onPlayer : {!playerWon, playerWon}) {
        if (CameraFxHandle::Exists()) {
            if (onPlayer) {
                CameraFxHandle::I().ShowP1(0, false);
            } else {
                CameraFxHandle::I().ShowP2(0, false);
            }
        }
        // The hold runs even without a camera handle, so the two passes take 6 seconds of game
        // time in either case.
        co_await engine::WaitForSeconds{EndOfFight::kFocusHold};
    }
}

}  // namespace

WinCache EndOfFight::MakeWinCache(float fightTime, int hp, int maxHp, bool tutorial) {
    WinCache win;
    win.level = GameState::LevelSelected();
    win.map = GameState::MapSelected();
    win.dif = GameManager::I().dif();
    win.isWin = true;
    win.isStars[0] = true;
    // The limit is exclusive: 179.9 seconds earns the star and 180 does not, unless the tutorial
    // flag grants it.
    win.isStars[1] = fightTime < kStarTimeLimit || tutorial;
    // Integer halving rounds down: with maxHp 101 the bar is 50, so 51 HP earns the star and 50
    // does not. Zero for both values earns nothing.
    win.isStars[2] = hp > maxHp / 2;
    return win;
}

void EndOfFight::RecordStoryWin(float fightTime, int hp, int maxHp) {
    // The tutorial fight has no story selection (-1 / -1) and its win
    // credits no progress, so it leaves no pending win for the menu.
    if (TutorialScene::isTutorial()) {
        engine::LogInfo("[Battle] the tutorial fight records no pending win");
        return;
    }
    DataManager& data = DataManager::I();
    data.CacheLevelWin(MakeWinCache(fightTime, hp, maxHp, false));
    const int level = GameState::LevelSelected();
    // On map 1 the slot starts with level 4; from map 2 on, level 1 already grants it. Replays of
    // a completed level grant none.
    if (FirstClear() && (level > 3 || GameState::MapSelected() > 1)) data.AddSlotTalentUpgrade();
}

// Returns a reference to one process-wide function, so a source assigned here stays in force for
// later fights until it is reset. While it is empty, NpcWin builds a draw from the world's random
// stream.
std::function<float()>& EndOfFight::DrawSource() {
    static std::function<float()> source;
    return source;
}

// Two gates and one choice: a and c must both exceed 0.7, and b picks the offer. Draws of 0.9,
// 0.5, 0.8 give the lucky cards, 0.9, 0.3, 0.8 the free spin, and 0.9, 0.5, 0.6 nothing. With
// uniform draws that is about a 9% chance of an offer. The draw order matters to a scripted
// source: b is taken before c, and neither is taken when a fails.
EndOfFight::LossOffer EndOfFight::DrawLossOffer(const std::function<float()>& draw) {
    const float a = draw();
    if (a <= kDirectLose) return LossOffer::None;
    const float b = draw();
    const float c = draw();
    if (c <= kDirectLose) return LossOffer::None;
    return b >= kLuckyCardsFrom ? LossOffer::LuckyCards : LossOffer::FreeSpin;
}

EndOfFight::LossOffer EndOfFight::ForcedOrDrawn(const std::function<float()>& draw) {
    // A forced offer returns before `draw` is called, so it uses up no random values. NpcWin still
    // applies its tutorial, spin-count and object checks to it.
    switch (DeveloperOptions::Current().TakeAfterFightOffer()) {
        case DeveloperOptions::kOfferLuckyCards:
            engine::LogInfo("[Battle] the developer option offers the lucky cards");
            return LossOffer::LuckyCards;
        case DeveloperOptions::kOfferFreeSpin:
            engine::LogInfo("[Battle] the developer option offers the free spin");
            return LossOffer::FreeSpin;
        default: return DrawLossOffer(draw);
    }
}

// KO comes 1 second after the start and the result image 2 seconds later. The HUD starts this
// separately from PlayerWin and NpcWin, so its waits do not delay theirs.
engine::Routine EndOfFight::Banner(InGameGUI& gui, bool playerWon) {
    co_await engine::WaitForSeconds{kKoWait};
    if (AudioManager::Exists()) AudioManager::I().PlaySound(MenuSoundIndex::KO);
    gui.koShown = true;
    gui.PlayBanner("K.O.");
    co_await engine::WaitForSeconds{kResultWait};
    gui.HideBanner();
    if (AudioManager::Exists()) AudioManager::I().PlaySound(playerWon ? MenuSoundIndex::YOU_WIN : MenuSoundIndex::YOU_LOSE);
    // The shown flag below is set even when the HUD has no such image, so the sequence can be
    // followed without the artwork.
    if (engine::GameObject* image = playerWon ? gui.winImg : gui.loseImg) image->SetActive(true);
    (playerWon ? gui.winImgShown : gui.loseImgShown) = true;
}

engine::Routine EndOfFight::PlayerWin(InGameGUI& gui) {
    co_await ShowBeatenThenWinner(gui, true);
    GameManager& game = GameManager::I();
    DataManager& data = DataManager::I();
    if (game.gameMode == GameMode::TOURNAMENT) {
        data.UpdateDailyMission(Mission::TOURNAMENT, 1);
        if (AnalyticsManager::Exists()) AnalyticsManager::I().winrateTournament("win");
        data.OnWinTournament();
        gui.handOver = "PopupWinTournament";
        if (DialogManager::Exists()) DialogManager::I().ShowPopupWinTournament();
        co_return;
    }
    if (game.gameMode != GameMode::VERSUS) {
        ShowOlderResult(gui);
        co_return;
    }
    data.UpdateDailyMission(StoryMission(), 1);
    // Offer must stay last in this chain because it activates the object; tested earlier, it would
    // open the cards on a repeat clear or an ordinary level.
    if (FirstClear() && game.isLevelBoss(GameState::LevelSelected()) && !TutorialScene::isTutorial() &&
        Offer(gui.objLuckyCard, "lucky-card")) {
        gui.offerMade = "luckyCards";
        // The Ref is tested before it is used on each check, so the wait ends when the Ref is
        // empty as well as when the offer or a parent is deactivated.
        co_await engine::WaitWhile{[&gui] { return gui.objLuckyCard && gui.objLuckyCard->activeInHierarchy(); }};
    }
    // Recorded before the view is asked for, so the outcome is known even when there is no
    // ViewManager.
    gui.handOver = "PopupWin";
    if (ViewManager::Exists()) ViewManager::I().ShowWin();
}

engine::Routine EndOfFight::NpcWin(InGameGUI& gui) {
    co_await ShowBeatenThenWinner(gui, false);
    GameManager& game = GameManager::I();
    DataManager& data = DataManager::I();
    if (game.gameMode == GameMode::TOURNAMENT) {
        data.UpdateDailyMission(Mission::TOURNAMENT, 1);
        if (AnalyticsManager::Exists()) AnalyticsManager::I().winrateTournament("lose");
        data.OnLoseTournament();
        gui.handOver = "TournamentView";
        // The lambda captures nothing and looks up the singletons when it runs, so it does not
        // depend on this coroutine or on `gui` when the ad code calls it.
        auto leave = [] {
            GameManager::I().ClearToMenu(ViewIndex::TournamentView, std::make_shared<TournamentViewParams>(false));
            if (InGameManager::Exists()) InGameManager::I().ChangeScene();
        };
        if (AdsManager::Exists()) {
            AdsManager::I().ShowInterstitial(leave);
        } else {
            leave();
        }
        co_return;
    }
    if (game.gameMode != GameMode::VERSUS) {
        ShowOlderResult(gui);
        co_return;
    }
    // A lost fight advances the daily mission by the same step as a won one.
    data.UpdateDailyMission(StoryMission(), 1);
    std::function<float()> draw = DrawSource();
    if (!draw) {
        engine::Random& stream = engine::World::Current().RandomStream(kRandomStream);
        draw = [&stream] { return stream.Range(0.0f, 1.0f); };
    }
    // Points at the HUD's own Ref field, not at a copy, so the wait below sees changes to it. Null
    // means that no offer opened and the popup follows at once.
    engine::Ref<engine::GameObject>* waitFor = nullptr;
    switch (ForcedOrDrawn(draw)) {
        case LossOffer::None: break;
        case LossOffer::LuckyCards:
            if (!TutorialScene::isTutorial() && Offer(gui.objLuckyCard, "lucky-card")) {
                gui.offerMade = "luckyCards";
                waitFor = &gui.objLuckyCard;
            }
            break;
        case LossOffer::FreeSpin:
            // A missing key reads as 0 spins left and so allows the offer; 4 still passes and 5
            // does not. Offer again comes last, since it shows the object.
            if (!TutorialScene::isTutorial() && engine::PlayerPrefs::GetInt(kFreeSpinKey, 0) <= kMaxFreeSpinsLeft &&
                Offer(gui.objFreeSpin, "free-spin")) {
                gui.offerMade = "freeSpin";
                waitFor = &gui.objFreeSpin;
            }
            break;
    }
    if (waitFor != nullptr) {
        co_await engine::WaitWhile{[waitFor] { return *waitFor && (*waitFor)->activeInHierarchy(); }};
    }
    gui.handOver = "PopupLose";
    if (ViewManager::Exists()) ViewManager::I().ShowLose();
}

}  // namespace game
