/*
 * Carries a blast from the pool to its first contact and back. OnSpawned clears the last use and
 * books the timed return, StartSkill copies the owner's hit record and lets Update run, and Update
 * casts a ray over each step before taking it. Contact and removal by another skill both go
 * through ReturnToPool, and isCollider tells OnDespawned whether to show an impact.
 */
#include "game/battle/skills/KiBlast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/pool/ObjectPool.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/HitboxArea.h"

namespace game {

void KiBlast::OnSpawned() {
    isCollider = false;
    started_ = false;
    use_ = {};
    if (engine::NamedPool* pool = world().Service<engine::ObjectPool>().PoolOf(gameObject())) {
        use_ = pool->HandleOf(gameObject());
        // By this use's handle: a later use of the same object is never cut short.
        pool->Despawn(use_, lifeTime);
    }
}

void KiBlast::StartSkill(BaseCharacter& caster) {
    BaseSkill::StartSkill(caster);
    mTrans = &transform();
    const HitData* record = caster.GetHitData(HitIndex());
    // Without a record the blast still flies and still ends at its first contact, but it deals no
    // hit and shows no impact.
    if (record == nullptr) {
        engine::LogError("[Skill] " + caster.gameObject().name() + " has no hit record " +
                         HitDataIndexNameText(HitIndex()) + "; its blast deals nothing");
        hitData.reset();
    } else {
        hitData = *record;
    }
    started_ = true;
}

void KiBlast::Update() {
    if (!started_ || mTrans == nullptr) return;
    const float dt = world().deltaTime();
    if (dt <= 0) return;
    const engine::Vec2 direction = mTrans->right();
    // The ray is as long as this frame's step, so a fast blast can't jump over a thin target: 500
    // units a second at 0.02 s checks 10 units.
    const float length = moveSpeed * dt;
    const engine::Vec2 from(mTrans->position());
    const auto results = world().Service<engine::Physics2D>().RaycastAll(from, direction, length, targetMask);
    for (const engine::RaycastHit2D& r : results) {
        if (IsOwn(r)) continue;
        // Must be set before ReturnToPool, because OnDespawned reads it.
        isCollider = true;
        engine::GameObject* object = r.gameObject();
        if (object->tag() == kKiBlastTag) {
            // The other blast leaves without marking a hit of its own, so two blasts that meet
            // don't both show an impact.
            if (BaseSkill* other = OfCollider(r)) other->GetDestroy();
        } else if (const auto* box = object->GetComponent<HitboxArea>();
                   box != nullptr && box->parent != nullptr && hitData) {
            box->parent->OnGetHit(*hitData, mTrans->position());
        }
        ReturnToPool();
        return;
    }
    mTrans->Translate(engine::Vec3(direction * length));
}

void KiBlast::GetDestroy() { ReturnToPool(); }

void KiBlast::ReturnToPool() {
    started_ = false;
    if (engine::NamedPool* pool = world().Service<engine::ObjectPool>().PoolOf(gameObject())) {
        pool->Despawn(use_.IsValid() ? use_ : pool->HandleOf(gameObject()));
    } else {
        // Not pooled (a plain copy of the template): it goes for good.
        world().Destroy(gameObject());
    }
}

void KiBlast::OnDespawned() {
    started_ = false;
    if (isCollider && hitData) ShowImpact(*hitData, transform().position());
}

}  // namespace game
