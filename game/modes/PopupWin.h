#pragma once
// The popup of a won story fight. It opens with the rewards already paid (by
// fly-to pieces), offers to multiply them for a rewarded video, reveals the
// first-win hero card, flies the new stars into the star-chest bar (a chest
// every 15), may lead to the rating prompt or a sale offer, and ends on the
// ways out: next level, replay, home or the hero screen. The view manager
// makes it once per battle and shows it again for every win; each showing
// has its own rewards, which are saved when the popup goes away.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/modes/WinRewards.h"
#include "game/ui/ButtonWalk.h"

namespace engine {
class Button;
class ClipPlayer;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class PopupWin : public engine::Component {
public:
    static constexpr const char* kLocation = "PopupWin";
    static constexpr const char* kVideoLocation = "X2_Win";
    static constexpr const char* kTutorialGamePlayKey = "TutorialGamePlay";
    static constexpr const char* kFxUpStarRewardPath = "ui/Fx/FxUpStarReward";
    static constexpr const char* kFxClaimStarRewardPath = "ui/Fx/FxClaimStarReward";
    static constexpr const char* kLookStarEarned = "icon_star";
    static constexpr const char* kLookStarMissed = "icon_star_empty";
    // Clip lengths: the rewards come in, the star bar comes in, the ways out come in.
    static constexpr float kRewardClip = 0.6f;
    static constexpr float kShowStarRewardClip = 0.4f;
    static constexpr float kEndClip = 0.4f;
    // The hero card's look per hero rank.
    std::vector<std::string> skin_heroCard = {"rank_d", "rank_D", "rank_C", "rank_B", "rank_A",
                                              "rank_AA", "rank_S", "rank_SS", "rank_O"};

    // ---- what this showing won (read from its rules) ----
    int LevelCurrent = 0;
    int MapCurrent = 0;
    std::array<bool, 3> isStars{};
    bool isFirstWin = false;
    int coinReward = 0;
    int gemReward = 0;
    int valueHero = 0;
    int idHero = -1;
    bool isBackToWorldMap = false;
    bool isShowRate = false;
    int starsReward = 0;
    int starRequiteKey = WinRewards::kStarsPerChest;
    int countStar = 0;

    // ---- parts from the template ----
    engine::Text* txtCoin = nullptr;
    engine::Text* txtDiamond = nullptr;
    std::array<engine::Image*, 3> imgStarsWin{};
    engine::Text* txtCoinReward = nullptr;
    engine::Text* txtGemReward = nullptr;
    engine::Text* txtValueHero = nullptr;
    engine::GameObject* objGemReward = nullptr;
    engine::GameObject* objHeroReward = nullptr;
    engine::SkeletonGraphic* heroCard = nullptr;
    engine::Image* imgHero = nullptr;
    engine::Text* txtNext = nullptr;
    engine::GameObject* objIconVideo = nullptr;
    engine::Button* objx2Button = nullptr;
    engine::Button* btnNoThank = nullptr;
    engine::GameObject* objChoice = nullptr;  // the multiplier and no-thanks row
    engine::GameObject* objEnd = nullptr;     // the ways out
    engine::Button* objUpgrade = nullptr;
    engine::GameObject* objUpgradeHeroNote = nullptr;
    engine::Button* btnNext = nullptr;
    engine::Button* btnReplay = nullptr;
    engine::Button* btnHome = nullptr;
    engine::Image* imgCoin = nullptr;
    engine::Image* imgGem = nullptr;
    engine::GameObject* objStarReward = nullptr;  // the star-chest bar, shown by the star clip
    engine::Image* imgProgressStarReward = nullptr;
    engine::Text* txtProgressStarReward = nullptr;
    engine::GameObject* tfObjReward = nullptr;
    engine::GameObject* tutorialGamePlay = nullptr;
    engine::GameObject* tfTablet = nullptr;
    engine::GameObject* tfButton = nullptr;
    engine::GameObject* tfHand = nullptr;
    engine::GameObject* tfHand2 = nullptr;
    engine::ClipPlayer* anim = nullptr;

    // Opens for the fight that the battle has just won (its clock and the
    // player's health).
    void Show();
    void Show(float fightSeconds, int health, int maxHealth);

    void OnX2();
    void OnNoThank();
    void CheckFreeCard();
    // The star clip's event: the bar comes in and the new stars fly to it.
    void OnEventUpStarReward();
    void OnNext();
    void OnReplay();
    void OnHome();
    void OnUpgrade();
    void OnShowCoinPacks();
    void OnShowGemPacks();
    // Saves the won level's stars and completion (once per showing).
    void Claim();
    void Localize();
    void ShowReward();
    void ShowStarReward();

    // Some hero can be levelled up or unlocked with what the player holds now.
    [[nodiscard]] static bool CanImproveAHero();

    // ---- for the dump and the tests ----
    [[nodiscard]] const WinRewards* rewards() const { return rewards_.get(); }
    [[nodiscard]] bool videoPending() const { return videoPending_; }
    [[nodiscard]] bool starRoutineDone() const { return starRoutineDone_; }
    [[nodiscard]] bool chestOpening() const { return chestOpening_; }
    [[nodiscard]] engine::Button* focused() const { return walk_.focused(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Wire();
    void BuildClips();
    void AfterChoice();
    void ShowBalances();
    void ShowPart(engine::GameObject* part, bool on);
    void EnableChoice(bool on);
    // What a fly-to piece flies from and to.
    [[nodiscard]] engine::Vec3 From(const engine::Image* icon) const;
    [[nodiscard]] engine::Vec3 Target(const engine::Text* balance, engine::Vec3 fallback) const;
    engine::Routine StarRoutine();
    engine::Routine FlyStar(int index);
    engine::Routine OpenStarChest();
    void AfterStars();
    void Leave(int viewIndex);
    void OpenBooster(int type);
    void LeaveAfterInterstitial(int viewIndex);
    void UpdateFocus();
    void DropFocus();

    bool wired_ = false;
    std::unique_ptr<WinRewards> rewards_;
    // A star chest granted (its cards credited) and still to be shown.
    std::shared_ptr<RewardParams> chest_;
    bool videoPending_ = false;
    bool starRoutineDone_ = false;
    bool chestOpening_ = false;
    bool leaving_ = false;
    float tabletScale_ = 1.0f;
    ButtonWalk walk_;
};

}  // namespace game
