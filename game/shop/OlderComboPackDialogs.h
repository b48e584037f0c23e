#pragma once
// Older pack dialogs with the framework walk-in only. None has a dialog
// identifier and nothing in the game opens them; their OK and buy only close
// them and grant nothing.
#include "game/shop/OlderPackDialog.h"

namespace game {

class BuyPoorComboPack2Dialog : public OlderPackDialog {};
class BuyComboPack1Dialog : public OlderPackDialog {};
class BuyComboPack2Dialog : public OlderPackDialog {};
class BuyFighterPackDialog : public OlderPackDialog {};

}  // namespace game
