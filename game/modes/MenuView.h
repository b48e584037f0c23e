#pragma once
// The hub of the menus: the view the main scene opens on and the one most
// screens return to. Every set-up runs the daily housekeeping and credits a
// story win that was recorded but never credited; every walk-in may present
// a sale offer and keeps the badges current.
#include <functional>
#include <memory>

#include "game/ui/ButtonWalk.h"
#include "game/ui/View.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class DailyTaskPanel;
class TopUIMenu;
class TutorialView1;

class MenuView : public View {
public:
    // The offer comes back on every fourth walk-in.
    static constexpr int kVisitsBetweenOffers = 3;
    static constexpr int kTalentsProgress = 5;
    static constexpr int kTournamentProgress = 10;

    TopUIMenu* topUIMenu = nullptr;
    // Badges.
    engine::GameObject* objChestNote = nullptr;
    engine::GameObject* objOnlineRewardNote = nullptr;
    engine::GameObject* objTalentNote = nullptr;
    engine::GameObject* objUpgradeHeroNote = nullptr;
    engine::GameObject* objSpinNote = nullptr;
    engine::GameObject* OBJ_DAILY_TASK_NOTE = nullptr;
    engine::GameObject* OBJ_DAILY_LOGIN_NOTE = nullptr;
    // Offers.
    engine::GameObject* objSaleHero = nullptr;
    engine::GameObject* objStarterPack = nullptr;
    engine::Text* txtSaleHeroTimer = nullptr;
    // Features that open with the story progress (grey while locked).
    engine::Image* imgTalent = nullptr;
    engine::Image* imgTalent2 = nullptr;
    engine::Image* imgTournament = nullptr;
    engine::GameObject* OBJ_DAILY_TASK_PANEL = nullptr;
    DailyTaskPanel* dailyTaskPanel = nullptr;
    bool dailyTaskPanelOpen = false;
    engine::Text* txtDailyGift = nullptr;
    // The guided overlays: the hero shop's and the chest key's.
    TutorialView1* tutorialView = nullptr;
    TutorialView1* tutorialKey = nullptr;
    static constexpr const char* kShopTutorialKey = "MenuView";
    static constexpr const char* kKeyTutorialKey = "epic_key_tutorial";

    // Walk-ins since the last offer, and whether this run has presented one.
    static int visitCounter;
    static bool offerPresented;
    // A fresh launch (tests start each case as one).
    static void ResetRun();

    void Setup(std::shared_ptr<ViewParams> params) override;
    // The daily-login badge.
    void Refresh() override;
    bool PreWalkIn() override;
    void WalkedIn() override;
    void WalkedOut() override;
    void OnShowChest() override;
    // The back key with no dialog to close: the daily-mission panel, else the quit question.
    void OnBack() override;
    // The back key advances the shop overlay, else the chest-key overlay, while one runs.
    bool AdvanceGuidedTutorial() override;

    // ---- buttons ----
    void OnStartGame();
    void OnStartTournament();
    void OnTalent();
    void OnShop();
    void OnHowToPlay();
    void OnCasino();
    void OnSetting();
    void OnConvert();
    void OnShowConvert();
    void OnAdsAchievement();
    void OnNoelGift();
    void OnShowSaleHero();
    void OnShowStarterPack();
    void OnFighterPack(int index);
    void OnDailyMission();
    void OnDailyLoginReward();

    // ---- rules, public for the tests ----
    // Credits a recorded story win that was never credited.
    static void CheckWinCache();
    // Some hero can be levelled up or unlocked now.
    [[nodiscard]] static bool CanUpgradeOrUnlockHero();
    // The tournament, or while the story is not far enough the lock notice
    // that leads to the chapter view.
    static void OpenTournament();
    // The story's chapter view.
    static void OpenStory();
    void OnRefreshItem();
    // The developer shortcut (key 6 opens the talents) answers only in a developer run.
    static void EnableDeveloperShortcut(bool on);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    static void ShowFeatureLock(int progress, const std::string& featureKey);
    void ShowDailyTaskBadge(bool shown);
    // Arrows, Enter and the gamepad on the menu's own buttons.
    void StepKeys(bool onScreen);

    ButtonWalk walk_;
    engine::Button* btnPlay = nullptr;
    void PresentSaleOffer();
    void UpdateX2Sale();
    void Unsubscribe();
    void ShowBadge(engine::GameObject* badge, bool shown);
};

}  // namespace game
