/*
 * Scales each frame's step by delta time, so drift ignores frame rate.
 */
#include "game/battle/skills/AutoMoveFX.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void AutoMoveFX::Update() { transform().Translate(moveDirection * (speed * world().deltaTime())); }

}  // namespace game
