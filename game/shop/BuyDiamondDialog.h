#pragma once
// An older gem dialog, registered and never shown: only its OK closes it.
#include "game/shop/OlderPackDialog.h"

namespace game {

class BuyDiamondDialog : public OlderPackDialog {};

}  // namespace game
