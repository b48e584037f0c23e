#pragma once
// The counter attack's blast: a KI blast that deals the owner's counter-attack record.
#include "game/battle/skills/KiBlast.h"

namespace game {

class CounterKi final : public KiBlast {
protected:
    [[nodiscard]] HitDataIndexName HitIndex() const override { return HitDataIndexName::COUNTER_ATK; }
};

}  // namespace game
