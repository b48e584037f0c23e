#include "game/battle/InGameGUI.h"

#include "engine/core/GameObject.h"
#include "game/battle/CameraFxHandle.h"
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
