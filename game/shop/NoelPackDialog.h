#pragma once
// The holiday pack: an older pack dialog the main menu's holiday pack button
// opens. Its buy only closes it: it takes no offer and grants nothing.
#include "game/shop/OlderPackDialog.h"

namespace game {

class NoelPackDialog : public OlderPackDialog {};

}  // namespace game
