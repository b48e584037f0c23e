/*
 * Sets the x offset from total game time each frame and holds y at 0.
 */
#include "game/battle/ScrollTexture.h"

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void ScrollTexture::Update() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        sprite->textureOffset = {world().clock().Time() * scrollSpeed, 0};
    }
}

}  // namespace game
