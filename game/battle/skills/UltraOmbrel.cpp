/*
 * Deals a series of timed blows to a fighter inside a circle that follows the owner. StartSkill
 * copies the owner's record into a light hit and a final one and splits the damage between them.
 * Update first waits out the delay, with the camera focused for a player's fighter, then looks for
 * a fighter each frame and lets the HitSeries decide which blow, if any, is due. The final blow
 * closes the skill and sends the end report.
 */
#include "game/battle/skills/UltraOmbrel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/battle/CameraFxHandle.h"
#include "game/battle/InGameManager.h"
#include "game/battle/skills/SkillReport.h"
#include "game/core/GameManager.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/HitboxArea.h"
#include "game/fighters/PlayerControl.h"

namespace game {

std::pair<int, int> UltraOmbrel::SplitDamage(int d, int hits) {
    // No normal hits: the whole damage is the final one.
    if (hits <= 0) return {0, d};
    // The shares add up to d again: 23 over 5 hits gives 4 each and 3 for the final one, while 3
    // over 5 gives 0 each and leaves all 3 to the final one.
    return {d / hits, d % hits};
}

void UltraOmbrel::StartSkill(BaseCharacter& caster) {
    BaseSkill::StartSkill(caster);
    isEndSkill = false;
    series.Reset();
    now_ = 0;
    currentSpeed = moveSpeed;
    oppSpeed = 0;
    remainingDelay_ = delay;
    started_ = true;
    const HitData* record = caster.GetHitData(hitName);
    hitNormal = record != nullptr ? *record : HitData{};
    // Only the normal hits lose push; hitEnd is copied from the untouched record below and keeps
    // its full force.
    hitNormal.pushForce /= 100;
    hitEnd = record != nullptr ? *record : HitData{};
    // The damage follows the player's hero whoever casts the skill.
    int d = 0;
    if (record != nullptr) {
        const int level = InGameManager::Exists() && InGameManager::I().Player ? InGameManager::I().Player->Level : 0;
        const int hero = GameManager::Exists() ? GameManager::I().player() : 0;
        d = record->getDamage(level, hero);
    }
    const auto [each, last] = SplitDamage(d, series.hitCount);
    hitNormal.dame = each;
    hitEnd.dame = last;
    // Remembers that this skill moved the camera, so that Update resets only a focus set here.
    focused_ = dynamic_cast<PlayerControl*>(&caster) != nullptr && CameraFxHandle::Exists();
    if (focused_) CameraFxHandle::I().ShowP1(kFocusSize, true);
}

BaseCharacter* UltraOmbrel::FighterInReach(engine::Vec3& point) {
    if (!owner) return nullptr;
    // The common search: its own side skipped, enemy blasts in the circle
    // removed, the contact point of the body it touches.
    BaseCharacter* found = nullptr;
    Search(TouchedCircle(owner->transform().position(), height), [&](BaseCharacter& target, engine::Vec3 at) {
        found = &target;
        point = at;
        return true;
    });
    return found;
}

bool UltraOmbrel::CanHitOppenent() {
    return owner && HoldsFighter(TouchedCircle(owner->transform().position(), height));
}

void UltraOmbrel::Update() {
    if (!started_ || isEndSkill || !owner) return;
    const float dt = world().deltaTime();
    now_ += dt;
    if (remainingDelay_ > 0) {
        remainingDelay_ -= dt;
        // True just once, on the frame the delay runs out. That frame still returns below, so the
        // first search comes on the next one.
        if (remainingDelay_ <= 0 && focused_) {
            focused_ = false;
            CameraFxHandle::I().ResetShow();
        }
        return;
    }
    engine::Vec3 point{};
    BaseCharacter* target = FighterInReach(point);
    // The series is not asked while nobody is in reach, so no blow is used up on empty air.
    if (target == nullptr) return;
    switch (series.Next(now_)) {
        case HitSeries::Blow::Final:
            // Set before the hit and the report, so that Update stops at its first check from here
            // on.
            isEndSkill = true;
            owner->PlaySound(hitEnd.hitSound);
            DealHit(*target, hitEnd, point);
            SkillReport::End(owner.get());
            return;
        case HitSeries::Blow::Normal:
            owner->PlaySound(hitNormal.hitSound);
            DealHit(*target, hitNormal, point);
            return;
        case HitSeries::Blow::None:
            return;
    }
}

}  // namespace game
