#pragma once
// The battle HUD's singleton: the fighters' panels, the "fight" banner, the
// win and lose images, the pause button, the skill highlight banner and the
// controls panel; the back key pauses a running fight. The end-of-fight
// sequence (EndOfFight) runs on this object; its hand-overs are recorded
// so the match can be followed. Its parts are taken by path when it
// wakes (any may be missing).
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/SingletonMono.h"
#include "game/fighters/Hub.h"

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
    // The banner comes in this many times its size and settles in game time.
    static constexpr float kBannerFromScale = 2.6f;
    static constexpr float kBannerInSeconds = 0.35f;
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
    engine::Ref<engine::GameObject> objLuckyCard;  // the lucky-card offer, when the battle has one
    engine::Ref<engine::GameObject> objFreeSpin;   // the after-fight free-spin offer, when the battle has one

    // The after-fight offers are layouts of their own, put under the HUD
    // inactive; one that is missing is not offered.
    static constexpr const char* kLuckyCardLayout = "ui/Battle/PopupLuckyCard";
    static constexpr const char* kFreeSpinLayout = "ui/Battle/PopupFreeSpin";
    void AttachOffers();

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
    // The end-of-fight banners: KO, then the win or lose image.
    void WinFX();
    void LoseFX();
    void ExcuteWinFX() { WinFX(); }
    void ExcuteLoseFX() { LoseFX(); }
    // Hides the win and lose images.
    void HideAll();
    // Unless the fight tutorial runs: the pause view.
    void OnPause();
    // The banner with `text`, slammed in from large; HideBanner takes it away.
    void PlayBanner(const char* text);
    void HideBanner();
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
    bool koShown = false;
    bool winImgShown = false;
    bool loseImgShown = false;
    // Which offer the end of the fight made ("" none, "luckyCards", "freeSpin")
    // and where it handed over ("PopupWin", "PopupLose", "PopupWinTournament",
    // "TournamentView"), for the dump and the tests.
    std::string offerMade;
    std::string handOver;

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
