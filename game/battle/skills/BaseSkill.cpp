#include "game/battle/skills/BaseSkill.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterEffectSpam.h"
#include "game/fighters/HitboxArea.h"

namespace game {

void BaseSkill::StartSkill(BaseCharacter& caster) {
    owner = engine::Ref<BaseCharacter>(&caster);
    targetMask = engine::LayerMask(engine::LayerMask::Layer(gameObject().layer()).value | caster.opMask.value);
}

BaseSkill* BaseSkill::OfCollider(const engine::RaycastHit2D& hit) {
    engine::GameObject* object = hit.gameObject();
    if (object == nullptr) return nullptr;
    if (auto* skill = object->GetComponent<BaseSkill>()) return skill;
    return object->GetComponentInParent<BaseSkill>();
}

bool BaseSkill::IsOwn(const engine::RaycastHit2D& hit) const {
    const engine::GameObject* object = hit.gameObject();
    if (object == nullptr) return true;
    if (object == &gameObject() || object->transform().parent() == &transform()) return true;
    const BaseSkill* other = OfCollider(hit);
    return other != nullptr && (other == this || (other->owner && other->owner == owner));
}

BaseCharacter* BaseSkill::FighterTouched(const engine::RaycastHit2D& result) {
    if (IsOwn(result)) return nullptr;
    engine::GameObject* object = result.gameObject();
    if (object->tag() == kKiBlastTag) {
        if (BaseSkill* blast = OfCollider(result)) blast->GetDestroy();
        return nullptr;
    }
    const auto* box = object->GetComponent<HitboxArea>();
    return box != nullptr ? box->parent : nullptr;
}

int BaseSkill::ApplyHits(const std::vector<engine::RaycastHit2D>& results, const HitData& hit) {
    int fighters = 0;
    for (const engine::RaycastHit2D& r : results) {
        if (BaseCharacter* target = FighterTouched(r)) {
            DealHit(*target, hit, engine::Vec3(r.point.x, r.point.y, 0));
            ++fighters;
        }
    }
    return fighters;
}

void BaseSkill::DealHit(BaseCharacter& target, const HitData& hit, engine::Vec3 point) {
    target.OnGetHit(hit, point);
    ShowImpact(hit, point);
}

void BaseSkill::ShowImpact(const HitData& hit, engine::Vec3 point) {
    if (hit.hitFx.empty() || !owner || owner->effectSpam == nullptr) return;
    (void)owner->effectSpam->SpawnPrefab(hit.hitFx, point, 0);
}

}  // namespace game
