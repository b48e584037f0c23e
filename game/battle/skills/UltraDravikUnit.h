#pragma once
// A unit that falls from above: it moves along its own down axis (straight
// down unless its template is turned), hits the first fighter it meets once,
// and bursts where it is when it reaches the arena's ground.
#include "game/battle/skills/UltraSkillUnit.h"

namespace game {

class UltraDravikUnit : public UltraSkillUnit {
protected:
    [[nodiscard]] engine::Vec2 Heading() const override;
    // It ends on the ground, not by age.
    [[nodiscard]] bool Ages() const override { return false; }
    bool Finished() override;

private:
    [[nodiscard]] float Ground() const;
};

}  // namespace game
