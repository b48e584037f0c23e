/*
 * Fakes the turn by scaling the width with the angle's cosine. Start must read the original scale
 * and z angle before Update overwrites them.
 */
#include "game/battle/Rotate.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void Rotate::Start() {
    baseScaleX_ = transform().localScale.x;
    angle.z = transform().localRotationZ;
}

void Rotate::Update() {
    angle.y = std::fmod(angle.y + kDegreesPerSecond * world().deltaTime(), 360.0f);
    // At 60 degrees the width is half, at 90 zero, at 120 half and mirrored.
    transform().localScale.x = baseScaleX_ * std::cos(angle.y * engine::kDeg2Rad);
    transform().localRotationZ = angle.z;
}

}  // namespace game
