#pragma once
// A growing ball: it swells in front of the fighter over its delay, then
// rolls towards where the opponent stood, and the first fighter it covers
// takes the ultra's hit. It pushes back a clashing beam it meets, and is held
// back itself by the opposing push it is given.
#include "game/battle/skills/BeamClash.h"

namespace game {

class UltraSorran : public BeamClash {
public:
    // height: the radius; moveSpeed: units per second.
    void StartSkill(BaseCharacter& caster) override;
    [[nodiscard]] bool CanHitOppenent() override;

protected:
    void Update() override;

private:
    // Out of the arena with nothing hit: the ball is over.
    [[nodiscard]] bool LeftTheArena() const;
};

}  // namespace game
