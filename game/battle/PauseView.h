#pragma once
// The pause screen of a running fight: game time stands still and the
// fighters hold while it is up. Resume goes back to the fight, help opens
// the help screen, exit leaves the fight without recording anything. Both
// resume and exit first offer an interstitial; the fight stays stopped until
// its close action runs.
#include "game/ui/View.h"

namespace game {

class PauseView : public View {
public:
    // Opens the view over a running fight; false (nothing shown) in the fight
    // tutorial or once the match is decided.
    static bool Open();

    bool PreWalkIn() override;
    void OnBack() override { OnResume(); }
    void OnResume();
    void OnHelp();
    void OnExit();

    // A resume or exit is waiting for its interstitial to close.
    [[nodiscard]] bool leaving() const { return leaving_; }

protected:
    void Awake() override;

private:
    bool leaving_ = false;
};

}  // namespace game
