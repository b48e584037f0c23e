#pragma once
// Which of the arena's bounds a fighter touches this frame, and whether it
// has just landed.
namespace game {

struct CharacterCollisionState2D {
    bool right = false;
    bool left = false;
    bool above = false;
    bool below = false;
    bool becameGroundedThisFrame = false;
    bool wasGroundedLastFrame = false;

    void reset() { right = left = above = below = becameGroundedThisFrame = false; }
    [[nodiscard]] bool hasCollision() const { return below || right || left || above; }
};

}  // namespace game
