#pragma once
// The reward wheel opened with a hero to feature: the hero screen's way to
// say which locked hero the player wants to unlock by tickets. Lives in the
// view framework's layer, so the hero screen can name it without knowing the
// wheel.
#include "game/core/ViewIndex.h"

namespace game {

struct CasinoViewParams : ViewParams {
    explicit CasinoViewParams(int hero = -1) : idFromShop(hero) {}
    int idFromShop = -1;  // a hero index; -1: the wheel picks its own
};

}  // namespace game
