#pragma once
// The skill highlight banner shown while an ultimate or ultra move plays:
// the player's look or the opponent's.
#include "engine/core/Component.h"

namespace game {

class FxSkill : public engine::Component {
public:
    // Activates the banner for the player's move (true) or the opponent's.
    void OnShow(bool isPlayer);
    [[nodiscard]] bool showsPlayer() const { return showsPlayer_; }
    int timesShown = 0;

private:
    bool showsPlayer_ = true;
};

}  // namespace game
