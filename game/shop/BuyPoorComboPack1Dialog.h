#pragma once
// An older combo pack with a 48-hour window from the same start as the
// starter pack's. It has no dialog identifier and nothing in the game opens
// it. A window over before it walks in closes it; one that runs out while it
// is shown only hides the limit label.
#include "game/shop/TimedPackDialog.h"

namespace game {

class BuyPoorComboPack1Dialog : public TimedPackDialog {
public:
    static constexpr long long kWindowSeconds = 172800;
    static constexpr const char* kLabel = "Limit time: ";

    BuyPoorComboPack1Dialog() : TimedPackDialog(kWindowSeconds, kLabel, false) {}
};

}  // namespace game
