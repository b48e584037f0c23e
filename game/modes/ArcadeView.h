#pragma once
// The hero picker of the arcade and survival runs: the hero list (a locked
// hero offers the hero screen), a difficulty with its reward, the stage, and
// the fight through the booster dialog.
#include <array>
#include <memory>
#include <string>

#include "game/core/GameTypes.h"
#include "game/modes/OlderModeView.h"

namespace game {

class ArcadeView : public OlderModeView {
public:
    static constexpr const char* kLocked = "This warrior hasn't unlocked!!";
    static constexpr const char* kShopOption = "Shop";

    int currentMap = 0;

    engine::Text* txtTitle = nullptr;
    engine::Text* txtStage = nullptr;
    engine::Button* btnDifficult = nullptr;
    engine::Button* btnStage = nullptr;
    engine::Button* btnFight = nullptr;
    engine::Button* btnShop = nullptr;

    void Setup(std::shared_ptr<ViewParams> params) override;
    void WalkedIn() override;
    void OnBack() override;

    void OnChangeDifficult();
    void OnSelectDifficult(int dif) override;
    void OnChangeStage();
    void OnFight();
    // The coin packs of the shop popup.
    void OnShowCoinPacks();

protected:
    void Awake() override;
    [[nodiscard]] engine::Button* PreferredButton() const override { return btnFight; }

private:
    void OnCell(int index);
};

}  // namespace game
