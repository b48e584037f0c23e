#pragma once
// One fighter's panel of the battle HUD. The fighters push their values into
// it; it decides nothing about the fight. So far it keeps what it was told
// (the bars and the combo counter are drawn by the HUD once it is built).
#include <string>

#include "engine/core/Component.h"

namespace game {

class Hub : public engine::Component {
public:
    // HP bar share, 0 to 1.
    void SetHp(float hp) { hpFill = hp; }
    void SetKi(float ki, float maxKi);
    // The fighter's HP fell: one more hit of the combo taken.
    void ShowHit() { ++hitsShown; }

    float hpFill = 1;
    std::string kiText = "0";
    float kiFill = 0;
    int hitsShown = 0;
};

}  // namespace game
