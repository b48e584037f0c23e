#pragma once
// An older combo pack with a 48-hour window from the same start as the
// starter pack's. It has no dialog identifier and nothing in the game opens
// it. A window over before it walks in closes it; one that runs out while it
// is shown only hides the limit label.
#include "game/shop/BuyStarterPackDialog.h"
#include "game/shop/TimedPackDialog.h"

namespace game {

class BuyPoorComboPack1Dialog : public TimedPackDialog {
public:
    // Twice the starter window (GameConfig::COMBO_PACK_1_LIMIT_TIME, one day, is not this window).
    static constexpr long long kWindowSeconds = 2 * BuyStarterPackDialog::kWindowSeconds;
    static constexpr const char* kLabel = "Limit time: ";

    BuyPoorComboPack1Dialog() : TimedPackDialog(kWindowSeconds, kLabel, false) {}
};

}  // namespace game
