/*
 * Fixes the second unit's direction once, at the start; without an opponent it is zero, and Make
 * then keeps the template's rotation.
 */
#include "game/battle/skills/UltraPryle.h"

#include "engine/core/Transform.h"
#include "game/fighters/BaseCharacter.h"

namespace game {

void UltraPryle::Begin(BaseCharacter& caster) {
    const BaseCharacter* op = caster.opponent();
    u2Right = op != nullptr ? op->transform().position() - caster.transform().position() : engine::Vec3{};
}

}  // namespace game
