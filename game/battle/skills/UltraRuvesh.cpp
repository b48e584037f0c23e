/*
 * Moves the skill and its owner together along an eased path worked out once at the start, and
 * hits one fighter on the way. StartSkill stores both starting points, the clamped target and the
 * dash time; Update places both bodies from these, then searches round the owner's new position. A
 * hit ends only the searching: the dash goes on, and the end report waits for remainingTime.
 */
#include "game/battle/skills/UltraRuvesh.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "game/battle/InGameManager.h"
#include "game/battle/skills/SkillReport.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/MapInfo.h"

namespace game {

engine::Vec3 UltraRuvesh::DashTarget(engine::Vec3 from, engine::Vec2 direction) const {
    // The full distance is taken first and then cut at the edges: from x 350 with space 200 the
    // dash aims at 550, and a map.right of 500 stops it there.
    engine::Vec3 to = from + engine::Vec3(direction * space);
    if (InGameManager::Exists() && InGameManager::I().currentMap) {
        const MapInfo& map = *InGameManager::I().currentMap;
        to.x = std::clamp(to.x, map.left, map.right);
        to.y = std::clamp(to.y, map.ground, map.sky);
    }
    return to;
}

void UltraRuvesh::StartSkill(BaseCharacter& caster) {
    BaseSkill::StartSkill(caster);
    const HitData* record = caster.GetHitData(hitName);
    hitData = record != nullptr ? *record : HitData{};
    isCheckHitKiBeam = false;
    canHitOp = false;
    isEndSkill = false;
    hitTime = 0;
    lastHitTime = 0;
    currentSpeed = 0;
    oppSpeed = 0;
    elapsed_ = 0;
    skillFrom_ = transform().position();
    ownerFrom_ = caster.transform().position();
    target_ = DashTarget(skillFrom_, transform().right());
    // Measured after the clamp, so a shortened dash also takes less time: at speed 600, 200 units
    // take about 0.33 seconds and 150 take 0.25.
    const float distance = (engine::Vec2(target_) - engine::Vec2(skillFrom_)).Magnitude();
    // A zero time, from no speed or no distance, makes Update use t = 1 and place both at the end
    // on its first frame.
    dashTime_ = speed > 0 ? distance / speed : 0;
    remainingTime = dashTime_ + kSettle;
    started_ = true;
}

bool UltraRuvesh::CanHitOppenent() {
    return owner && HoldsFighter(TouchedCircle(owner->transform().position(), height));
}

void UltraRuvesh::Update() {
    if (!started_ || !owner) return;
    const float dt = world().deltaTime();
    elapsed_ += dt;
    // The skill and its owner travel together; the owner keeps its own height
    // above the skill, and both stop where the arena does.
    const float t = dashTime_ > 0 ? engine::EvaluateEase(engine::Ease::OutQuad, std::min(1.0f, elapsed_ / dashTime_)) : 1;
    // Taken from the stored start and not from the last frame, so rounding does not build up and
    // the dash ends on the target.
    const engine::Vec3 step = (target_ - skillFrom_) * t;
    transform().SetPosition(skillFrom_ + step);
    engine::Vec3 ownerAt = ownerFrom_ + step;
    if (InGameManager::Exists() && InGameManager::I().currentMap) {
        const MapInfo& map = *InGameManager::I().currentMap;
        // The target was clamped for the skill's position only. The owner starts from a different
        // point, so the same step could carry it over an edge.
        ownerAt.x = std::clamp(ownerAt.x, map.left, map.right);
        ownerAt.y = std::clamp(ownerAt.y, map.ground, map.sky);
    }
    owner->transform().SetPosition(ownerAt);
    if (!isEndSkill) {
        Search(TouchedCircle(owner->transform().position(), height), [this](BaseCharacter& target, engine::Vec3 point) {
            // Keeps later frames from searching, so the rush deals its hit once even while the
            // circle still covers the fighter.
            isEndSkill = true;
            hitTime += 1;
            owner->PlaySound(hitData.hitSound);
            DealHit(target, hitData, point);
            return true;
        });
    }
    remainingTime -= dt;
    if (remainingTime <= 0) SkillReport::End(owner.get());
}

}  // namespace game
