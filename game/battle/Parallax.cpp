/*
 * Recomputes the sprite's x offset from total game time each frame, so no scroll position
 * accumulates here.
 */
#include "game/battle/Parallax.h"

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void Parallax::Update() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        sprite->textureOffset = {world().clock().Time() * speed, offset.y};
    }
}

}  // namespace game
