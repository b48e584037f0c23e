#pragma once
// Marks a body box as belonging to a fighter, so whoever finds the box can
// reach the fighter.
#include "engine/core/Component.h"

namespace game {

class BaseCharacter;

class HitboxArea : public engine::Component {
public:
    BaseCharacter* parent = nullptr;

protected:
    void Awake() override;
};

}  // namespace game
