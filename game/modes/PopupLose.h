#pragma once
// The defeat popup of a story fight. It pays nothing: it points the player
// at ways to grow stronger (the hero screen, the talents, the fragment
// conversion, the wheel, the shop), offers a replay through the booster
// dialog, now and then follows the defeat with a sale offer, and arms the
// upgrade tutorial when the hero just played can take its next level. The
// view manager makes it once per battle and shows it after a lost story
// fight; each showing runs Show.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/LocalizeMono.h"
#include "game/core/ViewIndex.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class TutorialView1;

class PopupLose : public engine::Component {
public:
    static constexpr const char* kRandomStream = "PopupLose";
    // The upgrade button's guided overlay keeps its state under this key
    // (0 or none: not scheduled, 1: to show, 2: done).
    static constexpr const char* kTutorialViewKey = "PopupLose";

    std::vector<LocalizeMono> localizeMonos;
    engine::Button* rtfSpin = nullptr;     // the wheel
    engine::Button* rtfShop = nullptr;     // the hero screen (upgrade)
    engine::Button* rtfTalent = nullptr;   // the talents
    engine::Button* btnConvert = nullptr;  // the fragment conversion
    engine::Button* btnHome = nullptr;
    engine::Button* btnReplay = nullptr;
    engine::Button* btnCoinPacks = nullptr;
    engine::Button* btnGemPacks = nullptr;
    engine::GameObject* noteSpin = nullptr;     // the free video spin is ready
    engine::GameObject* noteUpgrade = nullptr;  // some hero can be improved
    engine::Image* imgTalent = nullptr;         // grey while the talents are closed
    // The upgrade button's guided overlay ("TutorialUpgrade" of the layout)
    // and its object. It shows only while the hero screen it points at can
    // be opened; until then its key stays scheduled.
    TutorialView1* tutorialOverlay = nullptr;
    engine::GameObject* tutorialView = nullptr;

    // Opens the popup after a lost story fight.
    void Show();
    void Localize();
    void Off();

    // ---- buttons (each plays the click sound first) ----
    void OnHome();
    void OnReplay();
    void OnSpin();
    void OnUpgrade();
    void OnConvert();
    void OnTalents();
    void OnShowCoinPacks();
    void OnShowGemPacks();

    // The sale offer that followed the last showing ("" when none).
    [[nodiscard]] const std::string& saleOffer() const { return saleOffer_; }
    // The upgrade tutorial's overlay is running over the popup.
    [[nodiscard]] bool TutorialRunning() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Wire();
    // Leaves the battle for the main scene, which opens `view`; once per showing.
    void Leave(ViewIndex view, bool afterInterstitial);
    bool wired_ = false;
    bool leaving_ = false;
    std::string saleOffer_;
};

}  // namespace game
