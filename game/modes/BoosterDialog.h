#pragma once
// The way into every story and tournament fight: what the level pays, the
// energy the fight costs and the three boosters for the next fight (damage,
// health, full KI), each bought in its own dialog. Confirming charges the
// energy and starts the fight: from the level map or the tournament through
// the pre-fight screen; from a result popup (next level or replay) through
// an interstitial and a reload of the main scene.
#include <array>
#include <memory>
#include <string>

#include "game/ui/BaseDialog.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class TutorialView1;

struct BoosterDialogParams : DialogParams {
    enum class EType : int { WORLDMAP = 0, REPLAY = 1, NEXT = 2 };
    EType eType = EType::WORLDMAP;
    engine::GameObject* objDestroy = nullptr;  // the result popup that opened the dialog (left alone)
    bool isBackToWorldMap = false;             // NEXT: the won level ended its chapter
    int PrevLevel = 0;                         // REPLAY: the level and chapter just played
    int PrevMap = 0;
};

class BoosterDialog : public BaseDialog {
public:
    enum class BoosterType : int { DMG = 0, HP = 1, KI = 2 };
    static constexpr int kBoosterCount = 3;
    static constexpr int kStoryCost = 5;         // + 2 on the hard track
    static constexpr int kHardExtraCost = 2;
    static constexpr int kTournamentCost = 20;
    static constexpr std::array<const char*, 4> nameRound{"Tournament.Round", "Tournament.Quarter", "Tournament.Semi",
                                                         "Tournament.Final"};

    std::array<engine::GameObject*, kBoosterCount> objButtons{};  // the buy buttons, in BoosterType order
    std::array<engine::GameObject*, kBoosterCount> objTicks{};    // an active booster's tick
    engine::Text* txtBoosterDMG = nullptr;
    engine::Text* txtBoosterHp = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Text* txtLifeSpend = nullptr;
    engine::Text* txtRewardCoin = nullptr;
    engine::Text* txtRewardGem = nullptr;
    engine::Text* txtRewardHero = nullptr;
    engine::GameObject* objInfoStar = nullptr;
    engine::GameObject* objLayoutReward = nullptr;
    engine::GameObject* objLabelReward = nullptr;
    engine::GameObject* objRewardCoin = nullptr;
    engine::GameObject* objRewardGem = nullptr;
    engine::GameObject* objRewardHero = nullptr;
    int LifeSpend = kStoryCost;

    [[nodiscard]] const std::shared_ptr<BoosterDialogParams>& params() const { return params_; }

    // Keeps result-popup parameters (none otherwise) and shows the boosters.
    void Setup(std::shared_ptr<DialogParams> params) override;
    // The rewards of the selected level (or the tournament round) and the energy the fight costs.
    void WalkIn() override;
    // A buy button while its booster is off, its tick while it is on.
    void UpdateUI();
    // Confirmation: the energy popup when the energy is short; else the
    // energy is spent, the dialog closes and the fight's road is taken.
    void OnNext();
    TutorialView1* tutorialView = nullptr;  // the guided overlay (the fight button)
    void OnBack();
    // A buy button: this dialog closes and the booster's own dialog opens.
    void AdsBoost(int boostType);

    // The percent a booster adds (20 + the damage talent, 30 + the health talent).
    [[nodiscard]] static float DamageBoostPercent();
    [[nodiscard]] static float HealthBoostPercent();
    [[nodiscard]] static bool BoosterOn(BoosterType type);
    static void SetBooster(BoosterType type, bool on);
    [[nodiscard]] static const char* BoosterTypeName(BoosterType type);

    // After the confirmation: without parameters the pre-fight screen; with
    // them (a result popup), the next level, the replay or nothing.
    static void TakeRoad(const std::shared_ptr<BoosterDialogParams>& params);

protected:
    // Takes the labels, the reward objects, the boosters' buttons and ticks and the play and close buttons.
    void Awake() override;

private:
    struct FoughtLevel {
        int level = 0;
        int chapter = 0;
        bool completed = false;  // by the time it is fought
    };
    // The story level the confirmation leads into, for the title and the pay.
    [[nodiscard]] FoughtLevel LevelToFight() const;
    static void AfterInterstitial(const BoosterDialogParams& params);
    static void LeaveBattle();
    std::shared_ptr<BoosterDialogParams> params_;
};

}  // namespace game
