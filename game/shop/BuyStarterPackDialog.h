#pragma once
// The older starter pack dialog (registered, never shown): it counts down
// the starter window of 24 hours from the moment the save record was made,
// once a second, and closes when the window is over.
#include "game/core/GameTypes.h"
#include "game/shop/TimedPackDialog.h"

namespace game {

class BuyStarterPackDialog : public TimedPackDialog {
public:
    static constexpr long long kWindowSeconds = GameConfig::STARTER_PACK_LIMIT_TIME;
    static constexpr const char* kLabel = "Limit times: ";

    BuyStarterPackDialog() : TimedPackDialog(kWindowSeconds, kLabel, true) {}
};

}  // namespace game
