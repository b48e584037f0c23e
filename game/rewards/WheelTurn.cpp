/*
 * Works out where a wheel will stop before it moves, then tweens it there: Draw fixes the slot and
 * the look of the turn, TargetAngle converts them to degrees and Present plays the result.
 */
#include "game/rewards/WheelTurn.h"

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/WeightedRandom.h"

namespace game {

// Slot 3 with jitter 9 and 12 turns gives 135 - 9 - 4320 = -4194 degrees.
float WheelTurn::TargetAngle() const {
    return kSlotDegrees * static_cast<float>(slot) - static_cast<float>(jitter) - 360.0f * static_cast<float>(turns);
}

WheelTurn WheelTurn::Draw(std::span<const int> weights, engine::Random& random) {
    std::vector<float> asFloat(weights.begin(), weights.end());
    WheelTurn turn;
    turn.slot = WeightedPick(asFloat, random.Value());
    // Range leaves out its upper bound, hence the + 1 that keeps kMaxJitter, and kMaxTurns below,
    // possible.
    turn.jitter = random.Range(kMinJitter, kMaxJitter + 1);
    turn.turns = random.Range(kMinTurns, kMaxTurns + 1);
    turn.ease = kEases[static_cast<std::size_t>(random.Range(0, static_cast<int>(kEases.size())))];
    return turn;
}

engine::Tween WheelTurn::Present(engine::World& world, engine::Transform& wheel,
                                 std::function<void()> onStopped) const {
    auto& tweens = world.Service<engine::TweenSystem>();
    // An earlier tween still running on this wheel would pull it towards another angle.
    tweens.KillTweensOf(&wheel);
    engine::Tween tween = tweens.LocalRotateZ(wheel, TargetAngle(), kDurationSeconds).SetEase(ease);
    if (onStopped) tween.OnComplete(std::move(onStopped));
    return tween;
}

// PingPong takes t from 0 to 1 in three seconds and back in the next three, and the cubic slows it
// near both ends. At 0.75 s t is 0.25, eased is 0.15625 and the angle is -6.875 degrees.
float WheelSwayAngle(float seconds) {
    const float t = engine::Mathf::PingPong(seconds / 3.0f, 1.0f);
    const float eased = t * t * (3.0f - 2.0f * t);
    return engine::Mathf::LerpUnclamped(-10.0f, 10.0f, eased);
}

}  // namespace game
