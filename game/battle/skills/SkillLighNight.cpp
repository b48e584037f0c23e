/*
 * Strikes a fighter touching the box between the start and end points, with blows timed by the hit
 * series. StartSkill rewinds the series and its clock and shows the bolt; Update then searches the
 * box each frame until the final blow ends the skill and tells the owner's move. Disabling hides
 * the bolt and stops the search until the next StartSkill.
 */
#include "game/battle/skills/SkillLighNight.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/LightningBolt.h"
#include "game/battle/skills/SkillReport.h"
#include "game/fighters/BaseCharacter.h"

namespace game {

void SkillLighNight::StartSkill(BaseCharacter& caster) {
    BaseSkill::StartSkill(caster);
    isEndSkill = false;
    series.Reset();
    now_ = 0;
    if (lightningBoltPath != nullptr) {
        lightningBoltPath->SetEnabled(true);
        lightningBoltPath->Reshape();
    }
    started_ = true;
}

void SkillLighNight::OnDisable() {
    if (lightningBoltPath != nullptr) lightningBoltPath->SetEnabled(false);
    started_ = false;
}

bool SkillLighNight::CanHitOppenent() {
    if (!owner || startPoint == nullptr) return false;
    return FighterAhead(startPoint->position(), startPoint->right(), startPoint->rotationZ(), height);
}

void SkillLighNight::Update() {
    if (!started_ || isEndSkill || !owner || startPoint == nullptr || endPoint == nullptr) return;
    now_ += world().deltaTime();
    const engine::Vec2 start = startPoint->position();
    const engine::Vec2 end = endPoint->position();
    // The box is centred halfway between the points and as long as the gap between them, so moving
    // either point changes the reach.
    const auto touched = TouchedBox((start + end) * 0.5f, {(end - start).Magnitude(), height}, startPoint->rotationZ());
    Search(touched, [this](BaseCharacter& target, engine::Vec3 point) {
        // Next counts a normal blow as it hands it out, so ask once per contact. After the last
        // normal blow, the next contact gets the final one without waiting for a gap.
        const HitSeries::Blow blow = series.Next(now_);
        if (blow == HitSeries::Blow::None) return false;
        const bool isFinal = blow == HitSeries::Blow::Final;
        const HitDataIndexName index = isFinal ? hitdataIndexName : hitDataIndexNameNormal;
        if (const HitData* hit = owner->GetHitData(index)) target.OnGetHit(*hit, point);
        // Every strike flashes like the last one.
        if (const HitData* last = owner->GetHitData(hitdataIndexName)) ShowImpact(*last, point);
        if (!isFinal) return false;
        isEndSkill = true;
        SkillReport::End(owner.get());
        return true;
    });
}

}  // namespace game
