/*
 * Plays the hit series on the owner's opponent with no search or range check, reporting to the
 * owner's move each frame until the final blow ends it.
 */
#include "game/battle/skills/UltimateCorvel.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/battle/skills/SkillReport.h"
#include "game/fighters/BaseCharacter.h"

namespace game {

void UltimateCorvel::StartSkill(BaseCharacter& caster) {
    BaseSkill::StartSkill(caster);
    isEndSkill = false;
    series.Reset();
    now_ = 0;
    started_ = true;
}

void UltimateCorvel::Update() {
    if (!started_ || isEndSkill || !owner) return;
    now_ += world().deltaTime();
    BaseCharacter* target = owner->opponent();
    // With no opponent the clock still runs, but no blow is counted and nothing is reported.
    if (target == nullptr) return;
    const engine::Vec3 at = target->transform().position();
    switch (series.Next(now_)) {
        case HitSeries::Blow::Final:
            isEndSkill = true;
            if (const HitData* hit = owner->GetHitData(hitdataIndexName)) DealHit(*target, *hit, at);
            SkillReport::End(owner.get());
            // Returning here keeps the report below, that the series still runs, from following
            // the end report.
            return;
        case HitSeries::Blow::Normal:
            if (const HitData* hit = owner->GetHitData(hitDataIndexNameNormal)) DealHit(*target, *hit, at);
            break;
        case HitSeries::Blow::None:
            break;
    }
    SkillReport::Series(owner.get());
}

}  // namespace game
