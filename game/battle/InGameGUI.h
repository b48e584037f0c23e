#pragma once
// The battle HUD's singleton: the fighters' panels, the "fight" banner, the
// win and lose images, the pause button, the skill highlight banner and the
// controls panel; the back key pauses a running fight. The end-of-fight
// sequence itself comes with the result screens; here its hand-overs are
// recorded so the match can be followed. Its parts are taken by path when it
// wakes (any may be missing).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/battle/Hub.h"
#include "game/core/SingletonMono.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class FxSkill;

class InGameGUI : public SingletonMono<InGameGUI> {
public:
    static constexpr float kBannerSeconds = 1.2f;
    static constexpr float kTallScreenInset = 50;

    engine::Ref<Hub> p1Hub;  // the player's (left) panel
    engine::Ref<Hub> p2Hub;  // the opponent's (right) panel
    engine::GameObject* skePlay = nullptr;  // the "fight" / "KO" banner
    engine::Text* txtBanner = nullptr;
    engine::GameObject* winImg = nullptr;
    engine::GameObject* loseImg = nullptr;
    engine::GameObject* menuBtn = nullptr;
    engine::GameObject* pushBtn = nullptr;
    engine::GameObject* tfControl = nullptr;
    engine::GameObject* tfControlLeft = nullptr;
    engine::GameObject* tfControlRight = nullptr;
    engine::Ref<FxSkill> fxSkill;
    std::vector<engine::GameObject*> tfAllUI;  // what an ultimate move hides

    // Panels made on the singleton's own object when the scene has none.
    Hub& PlayerHub();
    Hub& NpcHub();

    void ActEndFight(bool playerWon);
    // Survival: the beaten opponent lies down, then the next one comes.
    void ActShowNewEnemy();

    // The "fight" banner with its sound.
    void ReadyFX();
    void ExcuteReadyFX() { ReadyFX(); }
    void ExcuteFightFX() {}
    void FightFX() {}
    // The pause button.
    void ShowMenuButton(bool show);
    // The end-of-fight images.
    void WinFX();
    void LoseFX();
    // Unless the fight tutorial runs: the pause view.
    void OnPause();
    // The HUD parts an ultimate move hides, back (scale 1) and away (scale 0).
    void OnShowUI();
    void OnHideUI();

    bool menuShown = false;
    int readyFxCalls = 0;
    int winFxCalls = 0;
    int loseFxCalls = 0;
    int pauseCalls = 0;

    // A fighter lies beaten on the ground: the knock-out can be shown.
    bool startShowDeadOne = false;
    int endFightCalls = 0;
    bool lastEndFightWon = false;
    int newEnemyCalls = 0;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine ShowNewEnemy();
    engine::Routine ShowBanner(const char* text);
    void ScaleAllUI(float scale);
};

}  // namespace game
