#pragma once
// The older mode picker: four modes of which only versus (the story
// campaign) can be chosen, a difficulty that cycles, and GO, which opens the
// chapter view for the chosen mode.
#include <array>
#include <memory>

#include "game/core/GameTypes.h"
#include "game/modes/OlderModeView.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class TutorialView1;

class SelectModeView : public OlderModeView {
public:
    static constexpr const char* kComingSoon = "Comming Soon!";

    GameMode currentGameMode = GameMode::VERSUS;
    GameDifficult currentDifficult = GameDifficult::EASY;
    engine::Text* LBL_MODE_NAME = nullptr;
    engine::Text* LBL_RULE = nullptr;
    engine::Text* txtDifficult = nullptr;
    // The mode buttons by game mode (arcade, versus, survival, training) and their markers.
    std::array<engine::Button*, 4> btnModes{};
    std::array<engine::GameObject*, 4> imgActives{};
    engine::Button* btnDifficult = nullptr;
    engine::Button* btnGo = nullptr;
    engine::GameObject* content = nullptr;
    TutorialView1* tutorialView = nullptr;  // optional

    void ShowMode();
    void OnSelectMode(int mode);
    void OnDifficultChange();
    void OnGo();
    void OnBack() override;
    void Setup(std::shared_ptr<ViewParams> params) override;
    void WalkedIn() override;

protected:
    void Awake() override;
    [[nodiscard]] TutorialView1* GuidedOverlay() const override { return tutorialView; }
    [[nodiscard]] engine::Button* PreferredButton() const override { return btnGo; }
};

}  // namespace game
