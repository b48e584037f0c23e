#pragma once
// The pre-fight screen: the player's hero and the opponent walk in face to
// face (with a boss entrance on boss fights), then the battle loading curtain
// rises and the battle scene loads behind it.
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "game/ui/View.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class FxHero;

class PrepareFightView : public View {
public:
    static constexpr float kPortraitX = 250;        // where both fighters come to stand
    static constexpr float kPlateX = 250;           // their name plates
    static constexpr float kTabletPlateX = 110;     // on a 4:3 screen
    static constexpr float kStartOffset = -300;     // off screen, each on its own side
    static constexpr float kMoveSeconds = 1.0f;
    static constexpr float kOpponentDelay = 0.5f;
    static constexpr float kHoldSeconds = 3.0f;     // from the opponent's first step to the battle
    static constexpr const char* kIdle = "idle_1_1";

    engine::SkeletonGraphic* heroUI = nullptr;   // the player's hero
    engine::SkeletonGraphic* p2Image = nullptr;  // the opponent
    FxHero* fxP1 = nullptr;                      // the hero's rank aura
    FxHero* fxP2 = nullptr;                      // the opponent's rank aura
    engine::GameObject* bossArt = nullptr;
    engine::GameObject* objVS = nullptr;  // shown only on a fight that is not a boss fight
    engine::RectTransform* tfP1 = nullptr;       // the hero's name plate
    engine::RectTransform* tfP2 = nullptr;       // the opponent's name plate
    engine::Text* txtP1Name = nullptr;
    engine::Text* txtP2Name = nullptr;
    bool isBoss = false;

    // Dresses both fighters (the current hero, the opponent of the fight) and
    // puts them at their starting places.
    void Setup(std::shared_ptr<ViewParams> params) override;
    // The arcade background behind the screen.
    bool PreWalkIn() override;
    // The background's VS animation, the prepare music, the VS sign on a
    // normal fight, and the intro.
    void WalkedIn() override;
    void WalkedOut() override;
    // Raises the battle loading curtain, which loads the battle; the empty view follows.
    void EnterBattle();
    [[nodiscard]] bool EnteringBattle() const { return entering_; }

protected:
    void Awake() override;

private:
    engine::Routine Intro();
    void ShowBoss();
    [[nodiscard]] engine::RectTransform* Rect(engine::SkeletonGraphic* figure) const;
    bool entering_ = false;
};

}  // namespace game
