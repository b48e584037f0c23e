/*
 * Moves a fighter by direct changes to its transform. Update applies jump force and gravity first
 * and then reads the contact flags from the new position, so grounded, wall and sky answers stay
 * as they were until the next Update. Displacements handed to move and moveATK are clamped on
 * their own path, and moveATK also shortens them before an opponent. Both paths share the arena in
 * mapInfo and the half size in _vector.
 */
#include "game/fighters/FighterMoveController2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/fighters/FighterMatch.h"

namespace game {

void FighterMoveController2D::Awake() { Init(); }

void FighterMoveController2D::Init() {
    _mTrans = &transform();
    mapInfo = engine::Ref<MapInfo>(MapInfo::Find(world()));
    if (engine::GameObject* body = gameObject().Find("BODY")) bodyBoxCollider = body->GetComponent<engine::BoxCollider2D>();
    _vector = colliderSize / 2;
}

// Tried again on each Update until an arena turns up, while the warning is logged once. Until then
// Update stops before gravity and contacts, and the clamps let displacements through unchanged.
bool FighterMoveController2D::FindArena() {
    if (mapInfo) return true;
    mapInfo = engine::Ref<MapInfo>(MapInfo::Find(world()));
    if (!mapInfo && !warnedNoArena_) {
        warnedNoArena_ = true;
        engine::LogWarning("[Fighter] " + gameObject().name() + " found no arena (tag MAP); it neither falls nor stops at bounds");
    }
    return static_cast<bool>(mapInfo);
}

void FighterMoveController2D::Update() {
    // Kept in step with the editor value: a builder may set the size after Awake.
    _vector = colliderSize / 2;
    if (bodyBoxCollider == nullptr && !lookedForBodyLate_) {
        // The body may have been attached after this component woke.
        lookedForBodyLate_ = true;
        if (engine::GameObject* body = gameObject().Find("BODY")) bodyBoxCollider = body->GetComponent<engine::BoxCollider2D>();
    }
    if (!FindArena()) return;
    CheckGravity(world().deltaTime());
    // Must be saved before reset() and the new check, since the landing test below compares the
    // two frames. Landing is the change from not touching to touching, so a resting fighter does
    // not fire the callback again.
    collisionState.wasGroundedLastFrame = collisionState.below;
    collisionState.reset();
    CheckMapCollider();
    if (!collisionState.wasGroundedLastFrame && collisionState.below) {
        collisionState.becameGroundedThisFrame = true;
        if (becameGroundedAction) becameGroundedAction();
    }
}

// Height is measured from the feet to the ground line. With a collider 48 tall and ground at 0, a
// resting fighter has its centre at 0 + 24 + 1.99 = 25.99.
void FighterMoveController2D::CheckGravity(float dt) {
    const float ground = mapInfo->ground;
    engine::Vec3 p = _mTrans->position();
    auto height = [&] { return p.y - _vector.y - ground; };
    // The rest height read back through float rounding may come out a hair above
    // the band; it must still count as standing, or a resting fighter would
    // flicker between standing and falling.
    auto airborne = [&] { return height() > _spaceGround + kRestTolerance; };
    auto rest = [&] {
        p.y = ground + _vector.y + _spaceGround;
        _mTrans->SetPosition(p);
    };
    // A jump from rest is not airborne yet, so a positive force has to count too. A fighter placed
    // high up with no force counts as airborne and falls.
    _isJumping = airborne() ? true : _jumpForce > 0;
    if (_isJumping) {
        // The position moves by the force before gravity reduces it: at 1/60 s a new jump rises
        // about 6.67 and its force drops from 400 to 380.
        p.y += dt * _jumpForce;
        _jumpForce -= dt * gravity;
        _mTrans->SetPosition(p);
        _isJumping = airborne();
        if (!_isJumping) {
            // Came down this frame.
            rest();
            _jumpForce = 0;
        }
    }
    // Lifts a body that was moved below the band, as ClampY lets the feet go down to the ground
    // line itself.
    if (height() < _spaceGround) rest();
}

void FighterMoveController2D::CheckMapCollider() {
    const engine::Vec3 p = _mTrans->position();
    const MapInfo& map = *mapInfo;
    // The rest height of 1.99 is just under kBoundGap, 2, which is what makes a standing fighter
    // grounded. Raising _spaceGround to 2 or more would lose that contact.
    collisionState.below = p.y - _vector.y - map.ground < kBoundGap;
    collisionState.above = map.sky - (p.y + _vector.y) < kBoundGap;
    collisionState.left = p.x - _vector.x - map.left < kBoundGap;
    collisionState.right = map.right - (p.x + _vector.x) < kBoundGap;
}

engine::Vec2 FighterMoveController2D::BodyHalf() const {
    // The live box: an animation or a skill may resize the body.
    return bodyBoxCollider != nullptr ? bodyBoxCollider->WorldShape().half : _vector;
}

// Returns the part of dx that keeps the body's edge inside the limit. With the limit at -100, x at
// -85 and half 12, the edge is at -97, so dx -5 becomes -3. A body already past the limit it moves
// towards is pushed back to it.
float FighterMoveController2D::ClampX(float dx) const {
    if (!mapInfo) return dx;
    const auto camera = FighterMatch::Current().FightSpace();
    const float x = _mTrans->position().x;
    const float half = BodyHalf().x;
    if (dx <= 0) {
        const float limit = camera ? camera->left : mapInfo->left;
        if (x - half + dx < limit) dx = limit - (x - half);
    } else {
        const float limit = camera ? camera->right : mapInfo->right;
        if (x + half + dx > limit) dx = limit - (x + half);
    }
    return dx;
}

// The camera replaces only the upper limit; the lower one is the arena's ground in either case.
float FighterMoveController2D::ClampY(float dy) const {
    if (!mapInfo) return dy;
    const float y = _mTrans->position().y;
    const float half = BodyHalf().y;
    if (dy <= 0) {
        const float limit = mapInfo->ground;
        if (y - half + dy < limit) dy = limit - (y - half);
    } else {
        const auto camera = FighterMatch::Current().FightSpace();
        const float limit = camera ? camera->top : mapInfo->sky;
        if (y + half + dy > limit) dy = limit - (y + half);
    }
    return dy;
}

void FighterMoveController2D::Translate(engine::Vec2 delta) {
    _mTrans->Translate(engine::Vec3(delta));
    const float dt = world().deltaTime();
    // Velocity comes from the displacement left after clamping and leaves out gravity and jumps. A
    // zero time step keeps the last value and avoids dividing by zero.
    if (dt > 0) velocity = delta / dt;
}

void FighterMoveController2D::move(engine::Vec2 delta) {
    if (_mTrans == nullptr) _mTrans = &transform();  // called before this component woke
    if (delta.x != 0) delta.x = ClampX(delta.x);
    if (delta.y != 0) delta.y = ClampY(delta.y);
    Translate(delta);
}

void FighterMoveController2D::moveATK(engine::Vec2 delta) {
    if (_mTrans == nullptr) _mTrans = &transform();  // called before this component woke
    if (delta.x != 0) delta.x = ClampX(delta.x);
    if (delta.y != 0) delta.y = ClampY(delta.y);
    if (delta != engine::Vec2::Zero()) delta = moveEnemy(delta);
    Translate(delta);
}

// Casts from the centre along the move, half a body width further than the move itself. With half
// 12, a move of 10 and a hit at 18, the factor is (18 - 12) / 10 = 0.6, so the fighter moves 6.
// Both axes shrink alike, which keeps the direction.
engine::Vec2 FighterMoveController2D::moveEnemy(engine::Vec2 delta) {
    if (_mTrans == nullptr) _mTrans = &transform();  // called before this component woke
    const float length = delta.Magnitude();
    if (length <= 0) return delta;
    const float half = BodyHalf().x;
    const engine::Vec2 origin = _mTrans->position();
    auto hit = world().Service<engine::Physics2D>().Raycast(origin, delta, length + half, EnemyMask);
    if (!hit) return delta;
    const float r = hit->distance;
    if (r <= half) return engine::Vec2::Zero();
    return delta * ((r - half) / length);
}

engine::Vec2 FighterMoveController2D::CalDashPosition(engine::Vec2 target) {
    engine::Random& random = world().RandomStream("fighters");
    const float a = random.Range(-1.0f, 1.0f);
    const float b = random.Range(-1.0f, 1.0f);
    // Draws of 0.6 and -0.8 give a point at (12, -16) from the target. The result is not clamped
    // to the arena here.
    return engine::Vec2{a, b}.Normalized() * 20.0f + target;
}

}  // namespace game
