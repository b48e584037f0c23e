#pragma once
// The attack box (the object "ATK_COLLIDER" below a fighter): each time it is
// switched on it makes one overlap test against the opponent's body and lands
// at most one blow. The fighter's animation events switch it on and off.
#include "engine/core/Component.h"
#include "engine/physics2d/LayerMask.h"

namespace engine {
class BoxCollider2D;
class Transform;
}  // namespace engine

namespace game {

class BaseCharacter;

class CheckAtkCollider : public engine::Component {
public:
    BaseCharacter* parent = nullptr;
    engine::BoxCollider2D* collider = nullptr;
    engine::LayerMask opMask;
    engine::Transform* _trans = nullptr;
    bool isChecked = false;

    // On, and armed for a fresh test even when it was already on (two "Hit"
    // events of one animation land two blows).
    void SwitchOn();
    void SwitchOff();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
