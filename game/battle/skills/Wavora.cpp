/*
 * Each frame the net push changes currentDistance, Layout carries that length over to the tip and
 * collider, and a box or circle search from the start to the tip hands touched fighters to
 * OnFighter. There the hit series chooses between a normal hit, the final one and none. Update
 * does nothing until StartSkill has run, and disabling the beam stops it until the next start.
 */
#include "game/battle/skills/Wavora.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/LineRenderer.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/battle/skills/SkillReport.h"
#include "game/fighters/BaseCharacter.h"

namespace game {

void Wavora::TakeTemplate() {
    mTrans = &transform();
    // Taken once only: after the beam has grown, the tip's position is no longer the template's.
    if (tookTemplate_ || endPoint == nullptr) return;
    tookTemplate_ = true;
    endPointStart = endPoint->localPosition;
}

void Wavora::OnEnable() {
    TakeTemplate();
    boxCollider2D = GetComponent<engine::BoxCollider2D>();
}

void Wavora::OnDisable() {
    // A pooled beam comes out short again.
    if (tookTemplate_ && endPoint != nullptr) endPoint->localPosition = endPointStart;
    started_ = false;
}

void Wavora::StartSkill(BaseCharacter& caster) {
    BaseSkill::StartSkill(caster);
    TakeTemplate();
    const HitData* last = caster.GetHitData(hitdataIndexName);
    const HitData* normal = caster.GetHitData(hitDataIndexNameNormal);
    hitData = last != nullptr ? *last : HitData{};
    // A fighter lacking either record still fires the beam, with a default record in its place.
    hitNormal = normal != nullptr ? *normal : HitData{};
    if (boxCollider2D == nullptr) boxCollider2D = GetComponent<engine::BoxCollider2D>();
    isEndSkill = false;
    isCheckHitKiBeam = false;
    canHitOp = false;
    series.Reset();
    now_ = 0;
    currentSpeed = moveSpeed;
    oppSpeed = 0;
    ResetBeam();
    started_ = true;
}

engine::Vec2 Wavora::Along() const {
    return startPoint != nullptr ? startPoint->right() * moveDirection : engine::Vec2{moveDirection, 0};
}

// The starting length is measured from the tip as it stands, so it relies on OnDisable having put
// the tip back. Layout then leaves the tip alone, as moving it could pull it a unit closer.
void Wavora::ResetBeam() {
    moveDirection = transform().localScale.x > 0 ? 1.0f : -1.0f;
    currentDistance = startPoint != nullptr && endPoint != nullptr
                          ? (engine::Vec2(endPoint->position()) - engine::Vec2(startPoint->position())).Magnitude()
                          : 0;
    if (midPoint != nullptr) midPoint->localScale.x = 1;
    Layout(false);
}

void Wavora::Layout(bool moveTip) {
    if (moveTip && startPoint != nullptr && endPoint != nullptr) {
        // With a positive moveSpeed the tip sits one unit short of the length: at 50 it is 49 from
        // the start, while the collider spans the full 50.
        const float reach = moveSpeed > 0 ? currentDistance - 1 : currentDistance;
        endPoint->SetPosition(startPoint->position() + engine::Vec3(Along() * reach));
    }
    if (boxCollider2D != nullptr) {
        boxCollider2D->size.x = currentDistance;
        boxCollider2D->offset.x = currentDistance / 2;
    }
    if (lineRenderer != nullptr && startPoint != nullptr && endPoint != nullptr) {
        lineRenderer->SetPositions({startPoint->position(), endPoint->position()});
    }
}

void Wavora::Update() {
    if (!started_ || isEndSkill || !owner) return;
    const float dt = world().deltaTime();
    now_ += dt;
    // A push of 10 against 4 lengthens the beam by (10 - 4) * 3 = 18 units per second; a stronger
    // opposing push shortens it.
    currentDistance += dt * (currentSpeed - oppSpeed) * kGrowth;
    // With hitStopMove the tip stays put after the first hit, though the length and the collider
    // go on changing.
    Layout(!(hitStopMove && series.hitsDealt() > 0));
    if (lineRenderer != nullptr) lineRenderer->textureOffset.x -= kFlow * dt;
    // The opposing push counts for one frame only; the clashing skill has to give it again to keep
    // holding the beam back.
    oppSpeed = 0;
    if (currentDistance <= 0) {
        // Pushed back to nothing: the clash is lost, and says so until the move changes.
        SkillReport::Lost(owner.get());
        return;
    }
    if (startPoint == nullptr || endPoint == nullptr) return;
    const engine::Vec2 start = startPoint->position();
    const engine::Vec2 tip = endPoint->position();
    // The box is centred halfway between start and tip and turned with startPoint. It covers the
    // distance to the tip, not currentDistance.
    const auto touched = isCircleHit ? TouchedCircle(tip, height)
                                     : TouchedBox((start + tip) * 0.5f, {(tip - start).Magnitude(), height},
                                                  startPoint->rotationZ());
    Search(touched, [this](BaseCharacter& target, engine::Vec3 point) { return OnFighter(target, point); });
}

bool Wavora::OnFighter(BaseCharacter& target, engine::Vec3 point) {
    // Happens on each contact, even one that deals no blow, and overwrites whatever OwnerPushSpeed
    // has added so far.
    if (slowWhenHit) currentSpeed = slowSpeed;
    switch (series.Next(now_, finalWaitsGap_)) {
        case HitSeries::Blow::Normal:
            target.OnGetHit(hitNormal, point);
            ShowFx(NormalImpact(hitNormal), point);
            return false;
        case HitSeries::Blow::Final:
            // From here on Update returns early, so no further hit follows the final one.
            isEndSkill = true;
            target.OnGetHit(hitData, point);
            ShowImpact(hitData, point);
            SkillReport::End(owner.get());
            return true;
        case HitSeries::Blow::None:
            return false;
    }
    return false;
}

bool Wavora::CanHitOppenent() {
    if (!owner || startPoint == nullptr) return false;
    return FighterAhead(startPoint->position(), Along(), startPoint->rotationZ(), height);
}

}  // namespace game
