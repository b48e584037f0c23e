/*
 * Looks for the opponent's body with the attack box and reports the contact to the fighter. Awake
 * finds the fighter and the box, SwitchOn arms the test, and Update repeats it each frame until
 * something is hit or the object is switched off. isChecked then holds further blows back until
 * the next arming.
 */
#include "game/fighters/CheckAtkCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/fighters/BaseCharacter.h"

namespace game {

void CheckAtkCollider::Awake() {
    parent = GetComponentInParent<BaseCharacter>();
    collider = GetComponent<engine::BoxCollider2D>();
    _trans = &transform();
}

void CheckAtkCollider::OnEnable() { isChecked = false; }

void CheckAtkCollider::SwitchOn() {
    isChecked = false;
    gameObject().SetActive(true);
}

void CheckAtkCollider::SwitchOff() { gameObject().SetActive(false); }

void CheckAtkCollider::Update() {
    if (isChecked || collider == nullptr || parent == nullptr) return;
    // The box exactly as the physics sees it: live size, offset, scale and turn.
    const engine::Shape2D box = collider->WorldShape();
    // With no direction and no distance the cast tests only where the box stands; the half extents
    // are doubled to its full size.
    auto hit = world().Service<engine::Physics2D>().BoxCast(box.centre, box.half * 2.0f, transform().rotationZ(),
                                                            engine::Vec2::Zero(), 0, opMask);
    if (!hit) return;
    isChecked = true;
    parent->hitOpponent(engine::Vec3(hit->point));
}

}  // namespace game
