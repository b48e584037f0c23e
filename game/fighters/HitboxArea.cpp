/*
 * Looks up the owning fighter once, on waking, through its parents.
 */
#include "game/fighters/HitboxArea.h"

#include "engine/core/GameObject.h"
#include "game/fighters/BaseCharacter.h"

namespace game {

void HitboxArea::Awake() { parent = GetComponentInParent<BaseCharacter>(); }

}  // namespace game
