#pragma once
// The energy refill dialog: 30 energy for 50 gems, or for a rewarded video
// three times a day. It shows when the next unit is due (or that the energy
// is full) and how many of today's video refills are used. The refill flies
// from the dialog's energy icon to the energy figure of the top bar and is
// credited piece by piece as it lands.
#include "game/ui/BaseDialog.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class PopupLife : public BaseDialog {
public:
    static constexpr const char* kLocation = "PopupLife";

    engine::Text* txtDesc = nullptr;           // full, or the time to the next unit
    engine::RectTransform* tfDogtag = nullptr;  // where the refill starts its flight
    engine::Text* txtRemaining = nullptr;      // video refills used today, "n/3"

    // Marks it shown, then the video refills used today.
    void WalkIn() override;
    // The gem refill; without enough gems, the offer to buy some.
    void OnGem();
    // The video refill, while today's three are not used up.
    void OnFree();
    // Back sound, then closes.
    void OnBack();

    // Video refills taken today.
    [[nodiscard]] static int VideoRefillsUsed();

protected:
    // Takes its texts, the icon and the buttons from the template.
    void Awake() override;
    // The description follows the energy task every frame.
    void Update() override;

private:
    void RefreshRemaining();
    // 30 energy flying from the icon to the top bar's energy figure.
    void FlyRefill();
};

}  // namespace game
