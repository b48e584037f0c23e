#pragma once
// The two-sided picker of the versus and training modes: player one
// confirms, then player two (at once in training), then the stage, and
// START opens the fight.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameTypes.h"
#include "game/modes/OlderModeView.h"

namespace game {

class VersusView : public OlderModeView {
public:
    static constexpr const char* kSelect = "SELECT";
    static constexpr const char* kWaiting = "WAITING";
    static constexpr const char* kCancel = "CANCEL";

    int currentMap = 0;
    bool p1Choose = true;   // player one is still choosing
    bool p2Choose = false;  // player two has confirmed
    // The choose buttons' looks: [0] waiting or done, [1] the side whose turn it is.
    std::array<std::string, 2> spriteButtonSelect{"btn_grey", "btn_green"};

    FighterStand opponent;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtStage = nullptr;
    engine::Text* txtP1 = nullptr;
    engine::Text* txtP2 = nullptr;
    engine::Button* btnP1 = nullptr;
    engine::Button* btnP2 = nullptr;
    engine::Button* btnStart = nullptr;
    engine::Button* btnStage = nullptr;
    engine::Button* btnDifficult = nullptr;
    engine::Button* btnShop = nullptr;
    engine::GameObject* heroPanel = nullptr;
    engine::GameObject* backgroundPanel = nullptr;
    std::vector<engine::GameObject*> backgroundMarks;  // one per stage button
    std::string heroPanelClip;
    std::string backgroundPanelClip;
    std::string startClip;  // "" idle, "animation" once both sides are in

    void Setup(std::shared_ptr<ViewParams> params) override;
    void WalkedIn() override;
    void OnBack() override;

    void OnP1ChooseDone();
    void OnP2ChooseDone();
    void OnSelectBackground(int index);
    void OnChangeStage();
    void StartGame();
    void OnChangeDifficult() { OpenMarkedDifficulties(); }
    void OnSelectDifficult(int dif) override { ChooseDifficult(dif); }

protected:
    void Awake() override;
    [[nodiscard]] engine::Button* PreferredButton() const override { return p1Choose ? btnP1 : (p2Choose ? btnStart : btnP2); }

private:
    void SetLooks(int p1, int p2);
    void StartButton(bool ready);
    void BackToP1();
    void P2Confirmed();
    void MarkBackground();
};

}  // namespace game
