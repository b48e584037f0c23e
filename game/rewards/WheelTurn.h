#pragma once
// One turn of a prize wheel, in two steps a caller keeps apart:
//
//   WheelTurn turn = WheelTurn::Draw(weights, world.RandomStream(WheelTurn::kRandomStream));
//   PayAndSave(slots[turn.slot]);              // the prize is the player's from here on
//   turn.Present(world, wheelTransform, [this] { ShowPayout(); });
//
// Draw decides everything at once (the slot and the look of the turn), so the
// prize can be credited and saved before the wheel moves; Present only turns
// the wheel to where the draw already landed. A kill during the turn then
// loses nothing and gives nothing twice.
//
// Slot i sits at 45 × i degrees of the wheel. The wheel ends at the absolute
// angle 45 × slot − jitter − 360 × turns, whatever angle it had when the turn
// began, so the pointer rests within 10 degrees of the slot's centre.
#include <array>
#include <functional>
#include <span>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Random;
class Transform;
class World;
}  // namespace engine

namespace game {

struct WheelTurn {
    static constexpr float kSlotDegrees = 45.0f;
    static constexpr float kDurationSeconds = 5.5f;
    static constexpr int kMinJitter = -10;  // both ends included
    static constexpr int kMaxJitter = 9;
    static constexpr int kMinTurns = 12;  // both ends included
    static constexpr int kMaxTurns = 17;
    // The stream both wheels draw from, so a seed replays the same turns.
    static constexpr const char* kRandomStream = "wheel";
    // The slowing-down curves a turn picks from, one at random.
    static constexpr std::array<engine::Ease, 7> kEases{
        engine::Ease::OutSine,  engine::Ease::OutQuad, engine::Ease::OutCubic, engine::Ease::OutQuart,
        engine::Ease::OutQuint, engine::Ease::OutExpo, engine::Ease::OutCirc,
    };

    int slot = 0;
    int jitter = 0;
    int turns = kMinTurns;
    engine::Ease ease = engine::Ease::OutSine;

    // 45 × slot − jitter − 360 × turns degrees.
    [[nodiscard]] float TargetAngle() const;

    // Draws, in this order from `random`: the slot by the game's weighted rule
    // over `weights` (all zero or empty: the last slot, or 0), the jitter, the
    // number of turns and the curve.
    [[nodiscard]] static WheelTurn Draw(std::span<const int> weights, engine::Random& random);

    // Tweens `wheel`'s local z angle to TargetAngle() over 5.5 s of scaled time
    // with the drawn curve; `onStopped` runs once when the wheel comes to rest.
    // The tween is linked to the wheel's object: destroyed with it, it stops and
    // `onStopped` never runs (nothing is owed then: the prize was paid by the
    // caller before the turn).
    engine::Tween Present(engine::World& world, engine::Transform& wheel, std::function<void()> onStopped) const;
};

// The idle back-and-forth of a wheel waiting for a spin, in degrees, at
// `seconds` of game time: between -10 and 10 over six seconds, eased at both ends.
[[nodiscard]] float WheelSwayAngle(float seconds);

}  // namespace game
