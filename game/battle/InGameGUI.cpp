#include "game/battle/InGameGUI.h"

#include "engine/core/GameObject.h"
#include "game/battle/CameraFxHandle.h"
#include "game/battle/EndOfFight.h"
#include "game/battle/PauseView.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "game/ui/ViewManager.h"
#include "game/fighters/BaseCharacter.h"
#include "game/core/GameManager.h"
#include "game/core/GameTypes.h"
#include "game/battle/InGameManager.h"
#include "game/core/AudioManager.h"

namespace game {

Hub& InGameGUI::PlayerHub() {
    if (!p1Hub) p1Hub = engine::Ref<Hub>(&gameObject().AddComponent<Hub>());
    return *p1Hub;
}

Hub& InGameGUI::NpcHub() {
    if (!p2Hub) p2Hub = engine::Ref<Hub>(&gameObject().AddComponent<Hub>());
    return *p2Hub;
}

void InGameGUI::ActEndFight(bool playerWon) {
    ++endFightCalls;
    lastEndFightWon = playerWon;
    startShowDeadOne = false;
    ShowMenuButton(false);
    if (playerWon && GameManager::I().gameMode == GameMode::VERSUS && InGameManager::Exists()) {
        const InGameManager& battle = InGameManager::I();
        const BaseCharacter* player = battle.Player.get();
        EndOfFight::RecordStoryWin(battle.fightTime, player != nullptr ? player->HP() : 0,
                                   player != nullptr ? player->MaxHP() : 0);
    }
    StartCoroutine(playerWon ? EndOfFight::PlayerWin(*this) : EndOfFight::NpcWin(*this));
}

void InGameGUI::WinFX() {
    ++winFxCalls;
    StartCoroutine(EndOfFight::Banner(*this, true));
}

void InGameGUI::LoseFX() {
    ++loseFxCalls;
    StartCoroutine(EndOfFight::Banner(*this, false));
}

void InGameGUI::HideAll() {
    if (winImg) winImg->SetActive(false);
    if (loseImg) loseImg->SetActive(false);
    winImgShown = false;
    loseImgShown = false;
}

void InGameGUI::OnPause() { (void)PauseView::Open(); }

void InGameGUI::Update() {
    if (!InGameManager::Exists() || !InGameManager::I().isFighting) return;
    auto* controls = world().FindService<engine::TouchControls>();
    if (controls != nullptr && controls->BackPressed() && ViewManager::Exists() &&
        ViewManager::I().CurrentView() == ViewIndex::EmptyView)
        OnPause();
}

void InGameGUI::ReadyFX() {
    ++readyFxCalls;
    if (AudioManager::Exists()) AudioManager::I().PlaySound(MenuSoundIndex::FIGHT);
}

void InGameGUI::ActShowNewEnemy() {
    ++newEnemyCalls;
    startShowDeadOne = false;
    StartCoroutine(ShowNewEnemy());
}

engine::Routine InGameGUI::ShowNewEnemy() {
    if (CameraFxHandle::Exists()) CameraFxHandle::I().ShowP2(0, false);
    co_await engine::WaitUntil{[this] { return startShowDeadOne; }};
    co_await engine::WaitForSeconds{1};
    InGameManager::I().CreateNewNpcEnemy();
}

}  // namespace game
