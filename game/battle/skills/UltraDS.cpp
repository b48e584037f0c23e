/*
 * Puts each unit of the volley at its own spawn point and turns it towards the opponent, or the
 * way the caster faces when there is none.
 */
#include "game/battle/skills/UltraDS.h"

#include "engine/core/Transform.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/StateHelpers.h"

namespace game {

void UltraDS::Place(int i, BaseCharacter& caster, engine::Transform& made) {
    const engine::Vec3 at = caster.CalculatorSpawnPos(tfUnits[static_cast<std::size_t>(i)]);
    made.SetPosition(at);
    engine::Vec2 aim = caster.isFacingRight ? engine::Vec2::Right() : -engine::Vec2::Right();
    if (const BaseCharacter* op = caster.opponent()) {
        // Measured from the spawn point, not the caster, so each unit gets its own angle. A zero
        // vector has no direction, so the facing is kept.
        const engine::Vec2 toward = engine::Vec2(op->transform().position() - at);
        if (toward.SqrMagnitude() > 0) aim = toward;
    }
    made.SetRotationZ(StateHelpers::DegreesOf(aim));
}

}  // namespace game
