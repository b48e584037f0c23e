#pragma once
// The older starter pack dialog (registered, never shown): it counts down
// the starter window of 24 hours from the moment the save record was made,
// once a second, and closes when the window is over.
#include <string>

#include "engine/routine/Routine.h"
#include "game/shop/OlderPackDialog.h"

namespace engine {
class Text;
}

namespace game {

class BuyStarterPackDialog : public OlderPackDialog {
public:
    static constexpr int kWindowSeconds = 86400;
    static constexpr const char* kLabel = "Limit times: ";

    engine::Text* txtLimit = nullptr;

    void WalkIn() override;
    void WalkOut() override;
    // "hh:mm:ss" of whole seconds, each part at least two digits.
    [[nodiscard]] static std::string TimeLeftText(long long seconds);
    // Seconds of the window still to run (negative once it is over).
    [[nodiscard]] static long long SecondsLeft();

protected:
    void Awake() override;

private:
    engine::Routine IECountDown();
};

}  // namespace game
