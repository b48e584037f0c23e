#pragma once
// The same volley as UltraDS under its own name, so its heroes' records and
// templates can differ.
#include "game/battle/skills/UltraDS.h"

namespace game {

class WavoTolvenar : public UltraDS {};

}  // namespace game
