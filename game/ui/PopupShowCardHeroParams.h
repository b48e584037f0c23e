#pragma once
// What the hero-card reveal (dialog PopupShowCardHero) shows: a won card of
// `value` fragments of hero `ID`, with or without a video that doubles it.
// It lives with the dialog framework so that every screen that wins a hero
// card (the result popups, the shop's chests, the timed rewards) can open the
// reveal by name.
#include "game/ui/DialogIndex.h"

namespace game {

struct PopupShowCardHeroParams : DialogParams {
    int ID = -1;
    int value = 0;
    bool isX2 = false;  // offer the doubling video
    // The fragments were credited when the reward was granted (the win popup
    // pays its first-win card with the win): the reveal only shows them.
    bool credited = false;

    PopupShowCardHeroParams() = default;
    PopupShowCardHeroParams(int hero, int amount, bool x2, bool alreadyCredited = false)
        : ID(hero), value(amount), isX2(x2), credited(alreadyCredited) {}
};

}  // namespace game
