#pragma once
// The older end-of-match view of the arcade, survival and training fights:
// the coins of the result (credited and saved as the view is set up; a
// video adds to them, credited as it is watched), a revive for gems or a
// video after a loss, and the ways out: the menu, the next picker, a rematch.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "game/modes/OlderModeView.h"

namespace game {

class InGameManager;

class RewardView : public OlderModeView {
public:
    static constexpr const char* kLocation = "RewardView";
    static constexpr int kRebornGems = 200;
    static constexpr const char* kNotEnoughGems = "Don't have enought diamond!!";

    int reward = 0;
    int bonus = 0;
    int bonusWhenLose = 100;  // what the video adds after a lost fight
    bool changeScene = false;  // a leaving button was pressed
    // What the view shows: a win (or a survival run that earned coins), or a loss.
    bool showsWin = false;
    // Coins of this result already credited.
    int paid = 0;

    engine::GameObject* objWin = nullptr;
    engine::GameObject* objLose = nullptr;
    engine::Text* txtBonus = nullptr;
    engine::Text* txtVideo = nullptr;
    engine::Button* btnMainMenu = nullptr;
    engine::Button* btnContinue = nullptr;
    engine::Button* btnReplay = nullptr;
    engine::Button* btnVideo = nullptr;
    engine::Button* btnRebornDiamond = nullptr;
    engine::Button* btnReborn = nullptr;

    // The view the continue button leads to after a fight of this mode.
    [[nodiscard]] static ViewIndex ContinueView(GameMode mode, bool tutorial);

    void Setup(std::shared_ptr<ViewParams> params) override;
    void WalkedIn() override;
    void WalkedOut() override;

    // Credits what of the shown coins is not credited yet.
    void OnClaim();
    void X2();
    void OnRebornDiamond();
    void OnReborn();
    void OnMainMenu();
    void OnContinue();
    void OnReplay();
    void OnBack() override { OnMainMenu(); }

protected:
    void Awake() override;
    void Update() override;
    [[nodiscard]] engine::Button* PreferredButton() const override;

private:
    void ShowResultTexts();
    // The battle the revive would resume, or null (logged) when there is none to resume.
    [[nodiscard]] InGameManager* BattleToResume() const;
    bool Leave(const char* why);
    void ShowWin();
    void ShowLoss();
    // The view was set up again for the result it has already credited.
    [[nodiscard]] bool SameResult() const;
    engine::Ref<InGameManager> battle_;
    int resultRevives_ = -1;
    bool videoTaken_ = false;
};

}  // namespace game
