#pragma once
// A fighter's motion without a physics simulation: a jump force under
// gravity, a ground band, contact flags against the arena's bounds, movement
// clamped to the camera's fight space, and attack moves that stop short of
// the opponent's body.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/LayerMask.h"
#include "game/fighters/CharacterCollisionState2D.h"
#include "game/fighters/MapInfo.h"

namespace engine {
class BoxCollider2D;
class Transform;
}  // namespace engine

namespace game {

class FighterMoveController2D : public engine::Component {
public:
    static constexpr float kJumpForce = 400;
    static constexpr float kBoundGap = 2;  // closer than this to a bound counts as touching it
    static constexpr float kRestTolerance = 1e-3f;

    engine::Ref<MapInfo> mapInfo;
    engine::LayerMask EnemyMask;
    engine::Vec2 colliderSize{24, 48};
    float gravity = 1200;
    engine::BoxCollider2D* bodyBoxCollider = nullptr;
    engine::Transform* _mTrans = nullptr;
    CharacterCollisionState2D collisionState;
    engine::Vec2 velocity{};
    std::function<void()> becameGroundedAction;
    bool _isJumping = false;
    float _jumpForce = 0;
    engine::Vec2 _vector{};
    float _spaceGround = 1.99f;  // height above the ground line still counted as standing

    [[nodiscard]] bool isGrounded() const { return collisionState.below; }
    [[nodiscard]] bool becameGroundedThisFrame() const { return collisionState.becameGroundedThisFrame; }
    [[nodiscard]] bool wasGroundedLastFrame() const { return collisionState.wasGroundedLastFrame; }
    [[nodiscard]] bool hitWall() const { return collisionState.left || collisionState.right; }
    [[nodiscard]] bool hitSky() const { return collisionState.above; }
    [[nodiscard]] bool isJump() const { return _isJumping; }
    // Starting a jump gives the upward speed of a jump; cancelling it gives none.
    void SetJump(bool jump) { _jumpForce = jump ? kJumpForce : 0; }
    [[nodiscard]] float jumpForce() const { return _jumpForce; }

    // Ordinary movement by this frame's displacement, clamped to the fight space.
    void move(engine::Vec2 delta);
    // Attack moves: clamped the same way and stopped short of the opponent's body.
    void moveATK(engine::Vec2 delta);
    // The displacement shortened so the body stops half a body width before the opponent's.
    [[nodiscard]] engine::Vec2 moveEnemy(engine::Vec2 delta);
    // A point 20 units from the target in a random direction (the teleport attack).
    [[nodiscard]] engine::Vec2 CalDashPosition(engine::Vec2 target);

    // The creation steps: own transform, the arena, the body box.
    void Init();

protected:
    void Awake() override;
    void Update() override;

private:
    [[nodiscard]] bool FindArena();
    void CheckGravity(float dt);
    void CheckMapCollider();
    [[nodiscard]] float ClampX(float deltaX) const;
    [[nodiscard]] float ClampY(float deltaY) const;
    [[nodiscard]] engine::Vec2 BodyHalf() const;
    void Translate(engine::Vec2 delta);
    bool warnedNoArena_ = false;
    bool lookedForBodyLate_ = false;
};

}  // namespace game
