#pragma once
// A small flying piece of an ultra move: a plain copy of its template, set up
// by the launcher, that waits for its start delay, then flies along its right
// axis and hits the first fighter inside its circle once. It goes after that
// hit, at the end of its life, or when the launcher throws it away. It never
// goes back to a pool: every unit destroys itself.
#include <string>

#include "engine/core/Math.h"
#include "engine/physics2d/LayerMask.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/fighters/HitData.h"

namespace game {

class UltraSkillUnit : public BaseSkill {
public:
    static constexpr const char* kRun = "Run";

    float height = 8;     // radius of the hit circle
    float speed = 400;    // units per second
    float timeLeft = 2;   // seconds of flight
    bool isRuning = false;
    HitData hitData;

    // The launcher's set-up: the unit starts running after `startDelay` seconds of game time.
    void Init(BaseCharacter& caster, const HitData& hit, float startDelay, engine::LayerMask mask);
    // The timed start.
    void Run() { isRuning = true; }
    // Stops at once and destroys itself (at the end of the frame); it does nothing more.
    void Vanish();

    [[nodiscard]] float remainingLife() const { return remainingLife_; }
    [[nodiscard]] bool vanished() const { return vanished_; }

protected:
    void Update() override;
    // The way it flies.
    [[nodiscard]] virtual engine::Vec2 Heading() const;
    [[nodiscard]] virtual float CurrentSpeed() const { return speed; }
    // Whether it ages (falling units only end on the ground).
    [[nodiscard]] virtual bool Ages() const { return true; }
    // A fighter's body inside the circle at `point`.
    virtual void OnFighter(BaseCharacter& target, engine::Vec3 point);
    // After the move and the search, still running: true when it is finished.
    virtual bool Finished() { return false; }
    // Checked every frame, running or not: true when the unit must go at once.
    [[nodiscard]] virtual bool MustVanish() const { return false; }

    // Seconds of game time since the set-up.
    float now_ = 0;

private:
    // The common search at the unit's position: enemy blasts are removed,
    // its own side is skipped; the first fighter's body found, if any.
    BaseCharacter* Touch(engine::Vec3& point);

    float remainingLife_ = 0;
    bool vanished_ = false;
};

}  // namespace game
