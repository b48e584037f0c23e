/*
 * Drives one flying unit from its set-up to its own destruction. Init stores the hit and starts a
 * timer for Run; until that fires, Update only counts time and checks MustVanish. After that each
 * frame moves the unit, searches its circle, asks Finished and then ages it. Derived units change
 * single steps through the virtual methods, and every way out goes through Vanish.
 */
#include "game/battle/skills/UltraSkillUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/fighters/BaseCharacter.h"

namespace game {

void UltraSkillUnit::Init(BaseCharacter& caster, const HitData& hit, float startDelay, engine::LayerMask mask) {
    owner = engine::Ref<BaseCharacter>(&caster);
    hitData = hit;
    targetMask = mask;
    remainingLife_ = timeLeft;
    isRuning = false;
    vanished_ = false;
    now_ = 0;
    // A second Init would otherwise leave the earlier timer running and start the unit too soon.
    CancelInvoke(kRun);
    Invoke(kRun, startDelay, [this] { Run(); });
}

void UltraSkillUnit::Vanish() {
    isRuning = false;
    // Several paths can end the same unit, and Destroy must be asked for just once.
    if (vanished_) return;
    vanished_ = true;
    CancelInvoke();
    world().Destroy(gameObject());
}

engine::Vec2 UltraSkillUnit::Heading() const { return transform().right(); }

BaseCharacter* UltraSkillUnit::Touch(engine::Vec3& point) {
    BaseCharacter* found = nullptr;
    Search(TouchedCircle(transform().position(), height), [&](BaseCharacter& target, engine::Vec3 at) {
        // Returning false passes over the owner and lets the search go on.
        if (&target == owner.get()) return false;
        found = &target;
        point = at;
        return true;
    });
    return found;
}

void UltraSkillUnit::OnFighter(BaseCharacter& target, engine::Vec3 point) {
    DealHit(target, hitData, point);
    Vanish();
}

void UltraSkillUnit::Update() {
    if (vanished_) return;
    if (MustVanish()) {
        Vanish();
        return;
    }
    const float dt = world().deltaTime();
    now_ += dt;
    // now_ has already been advanced, so it includes the start delay, while the life below counts
    // flight only: timeLeft 2 after a delay of 0.5 ends at about 2.5 seconds.
    if (!isRuning) return;
    transform().Translate(engine::Vec3(Heading() * (CurrentSpeed() * dt)));
    engine::Vec3 point{};
    if (BaseCharacter* target = Touch(point)) {
        OnFighter(*target, point);
        // The base OnFighter vanishes, but an override may keep the unit flying; only then do the
        // end checks still matter.
        if (vanished_) return;
    }
    if (Finished()) {
        Vanish();
        return;
    }
    if (!Ages()) return;
    remainingLife_ -= dt;
    if (remainingLife_ <= 0) Vanish();
}

}  // namespace game
