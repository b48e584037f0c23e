#pragma once
// An older pack dialog with a limited window that starts when the save record
// was made: its limit label counts the time left down once a second. A window
// already over at walk-in closes the dialog; one that runs out while the
// dialog is shown either closes it or only hides the label, per dialog.
#include <string>

#include "engine/routine/Routine.h"
#include "game/shop/OlderPackDialog.h"

namespace engine {
class Text;
}

namespace game {

class TimedPackDialog : public OlderPackDialog {
public:
    engine::Text* txtLimit = nullptr;

    void WalkIn() override;
    void WalkOut() override;
    // "hh:mm:ss" of whole seconds, each part at least two digits.
    [[nodiscard]] static std::string TimeLeftText(long long seconds);
    // Seconds of a window of that length still to run (negative once it is over).
    [[nodiscard]] static long long SecondsLeft(long long windowSeconds);

protected:
    TimedPackDialog(long long windowSeconds, const char* label, bool closeWhenRunOut)
        : windowSeconds_(windowSeconds), label_(label), closeWhenRunOut_(closeWhenRunOut) {}
    void Awake() override;

private:
    engine::Routine IECountDown();

    long long windowSeconds_;
    const char* label_;
    bool closeWhenRunOut_;
};

}  // namespace game
