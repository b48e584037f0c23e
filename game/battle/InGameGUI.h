#pragma once
// The battle HUD's singleton: the fighters' panels and the end-of-fight
// hand-overs. The banners and the end-of-fight sequence come with the HUD;
// here the calls are counted so the match can be followed.
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/battle/Hub.h"
#include "game/core/SingletonMono.h"

namespace game {

class InGameGUI : public SingletonMono<InGameGUI> {
public:
    engine::Ref<Hub> p1Hub;  // the player's (left) panel
    engine::Ref<Hub> p2Hub;  // the opponent's (right) panel

    // Panels made on the singleton's own object when the scene has none.
    Hub& PlayerHub();
    Hub& NpcHub();

    void ActEndFight(bool playerWon);
    // Survival: the beaten opponent lies down, then the next one comes.
    void ActShowNewEnemy();

    // The "fight" banner with its sound.
    void ReadyFX();
    void ExcuteReadyFX() { ReadyFX(); }
    // The pause button.
    void ShowMenuButton(bool show) { menuShown = show; }
    // The end-of-fight banners.
    void WinFX() { ++winFxCalls; }
    void LoseFX() { ++loseFxCalls; }

    bool menuShown = false;
    int readyFxCalls = 0;
    int winFxCalls = 0;
    int loseFxCalls = 0;

    // A fighter lies beaten on the ground: the knock-out can be shown.
    bool startShowDeadOne = false;
    int endFightCalls = 0;
    bool lastEndFightWon = false;
    int newEnemyCalls = 0;

private:
    engine::Routine ShowNewEnemy();
};

}  // namespace game
