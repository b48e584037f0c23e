#pragma once
// The talent dialog: nine talents on a wheel and one upgrade button. An
// upgrade is paid, drawn and stored in the one moment the button is pressed;
// the wheel's spin of about eleven seconds that follows only presents the
// talent already raised, so a back key, a quit or a kill during the spin
// loses nothing and gives nothing twice. While it spins the close control
// and the back key do nothing. The first upgrade a player makes is free,
// once, under the dialog's guided overlay.
#include <array>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "game/core/GameTypes.h"
#include "game/ui/BaseDialog.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScalePulse;
class Text;
class World;
}  // namespace engine

namespace game {

class TalentNode;
class TutorialView1;

class PopupTalent : public BaseDialog {
public:
    static constexpr const char* kTutorialKey = "PopupTalent";
    static constexpr const char* kSpendLocation = "PopupTalent_ButtonUpgrade";
    static constexpr int kNodeCount = kTalentCount;

    engine::RectTransform* tfButtonBack = nullptr;
    engine::RectTransform* tfContent = nullptr;
    engine::GameObject* btnUpgrade = nullptr;
    engine::GameObject* objCoin = nullptr;
    engine::Text* txtCoinUpgrade = nullptr;
    engine::Text* txtUpgradeNoti = nullptr;
    engine::ScalePulse* skgBtnUpgrade = nullptr;  // the upgrade button's looping call to press it
    engine::Image* imgBtnUpgrade = nullptr;       // normal, or grey while no upgrade can be bought
    // The result panel.
    engine::GameObject* objTalentUpgrade = nullptr;
    engine::Image* imgBGTalentUpgrade = nullptr;
    engine::Image* imgIconTalentUpgrade = nullptr;
    engine::Text* txtTitleTalentUpgrade = nullptr;
    engine::Text* txtLevelTalentUpgrade = nullptr;
    engine::Text* txtInfoTalentUpgrade = nullptr;
    engine::Text* txtOldValueTalentUpgrade = nullptr;
    engine::Text* txtValueTalentUpgrade = nullptr;
    std::array<TalentNode*, kNodeCount> talentNodes{};  // node i holds talent i
    float spinMaxTime = 0.5f;
    float spinMinTime = 0.12f;
    int maxRound = 5;
    TutorialView1* tutorial = nullptr;
    int _targetId = -1;
    bool isSpin = false;

    void Setup(std::shared_ptr<DialogParams> params) override;
    void WalkIn() override;
    void WalkOut() override;
    // The price, the count of upgrades done and the button's look.
    void LoadUpgrade();
    // The upgrade button: see the class comment; without a slot, where the next one is earned.
    void OnUpgrade();
    // The close control: nothing while the wheel spins.
    void Close();
    // The result panel for the talent just raised.
    void ShowTalentUpgrade(int node);
    void HideTalentUpgrade();

    // The node index currently highlighted by the spin (-1 when none).
    [[nodiscard]] int highlighted() const { return current_; }
    // Node i holds talent i (checked when the dialog is made).
    [[nodiscard]] bool nodesInOrder() const { return nodesInOrder_; }
    // The talents section of the state dump.
    static void RegisterDumpSection(engine::World& world);

protected:
    // Takes its parts from the template, wires the buttons, checks the wheel's order.
    void Awake() override;

private:
    [[nodiscard]] bool TutorialRunning() const;
    // Stores the drawn talent (and the charge) at once, then starts the spin.
    void OnRandomTalent(int price);
    void OnScaleNode(int index, bool highlight);
    void EnableNodes(bool on);
    engine::Routine Spin();
    engine::Routine SpinSound();

    int current_ = -1;
    bool nodesInOrder_ = false;
    bool freeSpinUsed_ = false;  // this showing's guided upgrade was given
    engine::RoutineHandle spin_;
    engine::RoutineHandle spinSound_;
};

}  // namespace game
