#pragma once
// The battle HUD's singleton: the fighters' panels and the end-of-fight
// hand-overs. The banners and the result handling are counted as well, so
// the match can be followed.
#include <string>

#include "engine/core/GameObject.h"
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
    // The pause button (also the device back key while fighting): the pause view.
    void OnPause();
    // Survival: the beaten opponent lies down, then the next one comes.
    void ActShowNewEnemy();

    // The "fight" banner with its sound.
    void ReadyFX();
    void ExcuteReadyFX() { ReadyFX(); }
    // The pause button.
    void ShowMenuButton(bool show) {
        menuShown = show;
        if (menuBtn) menuBtn->SetActive(show);
    }
    // The end-of-fight banners.
    void WinFX();
    void LoseFX();
    void ExcuteWinFX() { WinFX(); }
    void ExcuteLoseFX() { LoseFX(); }
    // Hides the win and lose images.
    void HideAll();

    // The end of the fight (set by the battle scene; each may be missing).
    engine::Ref<engine::GameObject> winImg;
    engine::Ref<engine::GameObject> loseImg;
    engine::Ref<engine::GameObject> menuBtn;       // the pause button
    engine::Ref<engine::GameObject> tfControl;     // the touch-control panel
    engine::Ref<engine::GameObject> objLuckyCard;  // the lucky-card offer
    engine::Ref<engine::GameObject> objFreeSpin;   // the after-fight free-spin offer
    bool koShown = false;
    bool winImgShown = false;
    bool loseImgShown = false;
    // Which offer the end of the fight made ("" none, "luckyCards", "freeSpin")
    // and where it handed over ("PopupWin", "PopupLose", "PopupWinTournament",
    // "TournamentView"), for the dump and the tests.
    std::string offerMade;
    std::string handOver;

    bool menuShown = false;
    int readyFxCalls = 0;
    int winFxCalls = 0;
    int loseFxCalls = 0;

    // A fighter lies beaten on the ground: the knock-out can be shown.
    bool startShowDeadOne = false;
    int endFightCalls = 0;
    bool lastEndFightWon = false;
    int newEnemyCalls = 0;

protected:
    void Update() override;

private:
    engine::Routine ShowNewEnemy();
};

}  // namespace game
