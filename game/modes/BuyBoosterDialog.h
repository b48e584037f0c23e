#pragma once
// Buying one booster for the next fight, for gems (50 + 10 per easy chapter
// reached) or for a rewarded video. Whichever way it closes, the booster
// dialog opens again with the parameters it had, so that a booster bought
// from a result popup still leads to the replay or the next level.
#include <array>
#include <memory>
#include <string>

#include "game/modes/BoosterDialog.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

struct BuyBoosterParams : DialogParams {
    BoosterDialog::BoosterType boosterType = BoosterDialog::BoosterType::DMG;
    // The booster dialog's own parameters, handed back when it reopens (none from the level map).
    std::shared_ptr<BoosterDialogParams> boosterParams;
};

class BuyBoosterDialog : public BaseDialog {
public:
    static constexpr int kBasePrice = 50;
    static constexpr int kPricePerChapter = 10;

    engine::Text* txtBoosterName = nullptr;
    engine::Text* txtBoosterName2 = nullptr;
    engine::Text* txtBoosterDesc = nullptr;
    engine::Text* txtCostGem = nullptr;
    engine::Image* imgIcon = nullptr;
    std::array<std::string, BoosterDialog::kBoosterCount> sprites{"icon_dmg", "icon_hp", "icon_ki"};
    engine::Button* btnBack = nullptr;
    engine::Button* btnGem = nullptr;
    engine::Button* btnVideo = nullptr;
    BoosterDialog::BoosterType boosterType = BoosterDialog::BoosterType::DMG;

    // The gem price of a booster now: 50 + 10 x the easy track's target chapter.
    [[nodiscard]] static int Price();
    // The analytics location of a purchase: "BuyBoosterDialog_" + DMG, HP or KI.
    [[nodiscard]] std::string Location() const;

    // Only booster parameters are taken; anything else keeps the last content.
    void Setup(std::shared_ptr<DialogParams> params) override;
    // Enough gems: spent, the booster on, the dialog closed. Too few: the way to the shop.
    void OnGem();
    // A rewarded video: once it pays, the booster on, the game saved, the dialog closed.
    void OnVideo();
    void OnBack();

protected:
    void Awake() override;

private:
    void Close();
    std::shared_ptr<BoosterDialogParams> boosterParams_;
};

}  // namespace game
