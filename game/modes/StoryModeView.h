#pragma once
// The older per-level hero picker of the story: the hero list (a locked hero
// offers the hero screen), the chosen hero against the level's opponent, a
// difficulty panel that opens only the difficulties already won, and the
// fight through the booster dialog.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "game/core/GameTypes.h"
#include "game/modes/OlderModeView.h"

namespace game {

class TutorialView1;

class StoryModeView : public OlderModeView {
public:
    static constexpr const char* kLocked = " hasn't unlocked!!";
    static constexpr const char* kUnlockOption = "UNLOCK";
    // A scheduled overlay waits this long (input blocked) before it points at the first hero.
    static constexpr float kTutorialDelay = 2.0f;

    bool isShowSelectDif = false;
    engine::Color colorLock{0.45f, 0.45f, 0.45f, 1};  // a difficulty not won yet

    FighterStand opponent;
    engine::Image* imgRank = nullptr;  // the chosen hero's rank badge
    engine::Text* txtMode = nullptr;   // the difficulty's name, on the mode button
    engine::Text* txtLevel = nullptr;
    engine::Button* btnMode = nullptr;
    engine::Button* btnStart = nullptr;
    engine::GameObject* objArrow = nullptr;
    engine::GameObject* heroPanel = nullptr;
    engine::GameObject* objBlock = nullptr;
    std::string heroPanelClip;  // the hero panel's last move
    TutorialView1* tutorialView = nullptr;  // optional

    // The difficulty `d` of the selected level is open (its unlock flag is set).
    [[nodiscard]] static bool DifficultUnlocked(int d);

    void Setup(std::shared_ptr<ViewParams> params) override;
    void WalkedIn() override;
    void WalkedOut() override;
    void OnBack() override;

    void CheckUnlockData();
    void OnChangeDifficult();
    void OnSelectDifficult(int dif) override;
    void StartGame();

protected:
    void Awake() override;
    [[nodiscard]] TutorialView1* GuidedOverlay() const override { return tutorialView; }
    [[nodiscard]] engine::Button* PreferredButton() const override { return btnStart; }
    [[nodiscard]] bool InputBlocked() const override;

private:
    void OnCell(int index);
    void StartTutorial();
};

}  // namespace game
